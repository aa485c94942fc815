// The audio manager and its long-audio channels: the mode table, music while muted, pause and
// resume, reloads, mute of every channel, interruptions with scripted session failures, the
// completion listener and the resign-active handling.
#include <gtest/gtest.h>

#include <AL/alc.h>


#include "ManualAudioOutput.h"
#include "RefusedThreads.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "audio/CDAudioManager.h"
#include "audio/CDConfig.h"
#include "audio/CDLongAudioSource.h"
#include "audio/CDSoundEngine.h"
#include "engine/base/CCPoolStack.h"
#include "host/audio/AudioSession.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/RunLoop.h"

using namespace Chime;
using soundfixtures::ManualAudioOutput;

namespace {

// Fixture for the manager tests: each test starts from a reset audio session whose sleeps are
// recorded rather than taken, two 0.1 s tone files at 8000 Hz (800 frames each, one mono, one
// stereo) and the manual audio output, so playback time passes only when a test pulls frames from
// ManualAudioOutput::last().
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::AudioSession::shared().reset();
    // Recording the requested seconds in slept lets a test count the waits between failed
    // reactivations without the test itself waiting.
    host::AudioSession::shared().setSleepFunction([this](double s) { slept.push_back(s); });
    music = dir.file("music.wav");
    other = dir.file("other.wav");
    // An ASSERT in SetUp ends the test before its body runs if a tone cannot be written.
    ASSERT_TRUE(soundfixtures::writeTone(music, soundfixtures::kWav16, 1, 8000, 0.1));
    ASSERT_TRUE(soundfixtures::writeTone(other, soundfixtures::kWav16, 2, 8000, 0.1));
  }
  void TearDown() override {
    // The release comes first, so anything it puts on the main loop or in the current pool is
    // handled by the next two steps, inside this test.
    if (manager) manager->release();
    host::RunLoop::main().runOnce();
    canvas::CCPoolStack::sharedPoolStack()->pop();
    host::AudioSession::shared().reset();
  }
  // Stores the manager so TearDown releases it; each test calls this at most once, and the tests
  // that use the shared manager leave it null.
  CDAudioManager* make(int mode) {
    manager = new CDAudioManager();
    manager->init(mode);
    return manager;
  }
  // The background music channel's player; null after a failed load, as the missing-file case
  // below shows.
  host::LongAudioPlayer* player() { return manager->backgroundMusic()->audioSourcePlayer(); }

  // Declared first, so the factory is installed before the other members are built and stays
  // installed until after they are destroyed.
  ManualAudioOutput::Install manual;
  testsupport::TempDir dir;
  std::string music, other;
  std::vector<double> slept;
  CDAudioManager* manager = nullptr;
};

}  // namespace

// One manager walks the mode table, with other audio set before each setMode. Mode 2 gives
// SoloAmbient with music when nothing else plays, but Ambient without music when another app
// plays. Mode 9 acts as mode 2 in both rows, and mode 1 keeps music either way.
TEST_F(AudioManagerTest, ModeTableChoosesCategoryAndWhetherMusicPlays) {
  struct Case {
    int mode;
    bool otherAudio;
    const char* category;
    bool music;
  } cases[] = {
      {0, false, "Ambient", false},     {1, false, "SoloAmbient", true}, {1, true, "SoloAmbient", true},
      {2, false, "SoloAmbient", true},  {2, true, "Ambient", false},     {3, true, "Playback", true},
      {4, false, "PlayAndRecord", true}, {9, false, "SoloAmbient", true}, {9, true, "Ambient", false},
  };
  make(0);
  for (const Case& c : cases) {
    // The trace tags each failure with its mode, since modes 1, 2 and 9 each appear twice.
    SCOPED_TRACE(c.mode);
    host::AudioSession::shared().setOtherAudioPlaying(c.otherAudio);
    manager->setMode(c.mode);
    EXPECT_EQ(manager->mode(), c.mode);
    EXPECT_EQ(host::AudioSession::shared().category(), c.category);
    EXPECT_EQ(manager->willPlayBackgroundMusic(), c.music);
  }
}

