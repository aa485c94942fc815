// A fountain of particles shooting upwards and falling back under gravity, drawn with the
// built-in fire image.
#pragma once

#include "engine/particle_nodes/CCParticleSystemQuad.h"

namespace canvas {

class CCParticleFireworks : public CCParticleSystemQuad {
 public:
  CCParticleFireworks() = default;
  ~CCParticleFireworks() override = default;

  // 1500 particles, autoreleased; null when the emitter cannot be made.
  static CCParticleFireworks* create();
  bool init() override { return initWithTotalParticles(1500); }
  bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace canvas
