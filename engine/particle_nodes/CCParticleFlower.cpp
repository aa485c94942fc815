// The flower preset's values.
#include "engine/particle_nodes/CCParticleFlower.h"

#include "engine/director/CCDirector.h"

namespace canvas {

CCParticleFlower* CCParticleFlower::create() {
  auto* system = new CCParticleFlower();
  if (system->init()) {
    system->autorelease();
    return system;
  }
  discard(system);
  return nullptr;
}

bool CCParticleFlower::initWithTotalParticles(unsigned int numberOfParticles) {
  if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
  duration_ = kCCParticleDurationInfinity;
  emitterMode_ = kCCParticleModeGravity;
  gravity_ = CCPoint(0, 0);
  speed_ = 80;
  speedVariance_ = 10;
  // The negative radial acceleration pulls particles toward the origin, while the tangential 15
  // turns them sideways, so their paths curve around it.
  radialAccel_ = -60;
  radialAccelVariance_ = 0;
  tangentialAccel_ = 15;
  tangentialAccelVariance_ = 0;
  angle_ = 90;
  angleVariance_ = 360;
  positionVariance_ = CCPointZero;
  life_ = 4;
  lifeVariance_ = 1;
  // For a life of 4 this equals total / life: 250 × 0.25 = 62.5 particles per second.
  emissionRate_ = static_cast<float>(totalParticles_) * 0.25f;
  startColor_ = {0.5f, 0.5f, 0.5f, 1.0f};
  startColorVariance_ = {0.5f, 0.5f, 0.5f, 0.5f};
  // Colours fade toward black while the alpha ends at 1.
  endColor_ = {0.0f, 0.0f, 0.0f, 1.0f};
  endColorVariance_ = {0.0f, 0.0f, 0.0f, 0.0f};
  startSize_ = 30;
  startSizeVariance_ = 10;
  endSize_ = kCCParticleStartSizeEqualToEndSize;
  const CCExtent winSize = CCDirector::sharedDirector()->getWinSize();
  setPosition(CCPoint(winSize.width / 2, winSize.height / 2));
  if (CCTexture2D* texture = ccParticleFireTexture()) setTexture(texture);
  // Additive blending is SRC_ALPHA, ONE, so overlapping particles add up in brightness.
  setBlendAdditive(true);
  return true;
}

}  // namespace canvas