TEST_F(AudioManagerTest, MusicLoadsButStaysQuietWhenMutedOrNotAllowed) {
  // Mode 2 with no other audio playing allows music (see the table), so only the mute keeps it
  // quiet here.
  make(2);
  manager->setMute(true);
  manager->playBackgroundMusic(music, true);
  ASSERT_NE(player(), nullptr);
  // The true loop argument shows as -1 loops on both the channel and its player.
  EXPECT_EQ(manager->backgroundMusic()->numberOfLoops(), -1);
  EXPECT_EQ(player()->numberOfLoops(), -1);
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  EXPECT_FLOAT_EQ(player()->volume(), 0.0f);  // loading while muted keeps it silent
  // Pausing and then resuming music that never started leaves it stopped.
  manager->pauseBackgroundMusic();
  manager->resumeBackgroundMusic();
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  // Unmuting restores the player to full volume, 1.0.
  manager->setMute(false);
  EXPECT_FLOAT_EQ(player()->volume(), 1.0f);

  // Another app's audio in mode 2: loaded, not played.
  host::AudioSession::shared().setOtherAudioPlaying(true);
  // setMode is called again after the other app starts, so mode 2 now chooses no music, as in the
  // table; the new file still gets a player.
  manager->setMode(2);
  manager->playBackgroundMusic(other, false);
  EXPECT_NE(player(), nullptr);
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

// Stop, resume, replay of the same path, pause and resume, reload, a second file and a missing
// file, in that order, each step starting from the state the one before it left.
TEST_F(AudioManagerTest, PauseResumeStopAndReload) {
  make(1);
  manager->playBackgroundMusic(music, false);
  EXPECT_TRUE(manager->isBackgroundMusicPlaying());
  host::LongAudioPlayer* first = player();

  manager->stopBackgroundMusic();
  manager->resumeBackgroundMusic();  // not paused: nothing
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());

  manager->playBackgroundMusic(music, false);
  EXPECT_EQ(player(), first);  // the same file reuses its player
  // The manual output renders nothing on its own; pulling 400 frames (0.05 s at 8000 Hz, half the
  // file) is what moves currentTime past zero.
  ManualAudioOutput::last()->pull(400);
  EXPECT_GT(first->currentTime(), 0.0);
  // Pausing marks the channel paused, which is what lets the resume below play again, unlike the
  // resume after the stop above.
  manager->pauseBackgroundMusic();
  EXPECT_TRUE(manager->backgroundMusic()->paused());
  manager->resumeBackgroundMusic();
  EXPECT_TRUE(manager->isBackgroundMusicPlaying());

  manager->preloadBackgroundMusic(music);  // reload of the same path: paused and rewound
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  EXPECT_DOUBLE_EQ(first->currentTime(), 0.0);
  // After the reload the channel is neither playing nor marked paused.
  EXPECT_TRUE(manager->backgroundMusic()->paused() == false);

  // A different path gets a new player, built for that file's two channels.
  manager->playBackgroundMusic(other, false);
  EXPECT_NE(player(), nullptr);
  EXPECT_EQ(player()->channels(), 2);

  // An unreadable file leaves the channel without a player; loading it again does not retry.
  manager->playBackgroundMusic(dir.file("missing.mp3"), true);
  EXPECT_EQ(player(), nullptr);
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  EXPECT_EQ(manager->backgroundMusic()->state(), 1);
  // Resume and rewind are called with no player behind the channel; the test only requires that
  // they return.
  manager->resumeBackgroundMusic();
  manager->rewindBackgroundMusic();
  // Channel 2 was never loaded, so it has no source.
  EXPECT_EQ(manager->audioSourceForChannel(2), nullptr);
  // audioSourceLoad returns the source it leaves on channel 1, the same one audioSourceForChannel
  // then finds.
  EXPECT_EQ(manager->audioSourceLoad(music, 1), manager->audioSourceForChannel(1));
}

