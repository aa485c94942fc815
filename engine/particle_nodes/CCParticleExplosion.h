// One burst: every particle is emitted within 0.1 s in all directions, then the emitter stops;
// drawn with the built-in fire image.
#pragma once

#include "engine/particle_nodes/CCParticleSystemQuad.h"

namespace canvas {

class CCParticleExplosion : public CCParticleSystemQuad {
 public:
  CCParticleExplosion() = default;
  ~CCParticleExplosion() override = default;

  // 700 particles, autoreleased; null when the emitter cannot be made.
  static CCParticleExplosion* create();
  // The given count, autoreleased; null when the emitter cannot be made.
  static CCParticleExplosion* createWithTotalParticles(unsigned int numberOfParticles);
  bool init() override { return initWithTotalParticles(700); }
  bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace canvas
