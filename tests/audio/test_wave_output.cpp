// A generated mp3 effect played through the facade's inner layer into OpenAL Soft's wave writer:
// the written file holds sound of about the effect's length.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "HangLimit.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "audio/CDConfig.h"
#include "audio/runtime/SimpleAudioEngine.h"
#include "engine/base/CCPoolStack.h"
#include "host/foundation/RunLoop.h"

TEST(WaveOutput, MixedEffectReachesTheFile) {
  testsupport::TempDir dir;
  const std::string wavePath = dir.file("mixed.wav");
  const std::string conf = dir.write("alsoft.conf", "[wave]\nfile = " + wavePath + "\n");
  // OpenAL Soft reads these when its first device opens.
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", conf.c_str(), 1);

  const double seconds = 0.3;
  const std::string effect = dir.file("beep.mp3");
  ASSERT_TRUE(soundfixtures::writeTone(effect, soundfixtures::kMp3, 1, 44100, seconds));

  auto* engine = Chime::runtime::SimpleAudioEngine::sharedEngine();
  const ALuint source = engine->playEffect(effect, false);
  ASSERT_LT(source, Chime::CD_SOUND_NOT_PLAYED);
  // The wave writer mixes in real time on its own thread: wait for the source to end (its state is
  // only polled), short of a hang.
  const auto deadline = std::chrono::steady_clock::now() + testsupport::kHangLimit;
  ALint state = AL_PLAYING;
  while (state == AL_PLAYING && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    alGetSourcei(source, AL_SOURCE_STATE, &state);
  }
  ASSERT_EQ(state, AL_STOPPED);
  Chime::runtime::SimpleAudioEngine::end();  // closes the device, which completes the file
  host::RunLoop::main().runOnce();
  canvas::CCPoolStack::sharedPoolStack()->pop();

  SF_INFO info{};
  SNDFILE* f = sf_open(wavePath.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples(static_cast<size_t>(info.frames) * info.channels);
  sf_readf_float(f, samples.data(), info.frames);
  sf_close(f);

  // The span between the first and the last audible frame, and its energy.
  long first = -1, last = -1;
  double energy = 0;
  for (sf_count_t i = 0; i < info.frames; ++i) {
    float peak = 0;
    for (int c = 0; c < info.channels; ++c) {
      const float v = samples[i * info.channels + c];
      peak = std::max(peak, std::fabs(v));
      energy += static_cast<double>(v) * v;
    }
    if (peak > 0.01f) {
      if (first < 0) first = static_cast<long>(i);
      last = static_cast<long>(i);
    }
  }
  ASSERT_GE(first, 0) << "the file holds only silence";
  EXPECT_GT(energy, 1.0);
  const double heard = static_cast<double>(last - first + 1) / info.samplerate;
  EXPECT_NEAR(heard, seconds, 0.06);
}
