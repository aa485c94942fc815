// The simple audio facade and its inner layer: music and effect calls by file name, volume
// clamps, the effects volume reset before each effect, failure ids, preloading under a full path
// and playing under the name as given, looping effects, mute and enable, handles by file.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <fstream>
#include <limits>

#include "LogCapture.h"
#include "ManualAudioOutput.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "audio/CDAudioManager.h"
#include "audio/CDConfig.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDSoundSource.h"
#include "audio/SimpleAudioEngine.h"
#include "audio/runtime/SimpleAudioEngine.h"
#include "engine/base/CCPoolStack.h"
#include "host/audio/AudioSession.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/RunLoop.h"

using namespace Chime;

namespace {

// Each test runs against the process-wide facade and inner engine, with a manual audio output
// installed for the test's lifetime. Because these singletons persist from test to test, a test
// that changes a volume or mode sets it back. TearDown stops every effect and the music before
// popping the pool stack.
class FacadeTest : public ::testing::Test {
 protected:
  // One bundle for the suite, set before the first test: the file utilities read its path once.
  static void SetUpTestSuite() {
    bundle = new testsupport::TempDir();
    host::Bundle::setMainPath(bundle->path().string());
    // The durations matter later: Ding.wav's 0.5 s at 22050 Hz is what the handle duration check
    // expects, and Music.wav is stereo at 8000 Hz.
    ASSERT_TRUE(soundfixtures::writeTone(bundle->file("UI_ButtonPush.mp3"), soundfixtures::kMp3, 1, 22050, 0.2));
    ASSERT_TRUE(soundfixtures::writeTone(bundle->file("Ding.wav"), soundfixtures::kWav16, 1, 22050, 0.5));
    ASSERT_TRUE(soundfixtures::writeTone(bundle->file("Music.wav"), soundfixtures::kWav16, 2, 8000, 0.5));
  }
  static void TearDownTestSuite() {
    // The main path is cleared first, so later suites see no bundle path.
    host::Bundle::setMainPath("");
    delete bundle;
    bundle = nullptr;
  }
  static inline testsupport::TempDir* bundle = nullptr;

  void SetUp() override { host::AudioSession::shared().setOtherAudioPlaying(false); }
  void TearDown() override {
    facade->stopAllEffects();
    facade->stopBackgroundMusic();
    // One turn of the main loop lets work queued on it during the test run before the pop frees
    // the test's autoreleased objects.
    host::RunLoop::main().runOnce();
    canvas::CCPoolStack::sharedPoolStack()->pop();
  }
  // Effect ids returned by the facade are OpenAL source names, so their state is read straight
  // from OpenAL.
  static ALint stateOf(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  }
  CDSoundEngine* engine() { return CDAudioManager::sharedManager()->soundEngine(); }

  // This member is declared before the two singleton pointers, so the manual output is installed
  // before they are fetched; members initialise in declaration order.
  soundfixtures::ManualAudioOutput::Install manual;
  Chime::SimpleAudioEngine* facade = Chime::SimpleAudioEngine::sharedEngine();
  runtime::SimpleAudioEngine* inner = runtime::SimpleAudioEngine::sharedEngine();
};

}  // namespace

TEST_F(FacadeTest, OneFacadeAndItsTypeId) {
  EXPECT_EQ(Chime::SimpleAudioEngine::sharedEngine(), facade);
  EXPECT_EQ(runtime::SimpleAudioEngine::sharedEngine(), inner);
  // The hash ignores letter case, and the fixed number pins its output for "ab".
  EXPECT_EQ(cdTypeNameHash("ab"), 1090545169u);
  EXPECT_EQ(cdTypeNameHash("AB"), cdTypeNameHash("ab"));
  EXPECT_EQ(facade->getClassTypeInfo(), cdTypeNameHash(typeid(Chime::SimpleAudioEngine).name()));
}

