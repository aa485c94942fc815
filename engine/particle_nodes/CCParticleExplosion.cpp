// The explosion preset's values.
#include "engine/particle_nodes/CCParticleExplosion.h"

#include "engine/director/CCDirector.h"

namespace canvas {

// This matches init: 700 particles.
CCParticleExplosion* CCParticleExplosion::create() { return createWithTotalParticles(700); }

CCParticleExplosion* CCParticleExplosion::createWithTotalParticles(unsigned int numberOfParticles) {
  auto* system = new CCParticleExplosion();
  if (system->initWithTotalParticles(numberOfParticles)) {
    system->autorelease();
    return system;
  }
  discard(system);
  return nullptr;
}

bool CCParticleExplosion::initWithTotalParticles(unsigned int numberOfParticles) {
  if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
  // With a 0.1 s duration, update stops the emitter once the elapsed time passes 0.1 s.
  duration_ = 0.1f;
  emitterMode_ = kCCParticleModeGravity;
  gravity_ = CCPoint(0, 0);
  speed_ = 70;
  speedVariance_ = 40;
  radialAccel_ = 0;
  radialAccelVariance_ = 0;
  tangentialAccel_ = 0;
  tangentialAccelVariance_ = 0;
  // A variance of 360 around 90 degrees spreads the start directions over the whole circle.
  angle_ = 90;
  angleVariance_ = 360;
  positionVariance_ = CCPointZero;
  life_ = 5;
  lifeVariance_ = 2;
  // The rate makes every particle due within the duration: 700 / 0.1 = 7000 particles per second.
  emissionRate_ = static_cast<float>(totalParticles_) / duration_;
  startColor_ = {0.7f, 0.1f, 0.2f, 1.0f};
  startColorVariance_ = {0.5f, 0.5f, 0.5f, 0.0f};
  endColor_ = {0.5f, 0.5f, 0.5f, 0.0f};
  endColorVariance_ = {0.5f, 0.5f, 0.5f, 0.0f};
  startSize_ = 15;
  startSizeVariance_ = 10;
  // Particles keep their start size, so no end size is drawn at random.
  endSize_ = kCCParticleStartSizeEqualToEndSize;
  const CCExtent winSize = CCDirector::sharedDirector()->getWinSize();
  setPosition(CCPoint(winSize.width / 2, winSize.height / 2));
  // If the built-in image is unavailable, no texture is set.
  if (CCTexture2D* texture = ccParticleFireTexture()) setTexture(texture);
  // The non-additive pair is chosen from the texture's alpha: a texture without premultiplied
  // alpha gets SRC_ALPHA, ONE_MINUS_SRC_ALPHA.
  setBlendAdditive(false);
  return true;
}

}  // namespace canvas
