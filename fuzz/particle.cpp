// Fuzz target: particle property lists, loaded into a quad emitter on an offscreen GL context
// (with embedded images inflated and decoded) and run for a few steps.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  fuzzsupport::startOffscreenGL();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzsupport::writeInput(data, size, "input.plist");
  if (canvas::CCParticleSystemQuad* emitter = canvas::CCParticleSystemQuad::create(path.c_str())) {
    for (int i = 0; i < 3; ++i) emitter->update(0.1f);
    emitter->unscheduleUpdate();  // the scheduler lets go of it; the pool releases it
  }
  fuzzsupport::drain();
  return 0;
}
