// The sound engine on OpenAL Soft's null device: source rotation and groups, the two failure
// ids, the buffer table, durations, mute and gain memory, the buffer manager, sound-source
// handles and interrupt groups.
#include <gtest/gtest.h>

#include <vector>

#include "RefusedThreads.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "audio/CDAudioInterruptTargetGroup.h"
#include "audio/CDBufferManager.h"
#include "audio/CDConfig.h"
#include "audio/CDPreparedOutput.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDSoundSource.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCFloatNumber.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCPoolStack.h"
#include "engine/base/CCString.h"

using namespace Chime;

namespace {

// Every test gets a new engine whose source count equals CD_SOURCE_LIMIT. Its buffer 0 holds 88200
// bytes of 16-bit mono at 44100 Hz, which is 88200 / 2 / 44100 = 1 second. TearDown pops the pool
// stack before releasing the engine, so autoreleased handles go first.
class SoundEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = new CDSoundEngine();
    engine->init();
    ASSERT_TRUE(engine->functioning());
    ASSERT_EQ(engine->sourceTotal(), CD_SOURCE_LIMIT);
    // The vector holds 88200 shorts, so reads of up to 176400 bytes from it stay in range.
    pcm.assign(44100 * 2, 0);  // one second of 16-bit mono silence
    ASSERT_TRUE(engine->loadBufferFromData(0, pcm.data(), AL_FORMAT_MONO16, 88200, 44100));
  }
  void TearDown() override {
    canvas::CCPoolStack::sharedPoolStack()->pop();
    engine->release();
  }
  // Sounds play with neutral settings and loop by default, so each source stays busy and the
  // rotation can be observed.
  ALuint play(int soundId = 0, int group = 0, bool loop = true) {
    return engine->playSound(soundId, group, 1.0f, 0.0f, 1.0f, loop);
  }
  static ALint stateOf(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  }
  // This reads the OpenAL listener gain, which is where the engine's master gain and mute show; -1
  // marks a failed read.
  static float listenerGain() {
    float g = -1;
    alGetListenerf(AL_GAIN, &g);
    return g;
  }

  CDSoundEngine* engine = nullptr;
  std::vector<short> pcm;
};

}  // namespace