// Volumes set before and during the mute come back on unmute: the 0.6 set before it is replaced by
// the 0.7 set while muted, and channel 1's 0.3 returns untouched. setEnabled(false) stops the
// music and makes play() do nothing until the engine is enabled again.
TEST_F(AudioManagerTest, MuteAndEnableReachTheEngineAndEveryChannel) {
  make(1);
  manager->audioSourceLoad(other, 1)->setVolume(0.3f);
  manager->playBackgroundMusic(music, true);
  manager->backgroundMusic()->setVolume(0.6f);
  manager->setMute(true);
  EXPECT_TRUE(manager->soundEngine()->mute());
  EXPECT_FLOAT_EQ(player()->volume(), 0.0f);
  EXPECT_FLOAT_EQ(manager->audioSourceForChannel(1)->audioSourcePlayer()->volume(), 0.0f);
  manager->backgroundMusic()->setVolume(0.7f);  // remembered while muted
  EXPECT_FLOAT_EQ(player()->volume(), 0.0f);
  manager->setMute(false);
  EXPECT_FLOAT_EQ(player()->volume(), 0.7f);
  EXPECT_FLOAT_EQ(manager->audioSourceForChannel(1)->audioSourcePlayer()->volume(), 0.3f);

  EXPECT_TRUE(manager->isBackgroundMusicPlaying());
  // Disabling reaches the sound engine and stops the music that was playing.
  manager->setEnabled(false);
  EXPECT_FALSE(manager->soundEngine()->enabled());
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  manager->backgroundMusic()->play();  // disabled: nothing
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  manager->setEnabled(true);
  manager->backgroundMusic()->play();
  EXPECT_TRUE(manager->isBackgroundMusicPlaying());
}

// Each case scripts how many reactivations fail before endInterruption. The end sleeps 0.5 s after
// a failure and retries, giving up after ten sleeps. So 3 failures give 3 sleeps and an active
// session. 10 failures give 10 sleeps and then success. 25 failures give 10 sleeps and leave the
// session inactive. The OpenAL context is made current again whichever way it ends.
TEST_F(AudioManagerTest, InterruptionsTakeAndRestoreTheOpenALContext) {
  make(2);
  host::AudioSession& session = host::AudioSession::shared();
  ASSERT_NE(alcGetCurrentContext(), nullptr);

  session.endInterruption();  // without a beginning: nothing
  EXPECT_TRUE(slept.empty());
  EXPECT_FALSE(session.isActive());

  struct Case {
    int failures;
    size_t sleeps;
    bool activeAfter;
  } cases[] = {{0, 0, true}, {3, 3, true}, {10, 10, true}, {25, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failures);
    slept.clear();
    // Activated first so the interruption has an active session to take away.
    ASSERT_TRUE(session.setActive(true));
    session.beginInterruption();
    EXPECT_FALSE(session.isActive());
    // Beginning the interruption clears the current OpenAL context as well as deactivating the
    // session.
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    ASSERT_TRUE(session.setActive(true));
    session.beginInterruption();  // a second beginning changes nothing
    EXPECT_TRUE(session.isActive());
    // Deactivated again so the activation checked after endInterruption is the one endInterruption
    // makes.
    ASSERT_TRUE(session.setActive(false));

    session.failNextActivations(c.failures);
    session.endInterruption();
    EXPECT_EQ(slept.size(), c.sleeps);
    for (double s : slept) EXPECT_DOUBLE_EQ(s, 0.5);
    EXPECT_EQ(session.isActive(), c.activeAfter);
    EXPECT_EQ(alcGetCurrentContext(), manager->soundEngine()->openALContext());  // restored anyway
    // Clears any failures the end did not use, so they cannot reach the next case.
    session.failNextActivations(0);
  }
}