TEST_F(FacadeTest, MusicVolumeIsClamped) {
  struct Case {
    float given, stored;
  } cases[] = {{1.5f, 1.0f}, {1.0f, 1.0f}, {-0.2f, 0.0f}, {0.75f, 0.75f}, {0.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
  // Values above 1 are stored as 1.0 and values below 0 as 0.0, while NaN ends up as 1.0.
  for (const Case& c : cases) {
    facade->setBackgroundMusicVolume(c.given);
    EXPECT_FLOAT_EQ(inner->backgroundMusicVolume(), c.stored) << c.given;
  }
  // The volume is put back so that later tests on the shared facade start at full music volume.
  facade->setBackgroundMusicVolume(1.0f);
}

TEST_F(FacadeTest, MusicPlaysPausesResumesAndStopsWhateverTheFlag) {
  facade->playBackgroundMusic("Music.wav", true);
  ASSERT_TRUE(facade->isBackgroundMusicPlaying());
  // The relative name is played from the bundle, so the music source keeps the joined full path.
  EXPECT_EQ(CDAudioManager::sharedManager()->backgroundMusic()->audioSourceFilePath(),
            host::Bundle::mainPath() + "/Music.wav");
  facade->pauseBackgroundMusic();
  EXPECT_FALSE(facade->isBackgroundMusicPlaying());
  facade->resumeBackgroundMusic();
  EXPECT_TRUE(facade->isBackgroundMusicPlaying());
  // For either releaseData value, stopping leaves nothing paused, so a later resume does nothing.
  for (bool releaseData : {true, false}) {
    facade->playBackgroundMusic("Music.wav", false);
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());
    facade->stopBackgroundMusic(releaseData);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    facade->resumeBackgroundMusic();  // stopped, not paused
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
  }
  facade->playBackgroundMusic("NoSuchMusic.mp3", true);  // fails (with a log line)
  EXPECT_FALSE(facade->isBackgroundMusicPlaying());
  // A null name is accepted without effect; the test checks only that the call returns.
  facade->playBackgroundMusic(nullptr, true);
}

TEST_F(FacadeTest, EffectsPlayByNameAndFailWithTheNotPlayedId) {
  EXPECT_EQ(facade->playEffect("NoSuchEffect.wav"), CD_SOUND_NOT_PLAYED);
  EXPECT_EQ(facade->playEffect(nullptr), CD_SOUND_NOT_PLAYED);
  facade->stopEffect(CD_SOUND_NOT_PLAYED);  // harmless
  facade->preloadEffect("NoSuchEffect.wav");  // loads nothing

  inner->setEffectsVolume(0.3f);
  EXPECT_FLOAT_EQ(inner->effectsVolume(), 0.3f);
  // The arguments after the loop flag come back as the source's AL_PITCH, the x of AL_POSITION and
  // AL_GAIN: 1.2, -0.5 and 0.8.
  const unsigned id = facade->playEffect("Ding.wav", false, 1.2f, -0.5f, 0.8f);
  ASSERT_LT(id, CD_SOUND_NOT_PLAYED);
  EXPECT_FLOAT_EQ(inner->effectsVolume(), 1.0f);  // reset before every effect
  float pitch = 0, gain = 0, x = 0, y = 0, z = 0;
  alGetSourcef(id, AL_PITCH, &pitch);
  alGetSourcef(id, AL_GAIN, &gain);
  alGetSource3f(id, AL_POSITION, &x, &y, &z);
  EXPECT_FLOAT_EQ(pitch, 1.2f);
  EXPECT_FLOAT_EQ(gain, 0.8f);
  EXPECT_FLOAT_EQ(x, -0.5f);
  facade->stopEffect(id);
  EXPECT_EQ(stateOf(id), AL_STOPPED);
}

TEST_F(FacadeTest, MissingAndUnreadableSoundsAreNamedOnceEach) {
  // Broken.wav stays in the shared bundle for the rest of the suite. The log check expects one
  // line per bad name over three rounds, so repeats of a name already reported are not logged
  // again.
  std::ofstream(host::Bundle::mainPath() + "/Broken.wav") << "RIFF but no wave";
  testsupport::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(facade->playEffect("AbsentEffect.wav"), CD_SOUND_NOT_PLAYED);
    facade->preloadEffect("AbsentEffect.wav");
    EXPECT_EQ(facade->playEffect("Broken.wav"), CD_SOUND_NOT_PLAYED);
    facade->playBackgroundMusic("AbsentMusic.mp3", true);
  }
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "Canvas: Chime: no sound file \"AbsentEffect.wav\"",
                             "Canvas: Chime: the sound file \"" + host::Bundle::mainPath() + "/Broken.wav\" cannot be read",
                             "Canvas: Chime: no sound file \"AbsentMusic.mp3\"",
                         }));
}