// With the default single group, 32 calls return 32 distinct sources. The 33rd takes over ids[0]
// even though it was still looping, so group 0 may interrupt its own sources.
TEST_F(SoundEngineTest, GroupZeroRotatesThroughEverySourceAndTheThirtyThirdReusesTheFirst) {
  std::vector<ALuint> ids;
  for (int i = 0; i < 33; ++i) ids.push_back(play());
  for (int i = 0; i < 32; ++i) {
    EXPECT_LT(ids[i], CD_SOUND_NOT_PLAYED);
    for (int j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
  }
  EXPECT_EQ(ids[32], ids[0]);
  EXPECT_EQ(stateOf(ids[0]), AL_PLAYING);
}

TEST_F(SoundEngineTest, FailureIdsTellWhyNothingPlayed) {
  // Group 0 gets 2 sources and group 1 gets 30. With group 0 non-interruptible, a third play while
  // both are busy yields CD_SOUND_NO_SOURCE, whereas a bad sound id or group yields
  // CD_SOUND_NOT_PLAYED.
  ASSERT_TRUE(engine->defineSourceGroups(std::vector<int>{2, 30}.data(), 2));
  EXPECT_EQ(engine->sourceGroupTotal(), 2);
  engine->setSourceGroupNonInterruptible(0, true);
  const ALuint a = play(0, 0), b = play(0, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(play(0, 0), CD_SOUND_NO_SOURCE);  // both playing, none may be taken over

  struct Case {
    int soundId, group;
    uint32_t expected;
  } cases[] = {
      {1, 1, CD_SOUND_NOT_PLAYED},    // nothing loaded there
      {-1, 1, CD_SOUND_NOT_PLAYED},   // outside the table
      {500, 1, CD_SOUND_NOT_PLAYED},  // outside the table
      {0, 2, CD_SOUND_NOT_PLAYED},    // no such group
      {0, -1, CD_SOUND_NOT_PLAYED},
  };
  for (const Case& c : cases) EXPECT_EQ(play(c.soundId, c.group), c.expected) << c.soundId << "/" << c.group;

  // Blocking a group stops its sources and refuses to play on it.
  const ALuint c = play(0, 1);
  ASSERT_EQ(stateOf(c), AL_PLAYING);
  // Passing true here blocks group 1: its playing source stops, and further plays on it fail until
  // false is passed.
  engine->setSourceGroupEnabled(1, true);
  EXPECT_TRUE(engine->sourceGroupEnabled(1));
  EXPECT_EQ(stateOf(c), AL_STOPPED);
  EXPECT_EQ(play(0, 1), CD_SOUND_NOT_PLAYED);
  engine->setSourceGroupEnabled(1, false);
  EXPECT_LT(play(0, 1), CD_SOUND_NOT_PLAYED);

  // Disabling the engine stops even the non-interruptible group 0 sources and refuses new plays.
  engine->setEnabled(false);
  EXPECT_EQ(stateOf(a), AL_STOPPED);  // disabling stops everything
  EXPECT_EQ(play(0, 1), CD_SOUND_NOT_PLAYED);
}

// The array gives counts of 2, 0 and 30. The integer and the float are read as numbers and the
// string becomes an empty group, so group 1 has no source at all.
TEST_F(SoundEngineTest, GroupsFromAnArrayOfNumbers) {
  canvas::CCArray* counts = canvas::CCArray::create();
  counts->addObject(canvas::CCInteger::create(2));
  counts->addObject(canvas::CCString::create("seven"));  // not a number: an empty group
  counts->addObject(canvas::CCFloatNumber::create(30.0f));
  ASSERT_TRUE(engine->defineSourceGroups(counts));
  EXPECT_EQ(engine->sourceGroupTotal(), 3);
  EXPECT_EQ(play(0, 1), CD_SOUND_NO_SOURCE);
  const ALuint a = play(0, 0), b = play(0, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(play(0, 0), a);  // group 0 rotates over its two sources only
  // Group 2's 30 sources are disjoint from group 0's two.
  for (int i = 0; i < 30; ++i) {
    const ALuint id = play(0, 2);
    EXPECT_NE(id, a);
    EXPECT_NE(id, b);
  }
}

TEST_F(SoundEngineTest, GroupsNeverNameMoreSourcesThanExist) {
  // The counts add up to 39, more than the sources that exist. Group 0 takes 30, group 1 gets only
  // the remaining 2 of its 5, and group 2 gets none.
  ASSERT_TRUE(engine->defineSourceGroups(std::vector<int>{30, 5, 4}.data(), 3));
  const ALuint a = play(0, 1), b = play(0, 1);
  EXPECT_NE(a, b);
  EXPECT_EQ(play(0, 1), a);  // only the two sources left over
  EXPECT_EQ(play(0, 2), CD_SOUND_NO_SOURCE);
}

TEST_F(SoundEngineTest, PauseResumeAndStopAllSounds) {
  const ALuint a = play(), b = play();
  engine->pauseAllSounds();
  EXPECT_EQ(stateOf(a), AL_PAUSED);
  // resumeSound acts only on the one paused source; resumeAllSounds brings back the rest.
  engine->resumeSound(b);
  EXPECT_EQ(stateOf(b), AL_PLAYING);
  engine->resumeAllSounds();
  EXPECT_EQ(stateOf(a), AL_PLAYING);
  engine->stopSound(CD_SOUND_NOT_PLAYED);  // a failure id is harmless
  engine->stopAllSounds();
  EXPECT_EQ(stateOf(a), AL_STOPPED);
  EXPECT_EQ(stateOf(b), AL_STOPPED);
}

// The table starts at 64 entries and grows in steps of 16 to the first size above the id. Id 63
// fits in 64, 64 gives 80, 79 fits, 80 gives 96, and 100 jumps past 96 to 112 in a single load.
TEST_F(SoundEngineTest, BufferTableGrowsInStepsOfSixteen) {
  struct Case {
    int soundId, totalAfter;
  } cases[] = {{63, 64}, {64, 80}, {79, 80}, {80, 96}, {100, 112}};
  for (const Case& c : cases) {
    EXPECT_TRUE(engine->loadBufferFromData(c.soundId, pcm.data(), AL_FORMAT_MONO16, 200, 44100));
    EXPECT_EQ(engine->bufferTotalCount(), c.totalAfter) << c.soundId;
    EXPECT_TRUE(engine->validateBufferId(c.soundId));
  }
  // A fresh engine jumps straight to the size that holds the id.
  auto* other = new CDSoundEngine();
  other->init();
  EXPECT_TRUE(other->loadBufferFromData(80, pcm.data(), AL_FORMAT_MONO16, 200, 44100));
  EXPECT_EQ(other->bufferTotalCount(), 96);
  // Loading from null data fails and leaves the slot invalid; the same id can then be loaded
  // normally.
  EXPECT_FALSE(other->loadBufferFromData(3, nullptr, AL_FORMAT_MONO16, 200, 44100));
  EXPECT_FALSE(other->validateBufferId(3));  // failed
  EXPECT_TRUE(other->loadBufferFromData(3, pcm.data(), AL_FORMAT_MONO16, 200, 44100));
  other->release();
}

TEST_F(SoundEngineTest, DurationSizeAndFrequencyOfBuffers) {
  // 88200 shorts are 176400 bytes, enough for the largest case.
  std::vector<short> stereo(176400 / 2, 0);
  struct Case {
    ALenum format;
    ALsizei size, freq;
    float seconds;
  } cases[] = {{AL_FORMAT_STEREO16, 176400, 44100, 1.0f},
               {AL_FORMAT_MONO16, 88200, 44100, 1.0f},
               {AL_FORMAT_STEREO8, 44100, 22050, 1.0f},
               {AL_FORMAT_MONO8, 11025, 22050, 0.5f}};
  int id = 10;
  // Duration is bytes / (channels × bytes per sample) / rate. So 176400/4/44100, 88200/2/44100 and
  // 44100/2/22050 each give 1 s, and 11025/1/22050 gives 0.5 s.
  for (const Case& c : cases) {
    ASSERT_TRUE(engine->loadBufferFromData(id, stereo.data(), c.format, c.size, c.freq));
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(id), c.seconds);
    EXPECT_EQ(engine->bufferSizeInBytes(id), c.size);
    EXPECT_EQ(engine->bufferFrequencyInHertz(id), c.freq);
    ++id;
  }
  // An unloaded id, or one outside the table, reports -1 for duration, size and frequency.
  EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(5), -1.0f);
  EXPECT_EQ(engine->bufferSizeInBytes(5), -1);
  EXPECT_EQ(engine->bufferFrequencyInHertz(-1), -1);
  // Unloading stops and detaches the sources that use the buffer.
  const ALuint s = play(10);
  // Unloading buffer 10 stops source s, which was looping it. An id beyond the table cannot be
  // unloaded.
  EXPECT_TRUE(engine->unloadBuffer(10));
  EXPECT_EQ(stateOf(s), AL_STOPPED);
  EXPECT_FALSE(engine->validateBufferId(10));
  EXPECT_FALSE(engine->unloadBuffer(1000));
}

TEST_F(SoundEngineTest, MuteRemembersTheMasterGain) {
  // Gain set while muted is kept in masterGain but not applied. The listener stays at 0 until
  // unmuting applies 0.5.
  engine->setMasterGain(0.8f);
  engine->setMute(true);
  EXPECT_FLOAT_EQ(listenerGain(), 0.0f);
  engine->setMasterGain(0.5f);
  EXPECT_FLOAT_EQ(listenerGain(), 0.0f);
  EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
  engine->setMute(false);
  EXPECT_FLOAT_EQ(listenerGain(), 0.5f);
  EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
  EXPECT_TRUE(engine->getGainWorks());
}

TEST_F(SoundEngineTest, BufferManagerKeysBuffersByPathAndReusesFreedIds) {
  testsupport::TempDir dir;
  for (const char* n : {"a.wav", "b.wav", "c.wav"})
    ASSERT_TRUE(soundfixtures::writeTone(dir.file(n), soundfixtures::kWav16, 1, 22050, 0.05));
  // Trace: a.wav gets id 0 and keeps it on a repeat. missing.wav fails, and the id it tried, 1,
  // goes to b.wav. Releasing a.wav unloads id 0 and drops its path, so c.wav gets id 0, which its
  // 0.05 s duration confirms.
  auto* buffers = new CDBufferManager();
  buffers->initWithEngine(engine);
  // With create false, an unknown path just reports -1 and nothing is loaded.
  EXPECT_EQ(buffers->bufferForFile(dir.file("a.wav"), false), -1);  // never loaded
  EXPECT_EQ(buffers->bufferForFile(dir.file("a.wav"), true), 0);
  EXPECT_EQ(buffers->bufferForFile(dir.file("a.wav"), true), 0);
  EXPECT_EQ(buffers->bufferForFile(dir.file("missing.wav"), true), -1);
  EXPECT_EQ(buffers->bufferForFile(dir.file("b.wav"), true), 1);  // the failed id came back
  buffers->releaseBufferForFile(dir.file("a.wav"));
  EXPECT_FALSE(engine->validateBufferId(0));
  EXPECT_EQ(buffers->bufferForFile(dir.file("a.wav"), false), -1);
  EXPECT_EQ(buffers->bufferForFile(dir.file("c.wav"), true), 0);  // reuses the freed id
  EXPECT_NEAR(engine->bufferDurationInSeconds(0), 0.05f, 0.001f);
  buffers->release();
}

TEST_F(SoundEngineTest, HandleLocksItsSourceUntilReleased) {
  // Group 0 has only two sources, so one retained handle leaves a single source for plays.
  ASSERT_TRUE(engine->defineSourceGroups(std::vector<int>{2}.data(), 1));
  CDSoundSource* handle = engine->soundSourceForSound(0, 0);
  ASSERT_NE(handle, nullptr);
  // The handle is retained here because the pop further down releases only the autoreleased
  // reference; with this retain it survives and keeps its source locked.
  handle->retain();
  EXPECT_EQ(handle->soundId(), 0);
  EXPECT_FLOAT_EQ(handle->durationInSeconds(), 1.0f);
  const ALuint locked = handle->sourceId();
  // Every play reuses the one free source and never the locked one.
  for (int i = 0; i < 3; ++i) {
    const ALuint id = play();
    EXPECT_NE(id, locked);
    EXPECT_LT(id, CD_SOUND_NOT_PLAYED);
  }
  // Only one source is free now; a second handle takes it and a third finds none.
  CDSoundSource* second = engine->soundSourceForSound(0, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
  EXPECT_EQ(play(), CD_SOUND_NO_SOURCE);
  canvas::CCPoolStack::sharedPoolStack()->pop();  // releases the second handle

  // Releasing the last reference frees the locked source, so two plays now cover both sources.
  handle->release();
  std::vector<ALuint> ids;
  for (int i = 0; i < 2; ++i) ids.push_back(play());
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_TRUE(ids[0] == locked || ids[1] == locked);

  EXPECT_EQ(engine->soundSourceForSound(CD_BUFFERS_START + 5, 0), nullptr);  // no such buffer record
  // A negative id also gives null, as does group 7, since only one group is defined.
  EXPECT_EQ(engine->soundSourceForSound(-1, 0), nullptr);
  EXPECT_EQ(engine->soundSourceForSound(0, 7), nullptr);
}

TEST_F(SoundEngineTest, HandleTransportMuteAndEnable) {
  CDSoundSource* h = engine->soundSourceForSound(0, 0);
  ASSERT_NE(h, nullptr);
  // The settings are read back from the handle. Pausing leaves it not playing, and rewind reports
  // success without an OpenAL error.
  h->setPitch(1.5f);
  h->setPan(-0.5f);
  h->setLooping(true);
  EXPECT_FLOAT_EQ(h->pitch(), 1.5f);
  EXPECT_FLOAT_EQ(h->pan(), -0.5f);
  EXPECT_TRUE(h->looping());
  EXPECT_TRUE(h->play());
  EXPECT_TRUE(h->isPlaying());
  EXPECT_TRUE(h->pause());
  EXPECT_FALSE(h->isPlaying());
  EXPECT_TRUE(h->rewind());
  EXPECT_EQ(h->lastError(), AL_NO_ERROR);

  // While muted, the source's OpenAL gain stays at 0, but the handle remembers 0.4 and applies it
  // on unmute.
  h->setMute(true);
  h->setGain(0.4f);
  float alGain = -1;
  alGetSourcef(h->sourceId(), AL_GAIN, &alGain);
  EXPECT_FLOAT_EQ(alGain, 0.0f);
  EXPECT_FLOAT_EQ(h->gain(), 0.4f);
  h->setMute(false);
  alGetSourcef(h->sourceId(), AL_GAIN, &alGain);
  EXPECT_FLOAT_EQ(alGain, 0.4f);

  EXPECT_TRUE(h->play());
  // Disabling stops the source and makes play fail until the handle is enabled again.
  h->setEnabled(false);
  EXPECT_FALSE(h->isPlaying());
  EXPECT_FALSE(h->play());
  EXPECT_FALSE(h->isPlaying());
  h->setEnabled(true);
  EXPECT_TRUE(h->play());
}

namespace {
// An audio object that counts what it is told.
struct Target : canvas::CCObject, CDAudioInterruptProtocol {
  // Target keeps the last values and counts each setter call, so a test can tell whether the group
  // forwarded a change.
  bool mute_ = false, enabled_ = true;
  int muteCalls = 0, enableCalls = 0;
  bool mute() override { return mute_; }
  void setMute(bool m) override { mute_ = m; ++muteCalls; }
  bool enabled() override { return enabled_; }
  void setEnabled(bool e) override { enabled_ = e; ++enableCalls; }
};
}  // namespace

// A group applies its current switches to each target as it is added and forwards only changed
// values. Nested groups pass these on to their own members.
TEST(InterruptTargetGroup, PassesChangedSwitchesToEveryMember) {
  auto* group = new CDAudioInterruptTargetGroup();
  group->init();
  auto* inner = new CDAudioInterruptTargetGroup();
  inner->init();
  auto* a = new Target();
  auto* b = new Target();
  group->setMute(true);
  group->addAudioInterruptTarget(a);  // muted at once
  EXPECT_TRUE(a->mute());
  group->addAudioInterruptTarget(inner);
  inner->addAudioInterruptTarget(b);  // inner group is muted now, so b too
  EXPECT_TRUE(b->mute());
  // The group holds its own retain on a; removing a drops the count back to 1.
  EXPECT_EQ(a->retainCount(), 2u);

  const int before = a->muteCalls;
  group->setMute(true);  // same value: nothing sent
  EXPECT_EQ(a->muteCalls, before);
  group->setMute(false);
  EXPECT_FALSE(a->mute());
  EXPECT_FALSE(b->mute());
  group->setEnabled(false);
  EXPECT_FALSE(a->enabled());
  EXPECT_FALSE(b->enabled());

  group->removeAudioInterruptTarget(a);
  EXPECT_EQ(a->retainCount(), 1u);
  group->setEnabled(true);
  // After removal a no longer follows the group, while b still does through the inner group.
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(b->enabled());
  group->release();
  inner->release();
  a->release();
  b->release();
}

// The device and context made ahead on their own thread: the next engine takes them, a device
// from the manager's asynchronous start wins over them, and nothing made is left open.
TEST(PreparedOutput, MadeAheadOnceAndTakenWithItsContext) {
  // A second start while one is already under way starts nothing new.
  CDPreparedOutput::start();
  CDPreparedOutput::start();  // already under way: still one
  EXPECT_TRUE(CDPreparedOutput::pending());
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  CDPreparedOutput::take(device, context);
  ASSERT_NE(device, nullptr);
  ASSERT_NE(context, nullptr);
  // The context handed out belongs to the device handed out with it.
  EXPECT_EQ(alcGetContextsDevice(context), device);
  EXPECT_FALSE(CDPreparedOutput::pending());
  CDPreparedOutput::take(device, context);  // nothing left: both null
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(context, nullptr);
  CDPreparedOutput::discard();  // nothing to close
}

// With no room for its thread nothing is made ahead, and the engine opens the device itself.
TEST(PreparedOutput, WithoutAThreadTheEngineOpensTheDeviceItself) {
  {
    // The guard is scoped so that only the start call meets refused threads. The engine below
    // opens its own device with threads allowed again.
    testsupport::RefusedThreads refused;
    CDPreparedOutput::start();
  }
  EXPECT_FALSE(CDPreparedOutput::pending());
  auto* engine = new CDSoundEngine();
  engine->init();
  EXPECT_TRUE(engine->functioning());
  engine->release();
}

TEST(PreparedOutput, TheNextEngineTakesItAndADeviceFromTheManagerWins) {
  // The first engine takes the prepared device and context and makes that context current.
  CDPreparedOutput::start();
  auto* engine = new CDSoundEngine();
  engine->init();
  EXPECT_TRUE(engine->functioning());
  EXPECT_FALSE(CDPreparedOutput::pending());
  EXPECT_EQ(alcGetCurrentContext(), engine->openALContext());
  engine->release();

  CDPreparedOutput::start();
  ALCdevice* fromManager = alcOpenDevice(nullptr);
  ASSERT_NE(fromManager, nullptr);
  // A device passed in from the manager takes priority: the engine builds its context on it, and
  // the prepared pair is closed rather than left pending.
  CDSoundEngine::usePreparedDevice(fromManager);
  engine = new CDSoundEngine();
  engine->init();
  EXPECT_TRUE(engine->functioning());
  EXPECT_EQ(alcGetContextsDevice(engine->openALContext()), fromManager);
  EXPECT_FALSE(CDPreparedOutput::pending());  // the one made ahead was closed
  engine->release();
}