// Buffer 0 holds 100 silent 16-bit samples (200 bytes at 8000 Hz), so there is a sound to play
// while the interruption has cleared the context. The first playSound fails with
// CD_SOUND_NO_SOURCE and posts kCDN_BadAlContext once. A context is then current again, with no
// endInterruption, and the second playSound returns less than CD_SOUND_NOT_PLAYED.
TEST_F(AudioManagerTest, BadContextDuringAnInterruptionResumesAtOnce) {
  make(2);
  manager->soundEngine()->loadBufferFromData(0, std::vector<short>(100).data(), AL_FORMAT_MONO16, 200, 8000);
  int posted = 0;
  // The observer is keyed on &posted and removed at the end, so the lambda holding the local
  // counter is not called after the test.
  host::NotificationCenter::defaultCenter().addObserver(&posted, kCDN_BadAlContext,
                                                        [&](const host::Notification&) { ++posted; });
  host::AudioSession::shared().beginInterruption();
  // Playing without a context fails and reports the bad context; the manager restores it.
  EXPECT_EQ(manager->soundEngine()->playSound(0, 0, 1, 0, 1, false), CD_SOUND_NO_SOURCE);
  EXPECT_EQ(posted, 1);
  EXPECT_NE(alcGetCurrentContext(), nullptr);
  EXPECT_LT(manager->soundEngine()->playSound(0, 0, 1, 0, 1, false), CD_SOUND_NOT_PLAYED);
  host::NotificationCenter::defaultCenter().removeObserver(&posted);
}

namespace {
// A CCObject subclass, so its member function can be cast to CDCompletionSelector and passed with
// the object to the manager; calls counts each notice.
struct Listener : canvas::CCObject {
  int calls = 0;
  void musicDone() { ++calls; }
};
}  // namespace

// 2000 frames at 8000 Hz are 0.25 s, past the 800 frames of the non-looping 0.1 s file, so the
// music ends during the pull. The count is checked after the main loop runs once, and it must be
// exactly 1.
TEST_F(AudioManagerTest, CompletionListenerHearsTheEndOfTheMusic) {
  make(1);
  auto* listener = new Listener();
  manager->setBackgroundMusicCompletionListener(listener, static_cast<CDCompletionSelector>(&Listener::musicDone));
  manager->playBackgroundMusic(music, false);
  ManualAudioOutput::last()->pull(2000);
  host::RunLoop::main().runOnce();
  EXPECT_EQ(listener->calls, 1);
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  listener->release();
}

// Notifications posted before setResignBehavior leave the music alone. With
// kAMRB_StopPlayingAndResume, resigning pauses the playing music as system-paused and switches the
// category to Ambient; channel 1, never loaded, is not system-paused. Becoming active resumes the
// music and returns mode 1's SoloAmbient. With kAMRB_StopAlways the music stays stopped after
// becoming active, and terminating stops music that was started again by hand.
TEST_F(AudioManagerTest, ResignAndBecomeActiveWhenObservingTheApplication) {
  make(1);
  auto& center = host::NotificationCenter::defaultCenter();
  manager->playBackgroundMusic(music, true);
  center.post("UIApplicationWillResignActiveNotification");  // not observed yet
  EXPECT_TRUE(manager->isBackgroundMusicPlaying());

  manager->setResignBehavior(kAMRB_StopPlayingAndResume, true);
  center.post("UIApplicationWillResignActiveNotification");
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  EXPECT_TRUE(manager->backgroundMusic()->systemPaused());
  EXPECT_FALSE(manager->audioSourceForChannel(1)->systemPaused());
  EXPECT_EQ(host::AudioSession::shared().category(), "Ambient");
  center.post("UIApplicationDidBecomeActiveNotification");
  EXPECT_TRUE(manager->isBackgroundMusicPlaying());
  EXPECT_FALSE(manager->backgroundMusic()->systemPaused());
  EXPECT_EQ(host::AudioSession::shared().category(), "SoloAmbient");

  manager->setResignBehavior(kAMRB_StopAlways, false);
  center.post("UIApplicationWillResignActiveNotification");
  center.post("UIApplicationDidBecomeActiveNotification");
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());

  manager->backgroundMusic()->play();
  center.post("UIApplicationWillTerminateNotification");
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

