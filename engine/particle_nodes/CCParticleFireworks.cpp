// The fireworks preset's values.
#include "engine/particle_nodes/CCParticleFireworks.h"

#include "engine/director/CCDirector.h"

namespace canvas {

// create goes through init, so the emitter gets 1500 particles.
CCParticleFireworks* CCParticleFireworks::create() {
  auto* system = new CCParticleFireworks();
  if (system->init()) {
    system->autorelease();
    return system;
  }
  discard(system);
  return nullptr;
}

bool CCParticleFireworks::initWithTotalParticles(unsigned int numberOfParticles) {
  if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
  // With an infinite duration, update never stops the emitter by itself.
  duration_ = kCCParticleDurationInfinity;
  emitterMode_ = kCCParticleModeGravity;
  // Particles launch at 90 ± 20 degrees, upward, and this gravity bends them back down.
  gravity_ = CCPoint(0, -90);
  speed_ = 180;
  speedVariance_ = 50;
  radialAccel_ = 0;
  radialAccelVariance_ = 0;
  angle_ = 90;
  angleVariance_ = 20;
  life_ = 3.5f;
  lifeVariance_ = 1;
  // Emitting total / life keeps the pool about full: 1500 / 3.5 is about 428.6 particles per
  // second, replacing those that die after 3.5 s on average.
  emissionRate_ = static_cast<float>(totalParticles_) / life_;
  startColor_ = {0.5f, 0.5f, 0.5f, 1.0f};
  startColorVariance_ = {0.5f, 0.5f, 0.5f, 0.1f};
  endColor_ = {0.1f, 0.1f, 0.1f, 0.2f};
  endColorVariance_ = {0.1f, 0.1f, 0.1f, 0.2f};
  startSize_ = 8;
  startSizeVariance_ = 2;
  endSize_ = kCCParticleStartSizeEqualToEndSize;
  const CCExtent winSize = CCDirector::sharedDirector()->getWinSize();
  setPosition(CCPoint(winSize.width / 2, winSize.height / 2));
  if (CCTexture2D* texture = ccParticleFireTexture()) setTexture(texture);
  setBlendAdditive(false);
  return true;
}

}  // namespace canvas
