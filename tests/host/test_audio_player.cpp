// The long-audio player and the audio session: load errors, timing through a hand-pulled output,
// loops, the finished callback on the main run loop, interruptions, and the real SDL output.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "../audio/ManualAudioOutput.h"
#include "HangLimit.h"
#include "TempDir.h"
#include "host/audio/AudioOutput.h"
#include "host/audio/AudioSession.h"
#include "host/audio/LongAudioPlayer.h"
#include "host/foundation/RunLoop.h"

using soundfixtures::ManualAudioOutput;

namespace {

// A float WAV of frames samples, all of the given value.
std::string writeConstant(const testsupport::TempDir& dir, const char* name, int frames, float value,
                          int rate = 1000) {
  // The rate defaults to 1000 Hz, so one frame is one millisecond: 1000 frames make a 1.0 s file
  // and pulling 100 frames moves the player 0.1 s.
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  const std::string path = dir.file(name);
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  std::vector<float> samples(frames, value);
  sf_writef_float(f, samples.data(), frames);
  sf_close(f);
  return path;
}

// Counts each delegate callback and keeps the player from the last finish. The finish callback
// also expects ok to be true, so a failed finish fails the test that installed the recorder.
struct Recorder : host::LongAudioPlayerDelegate {
  int finished = 0, began = 0, ended = 0;
  host::LongAudioPlayer* last = nullptr;
  void audioPlayerDidFinishPlaying(host::LongAudioPlayer* p, bool ok) override {
    ++finished;
    last = p;
    EXPECT_TRUE(ok);
  }
  void audioPlayerBeginInterruption(host::LongAudioPlayer*) override { ++began; }
  void audioPlayerEndInterruption(host::LongAudioPlayer*) override { ++ended; }
};

class AudioPlayerTest : public ::testing::Test {
 protected:
  // The session is one shared object, so it is reset before and after each test to stop its state
  // from passing between tests.
  void SetUp() override { host::AudioSession::shared().reset(); }
  void TearDown() override {
    // Gives the main run loop one pass before the reset, so work a test left queued there does not
    // carry into the next test.
    host::RunLoop::main().runOnce();
    host::AudioSession::shared().reset();
  }
  // While this is installed, a playing player gets a ManualAudioOutput that the test pulls by
  // hand. ManualAudioOutput::last() returns the current one, and returns nullptr once the player
  // has given it back.
  ManualAudioOutput::Install manual;
  testsupport::TempDir dir;
};

}  // namespace

