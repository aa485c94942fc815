// Particles circling outwards in every direction with additive blending, drawn with the
// built-in fire image.
#pragma once

#include "engine/particle_nodes/CCParticleSystemQuad.h"

namespace canvas {

class CCParticleFlower : public CCParticleSystemQuad {
 public:
  CCParticleFlower() = default;
  ~CCParticleFlower() override = default;

  // 250 particles, autoreleased; null when the emitter cannot be made.
  static CCParticleFlower* create();
  bool init() override { return initWithTotalParticles(250); }
  bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace canvas