// The manager's state is shared by the whole process, so the test skips unless it still reads
// uninitialised. The first initAsynchronously chooses the mode, and the second is ignored while
// the first is under way. The notification is posted once, on the main thread. A later configure
// leaves the mode unchanged, the category is Playback, and the session's delegate is the shared
// manager.
TEST_F(AudioManagerTest, AsynchronousCreationUsesTheGivenModeOnceOnTheMainThread) {
  if (CDAudioManager::sharedManagerState() != kAMStateUninitialised) GTEST_SKIP() << "needs a fresh process";
  int posted = 0;
  bool onMainThread = false;
  host::NotificationCenter::defaultCenter().addObserver(&posted, kCDN_AudioManagerInitialised,
                                                        [&](const host::Notification&) {
                                                          ++posted;
                                                          onMainThread = host::RunLoop::isMainThread();
                                                          // Stopping the loop inside the observer is what lets
                                                          // run() below return once the manager exists.
                                                          host::RunLoop::main().stop();
                                                        });
  CDAudioManager::initAsynchronously(kAMM_MediaPlayback);
  CDAudioManager::initAsynchronously(kAMM_EffectsOnly);  // already under way: nothing
  EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateInitialising);
  // The device opens on the initialiser's thread; the manager is made when the main loop runs.
  host::RunLoop::main().run();
  EXPECT_EQ(posted, 1);
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateInitialised);
  CDAudioManager::configure(kAMM_EffectsOnly);  // too late to matter
  EXPECT_EQ(CDAudioManager::sharedManager()->mode(), kAMM_MediaPlayback);
  EXPECT_TRUE(CDAudioManager::sharedManager()->soundEngine()->functioning());
  EXPECT_EQ(host::AudioSession::shared().category(), "Playback");
  EXPECT_EQ(host::AudioSession::shared().delegate(), CDAudioManager::sharedManager());
  EXPECT_EQ(posted, 1);
  host::NotificationCenter::defaultCenter().removeObserver(&posted);
  CDAudioManager::end();
}

// With no room for the initialiser's thread the device opens on the calling thread, and the
// manager is still made by the main loop.
TEST_F(AudioManagerTest, AsynchronousCreationWithoutAThreadStillEndsOnTheMainLoop) {
  if (CDAudioManager::sharedManagerState() != kAMStateUninitialised) GTEST_SKIP() << "needs a fresh process";
  int posted = 0;
  host::NotificationCenter::defaultCenter().addObserver(&posted, kCDN_AudioManagerInitialised,
                                                        [&](const host::Notification&) {
                                                          ++posted;
                                                          host::RunLoop::main().stop();
                                                        });
  {
    // RefusedThreads refuses new threads only inside this block, so the device opens on this
    // thread, yet the state reads initialising until the main loop runs.
    testsupport::RefusedThreads refused;
    CDAudioManager::initAsynchronously(kAMM_MediaPlayback);
  }
  EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateInitialising);
  host::RunLoop::main().run();
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateInitialised);
  EXPECT_TRUE(CDAudioManager::sharedManager()->soundEngine()->functioning());
  host::NotificationCenter::defaultCenter().removeObserver(&posted);
  CDAudioManager::end();
}

// The state reads initialised right after sharedManager(), and a second call returns the same
// manager. In mode 1 an interruption stops the looping music and its end restarts it. In mode 0,
// which the table shows allows no music, the end leaves it stopped.
TEST_F(AudioManagerTest, EndOfAnInterruptionRestartsMusicOnlyWhenAllowed) {
  CDAudioManager* shared = CDAudioManager::sharedManager();
  EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateInitialised);
  EXPECT_EQ(CDAudioManager::sharedManager(), shared);
  shared->setMode(1);
  shared->playBackgroundMusic(music, true);
  host::AudioSession::shared().beginInterruption();
  EXPECT_FALSE(shared->isBackgroundMusicPlaying());
  host::AudioSession::shared().endInterruption();
  EXPECT_TRUE(shared->isBackgroundMusicPlaying());

  shared->setMode(0);  // music not allowed now
  host::AudioSession::shared().beginInterruption();
  host::AudioSession::shared().endInterruption();
  EXPECT_FALSE(shared->isBackgroundMusicPlaying());
  CDAudioManager::end();
}