TEST_F(AudioPlayerTest, LoadFailsForFilesThatCannotBeOpenedOrDecoded) {
  std::string error;
  // A missing file fails at open, and the error names the file. A file whose header is valid but
  // whose body is junk fails at decoding with a non-empty error.
  EXPECT_EQ(host::LongAudioPlayer::createWithContentsOfFile(dir.file("missing.mp3"), &error), nullptr);
  EXPECT_NE(error.find("missing.mp3"), std::string::npos);
  error.clear();
  EXPECT_EQ(host::LongAudioPlayer::createWithContentsOfFile(dir.write("junk.wav", "RIFF junk"), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(AudioPlayerTest, PlaysPausesSeeksAndScalesByVolume) {
  auto player = host::LongAudioPlayer::createWithContentsOfFile(writeConstant(dir, "a.wav", 1000, 0.5f));
  ASSERT_NE(player, nullptr);
  EXPECT_DOUBLE_EQ(player->duration(), 1.0);
  EXPECT_EQ(player->sampleRate(), 1000);
  EXPECT_EQ(player->channels(), 1);
  EXPECT_FALSE(player->isPlaying());

  ASSERT_TRUE(player->play());
  ManualAudioOutput* out = ManualAudioOutput::last();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->rate, 1000);
  // Pulling 100 frames at 1000 Hz moves the time from 0.0 to 0.1. Every sample in the file is 0.5,
  // so any index inside the block shows it.
  EXPECT_FLOAT_EQ(out->pull(100)[50], 0.5f);
  EXPECT_DOUBLE_EQ(player->currentTime(), 0.1);

  player->setVolume(0.5f);
  // Volume 0.5 scales each 0.5 sample to 0.25.
  EXPECT_FLOAT_EQ(out->pull(100)[0], 0.25f);
  player->pause();
  EXPECT_FALSE(player->isPlaying());
  out->pull(100);
  EXPECT_DOUBLE_EQ(player->currentTime(), 0.2);  // paused: time stands still

  // Seeking to 0.75 s and pulling 50 frames (0.05 s) puts the time at 0.8.
  player->setCurrentTime(0.75);
  player->play();
  out->pull(50);
  EXPECT_DOUBLE_EQ(player->currentTime(), 0.8);
  player->stop();
  EXPECT_EQ(ManualAudioOutput::last(), nullptr);  // the output was given back
  EXPECT_DOUBLE_EQ(player->currentTime(), 0.8);   // but the time is kept
}

TEST_F(AudioPlayerTest, LoopsThenFinishesOnTheMainRunLoop) {
  struct Case {
    long loops;
    int framesBeforeEnd;  // 100-frame file
  } cases[] = {{0, 100}, {1, 200}, {3, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    auto player = host::LongAudioPlayer::createWithContentsOfFile(writeConstant(dir, "b.wav", 100, 0.25f));
    Recorder recorder;
    player->setDelegate(&recorder);
    player->setNumberOfLoops(c.loops);
    ASSERT_TRUE(player->play());
    ManualAudioOutput* out = ManualAudioOutput::last();
    // Stopping 10 frames before the end leaves the player running with no callback yet.
    out->pull(c.framesBeforeEnd - 10);
    host::RunLoop::main().runOnce();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(recorder.finished, 0);
    // The 20 frames cross the end: the first 10 are file samples and the last 10 are silence.
    const std::vector<float> tail = out->pull(20);
    EXPECT_FLOAT_EQ(tail[9], 0.25f);
    EXPECT_FLOAT_EQ(tail[10], 0.0f);  // silence after the end
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(recorder.finished, 0);  // not yet delivered: it waits for the main run loop
    host::RunLoop::main().runOnce();
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_EQ(recorder.last, player.get());
    // After the finish the time is back at 0.
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
  }
}

TEST_F(AudioPlayerTest, ForeverLoopsNeverFinishAndADestroyedPlayerGetsNoCallback) {
  auto player = host::LongAudioPlayer::createWithContentsOfFile(writeConstant(dir, "c.wav", 100, 0.25f));
  Recorder recorder;
  player->setDelegate(&recorder);
  // -1 loops forever: 1000 frames are ten passes of the file and it is still playing.
  player->setNumberOfLoops(-1);
  player->play();
  ManualAudioOutput::last()->pull(1000);
  EXPECT_TRUE(player->isPlaying());

  // Setting the loops to 0 during play lets the current pass end inside the next 200 frames.
  player->setNumberOfLoops(0);
  ManualAudioOutput::last()->pull(200);
  EXPECT_FALSE(player->isPlaying());
  player.reset();  // before the callback is delivered
  host::RunLoop::main().runOnce();
  EXPECT_EQ(recorder.finished, 0);
}

TEST_F(AudioPlayerTest, InterruptionsPauseThePlayerAndReachItsDelegate) {
  auto player = host::LongAudioPlayer::createWithContentsOfFile(writeConstant(dir, "d.wav", 100, 0.25f));
  Recorder recorder;
  player->setDelegate(&recorder);
  player->play();
  // An interruption on the shared session pauses the playing player and calls its delegate's begin
  // handler. Ending it calls the end handler but does not resume play.
  host::AudioSession::shared().beginInterruption();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(recorder.began, 1);
  host::AudioSession::shared().endInterruption();
  EXPECT_EQ(recorder.ended, 1);
  EXPECT_FALSE(player->isPlaying());  // resuming is the delegate's choice
}

TEST(AudioSession, CategoriesActivationRouteAndScriptedFailures) {
  host::AudioSession& s = host::AudioSession::shared();
  s.reset();
  EXPECT_TRUE(s.setCategory(host::AudioSession::kCategoryAmbient));
  EXPECT_EQ(s.category(), "Ambient");
  std::string error;
  // An unknown category name is rejected with an error. After failCategoryChanges(true) even a
  // valid category fails, and the old category stays.
  EXPECT_FALSE(s.setCategory("Loud", &error));
  EXPECT_FALSE(error.empty());
  s.failCategoryChanges(true);
  EXPECT_FALSE(s.setCategory(host::AudioSession::kCategoryPlayback));
  EXPECT_EQ(s.category(), "Ambient");

  // Exactly the next two activations fail, and the third succeeds.
  s.failNextActivations(2);
  EXPECT_FALSE(s.setActive(true));
  EXPECT_FALSE(s.setActive(true));
  EXPECT_TRUE(s.setActive(true));
  EXPECT_TRUE(s.isActive());

  EXPECT_EQ(s.otherAudioIsPlaying(), 0u);
  s.setOtherAudioPlaying(true);
  EXPECT_NE(s.otherAudioIsPlaying(), 0u);
  EXPECT_EQ(s.audioRoute(), "Speaker");

  std::vector<double> slept;
  // Sleeping goes through a function the caller can replace, so here the seconds are recorded and
  // no time passes.
  s.setSleepFunction([&](double seconds) { slept.push_back(seconds); });
  s.sleep(0.5);
  EXPECT_EQ(slept, std::vector<double>{0.5});
  // This test has no fixture, so it resets the shared session itself.
  s.reset();
}

TEST(AudioOutputSdl, RealDeviceOpensAndPlays) {
  // SDL's dummy driver: a real device that consumes samples in real time.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testsupport::TempDir dir;
  auto player = host::LongAudioPlayer::createWithContentsOfFile(writeConstant(dir, "e.wav", 4000, 0.1f, 8000));
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->prepareToPlay());
  EXPECT_TRUE(player->play());
  EXPECT_TRUE(player->isPlaying());
  player->stop();
  EXPECT_FALSE(player->isPlaying());
}

// The silent driver of a run without sound is pulled in blocks of 128 frames, so closing it (which
// waits for the block in progress and two more) is short.
TEST(AudioOutputSdl, TheSilentDriverIsPulledInShortBlocks) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::mutex mutex;
  std::condition_variable pulled;
  int blockFrames = 0;
  // The callback runs on the audio thread and fills interleaved stereo, frames * 2 floats. It
  // stores the block size under the mutex and wakes the waiting test.
  auto output = host::AudioOutput::open(44100, 2, [&](float* out, int frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard<std::mutex> lock(mutex);
    blockFrames = frames;
    pulled.notify_all();
  });
  ASSERT_NE(output, nullptr);
  ASSERT_TRUE(output->start());
  {
    std::unique_lock<std::mutex> lock(mutex);
    // Waits at most kHangLimit for the first pull rather than hanging.
    ASSERT_TRUE(pulled.wait_for(lock, testsupport::kHangLimit, [&] { return blockFrames > 0; }));
    EXPECT_EQ(blockFrames, 128);
  }
  // Closes the output inside the test body, while the mutex, condition variable and counter that
  // the callback captures are still alive.
  output.reset();
}
