// Linked into every test program that can open the sound device: after the last test the audio
// engine is ended, so the device's mixer thread is gone before the program exits. Left running,
// the leak checker's walk over the live threads at exit crashes now and then under load.
#include <gtest/gtest.h>

#include "audio/runtime/SimpleAudioEngine.h"

namespace {

class AudioShutdown : public ::testing::Environment {
 public:
  void TearDown() override { Chime::runtime::SimpleAudioEngine::end(); }
};

[[maybe_unused]] ::testing::Environment* const kAudioShutdown =
    ::testing::AddGlobalTestEnvironment(new AudioShutdown);

}  // namespace