TEST_F(FacadeTest, PreloadUsesTheFullPathAndPlayTheNameAsGiven) {
  auto loaded = [this] {
    int n = 0;
    // This counts the valid ids over the whole buffer table, so any extra load shows up as one
    // more.
    for (int id = 0; id < engine()->bufferTotalCount(); ++id) n += engine()->validateBufferId(id) ? 1 : 0;
    return n;
  };
  const int before = loaded();
  // Preloading keys the buffer by its full path. The first play by relative name loads a second
  // buffer, a repeat reuses it, and playing the full path reuses the preloaded one. The count
  // therefore goes +1, +2, +2, +2.
  facade->preloadEffect("UI_ButtonPush.mp3");
  EXPECT_EQ(loaded(), before + 1);
  EXPECT_LT(facade->playEffect("UI_ButtonPush.mp3"), CD_SOUND_NOT_PLAYED);
  EXPECT_EQ(loaded(), before + 2);  // a second buffer for the relative name
  EXPECT_LT(facade->playEffect("UI_ButtonPush.mp3"), CD_SOUND_NOT_PLAYED);
  EXPECT_EQ(loaded(), before + 2);  // reused
  EXPECT_LT(facade->playEffect((host::Bundle::mainPath() + "/UI_ButtonPush.mp3").c_str()), CD_SOUND_NOT_PLAYED);
  EXPECT_EQ(loaded(), before + 2);  // the preloaded full-path buffer
}

TEST_F(FacadeTest, LoopingEffectsLastUntilStoppedAndFollowPauseAndResume) {
  // Both effects loop on the same file yet get separate sources, so stopping one leaves the other
  // playing until stopAllEffects.
  const unsigned looping = facade->playEffect("Ding.wav", true);
  const unsigned other = facade->playEffect("Ding.wav", true);
  ASSERT_LT(looping, CD_SOUND_NOT_PLAYED);
  ALint loops = 0;
  alGetSourcei(looping, AL_LOOPING, &loops);
  EXPECT_EQ(loops, AL_TRUE);
  facade->pauseAllEffects();
  EXPECT_EQ(stateOf(looping), AL_PAUSED);
  facade->resumeAllEffects();
  EXPECT_EQ(stateOf(looping), AL_PLAYING);
  facade->stopEffect(looping);
  EXPECT_EQ(stateOf(looping), AL_STOPPED);
  EXPECT_EQ(stateOf(other), AL_PLAYING);
  facade->stopAllEffects();
  EXPECT_EQ(stateOf(other), AL_STOPPED);
}

TEST_F(FacadeTest, InnerLayerMuteEnableUnloadAndHandles) {
  // Mute set on the inner layer reaches both the audio manager and the sound engine.
  inner->setMute(true);
  EXPECT_TRUE(CDAudioManager::sharedManager()->mute());
  EXPECT_TRUE(engine()->mute());
  inner->setMute(false);
  EXPECT_FALSE(engine()->mute());

  // While the inner layer is disabled, effects fail with the not-played id.
  inner->setEnabled(false);
  EXPECT_EQ(facade->playEffect("Ding.wav"), CD_SOUND_NOT_PLAYED);
  inner->setEnabled(true);

  const std::string ding = "Ding.wav";
  inner->preloadEffect(ding);
  // Unloading a name that was never loaded is accepted. Even after the unload, a handle for
  // Ding.wav can still be had, and it reports the fixture's 0.5 s.
  inner->unloadEffect(ding);
  inner->unloadEffect("never-loaded.wav");
  EXPECT_EQ(inner->soundSourceForFile("NoSuchEffect.wav"), nullptr);
  CDSoundSource* handle = inner->soundSourceForFile(ding);
  ASSERT_NE(handle, nullptr);
  EXPECT_NEAR(handle->durationInSeconds(), 0.5f, 0.001f);
  EXPECT_TRUE(handle->play());

  // In effects-only mode the music is loaded but not started. The mode is restored before
  // rewinding, so later tests get music again.
  inner->setMode(kAMM_EffectsOnly);
  EXPECT_FALSE(inner->willPlayBackgroundMusic());
  inner->playBackgroundMusic("Music.wav");  // loaded, not played in this mode
  EXPECT_FALSE(inner->isBackgroundMusicPlaying());
  inner->setMode(kAMM_EffectsPlusMusic);
  inner->rewindBackgroundMusic();
}
