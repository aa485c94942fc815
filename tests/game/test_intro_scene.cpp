// The title scene at each device profile: the white launch overlay and its fade, the music,
// the menu's 0.35 s wait, play fading to the dog selection, and the layout's scale choices.
#include <gtest/gtest.h>

#include <string>

#include "GameTestFixture.h"
#include "StandInTuckboxManager.h"
#include "engine/canvas.h"
#include "game/ChooseScene.h"
#include "game/GameState.h"
#include "game/IntroScene.h"
#include "host/foundation/UserDefaults.h"
#include "host/image/ImageCodec.h"
#include "host/ui/Application.h"
#include "promo/QFParentalGate.h"

using namespace canvas;

namespace {

// Pure white as RGB, the colour expected for the launch overlay on the first frame and for the
// middle of the play fade; rgbNear compares it with a tolerance.
const std::array<int, 3> kWhite{255, 255, 255};

// Runs once per profile from allScreens(), and SetUp opens that screen before each test, so
// visibleSize() and hdFactor belong to the profile under test.
struct TitleScene : gametest::GameTestFixture, ::testing::WithParamInterface<gametest::DeviceScreen> {
  void SetUp() override { openScreen(GetParam()); }

  // The layer of the running scene, when it is of type T.
  template <typename T>
  T* runningLayer() {
    // Returns nullptr when there is no scene or it has no children; only child 0 is checked, and
    // dynamic_cast yields nullptr when that child is of another type, so tests can tell which
    // layer is up.
    CCScene* scene = runningScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<T*>(static_cast<CCNode*>(scene->getChildren()->objectAtIndex(0)));
  }

  void launchFlag(bool on) {
    // The first test expects the white overlay only when this key is true; synchronize runs before
    // the scene is built.
    CCUserSettings::sharedUserSettings()->setBoolForKey("APP_JUST_LAUNCHED", on);
    CCUserSettings::sharedUserSettings()->synchronize();
  }

  // The colour of the title background picture, centred on the screen, under a design point.
  std::array<int, 3> backgroundAt(float x, float y) {
    // Reads the picture's bytes from its resolved path and decodes them here, so the expected
    // colour comes from the file itself and not from the rendered frame.
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename("pc_intro_bg.png");
    const std::string bytes = testsupport::TempDir::read(path);
    host::DecodedImage image;
    EXPECT_TRUE(host::ImageCodec::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image));
    const CCExtent size = visibleSize();
    const float scale = GetParam().hdFactor;
    // The picture is centred on the screen, so a design point's offset from the screen centre,
    // times hdFactor, is its pixel offset from the image centre; y is subtracted because image
    // rows run top-down while design y runs up. For example, with a visible height of 480 and
    // hdFactor 2, y = 288 is 48 points above the centre, so py = image.height / 2 - 96.
    const int px = static_cast<int>(image.width / 2 + (x - size.width / 2) * scale);
    const int py = static_cast<int>(image.height / 2 - (y - size.height / 2) * scale);
    // Four bytes per RGBA pixel; only the three colour bytes are returned.
    const size_t at = (static_cast<size_t>(py) * image.width + px) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
  }
};

}  // namespace

TEST_P(TitleScene, FirstTitleAfterLaunchFadesInFromWhite) {
  launchFlag(true);
  runScene(IntroScene::scene());
  const CCExtent s = visibleSize();
  for (const CCPoint& p : {CCPoint(1, 1), CCPoint(s.width / 2, s.height / 2), CCPoint(s.width - 1, s.height - 1),
                           CCPoint(s.width / 2, 0.4f * s.height)})
    EXPECT_TRUE(rgbNear(p.x, p.y, kWhite)) << "the first frame is all white";
  ASSERT_NE(runningLayer<IntroScene>(), nullptr);
  EXPECT_NE(runningLayer<IntroScene>()->getLaunchOverlay(), nullptr);

  // 0.3 s is long enough for the overlay's fade, since the background's own pixels must show by
  // then.
  advance(0.3);
  const float x = s.width / 2, y = 0.6f * s.height;  // open sky between the title and the shop
  EXPECT_TRUE(rgbNear(x, y, backgroundAt(x, y), 3)) << "the background's own pixels show";
  // A fresh UserDefaults read of the file shows only what was flushed: the launch flag is cleared
  // on disk, while the entered count is 1 in memory and still 0 in the file.
  const std::string file = host::UserDefaults::standardFilePath();
  EXPECT_FALSE(host::UserDefaults(file).boolForKey("APP_JUST_LAUNCHED")) << "cleared and flushed";
  EXPECT_EQ(CCUserSettings::sharedUserSettings()->integerForKey(GameState::kIntroSceneEnteredCount), 1);
  EXPECT_EQ(host::UserDefaults(file).integerForKey(GameState::kIntroSceneEnteredCount), 0) << "not flushed";
}

TEST_P(TitleScene, WithoutTheLaunchFlagNoWhite) {
  launchFlag(false);
  runScene(IntroScene::scene());
  const CCExtent s = visibleSize();
  const float x = s.width / 2, y = 0.6f * s.height;
  EXPECT_TRUE(rgbNear(x, y, backgroundAt(x, y), 3));
  EXPECT_EQ(runningLayer<IntroScene>()->getLaunchOverlay(), nullptr);
}

TEST_P(TitleScene, PlayWaitsThenFadesThroughWhiteToTheSelection) {
  runScene(IntroScene::scene());
  const CCExtent s = visibleSize();
  const CCPoint play(s.width / 2, 0.4f * s.height);
  // At 0.3 s the first tap falls inside the 0.35 s wait; after 0.1 s more (0.4 s in total) the
  // second tap is taken.
  advance(0.3);
  // Drops the calls made while the scene was built, so only the taps' sounds are counted.
  clearAudio();
  tap(play);
  EXPECT_TRUE(audioCallsOf("playEffect", "UI_ButtonPush.mp3").empty()) << "the menu waits 0.35 s";
  advance(0.1);
  tap(play);
  EXPECT_EQ(audioCallsOf("playEffect", "UI_ButtonPush.mp3").size(), 1u);
  tap(play);  // the menu is off once leaving
  EXPECT_EQ(audioCallsOf("playEffect", "UI_ButtonPush.mp3").size(), 1u);
  // One frame lets the director swap in the fade transition.
  tick();
  EXPECT_NE(dynamic_cast<CCTransitionFade*>(runningScene()), nullptr);
  advance(0.26);  // the 0.25 s fade to white has run its last frame
  EXPECT_TRUE(rgbNear(s.width / 2, s.height / 2, kWhite, 8)) << "white at the middle of the fade";
  advance(0.3);
  EXPECT_NE(runningLayer<ChooseScene>(), nullptr);
}

// Buttons sit at fixed fractions of the visible size, so the check holds at every profile; only
// the logo's scale depends on the screen kind.
TEST_P(TitleScene, LayoutFollowsTheScreenKind) {
  runScene(IntroScene::scene());
  IntroScene* title = runningLayer<IntroScene>();
  ASSERT_NE(title, nullptr);
  const CCExtent s = visibleSize();
  EXPECT_TRUE(title->getPlayButton()->getPosition().equals(CCPoint(s.width / 2, 0.4f * s.height)));
  EXPECT_TRUE(title->getMoreButton()->getPosition().equals(CCPoint(0.8f * s.width, 0.11f * s.height)));
  EXPECT_TRUE(title->getMascotButton()->getPosition().equals(CCPoint(0.2f * s.width, 0.11f * s.height)));
  CCMenu* menu = dynamic_cast<CCMenu*>(title->getChildByTag(IntroScene::kMenuTag));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->getChildrenCount(), 4u);
  // Index 3 relies on the logo being the fourth item added to the title's menu; it is anchored at
  // its top-left corner.
  CCNode* logo = static_cast<CCNode*>(menu->getChildren()->objectAtIndex(3));
  EXPECT_TRUE(logo->getAnchorPoint().equals(CCPoint(0, 1)));
  EXPECT_FLOAT_EQ(logo->getScale(), GetParam().designWidth == 384 ? 1.0f : 1.15f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleScene, ::testing::ValuesIn(gametest::allScreens()),
                         [](const auto& info) { return std::string("s") + info.param.name; });

// Music and the more-games buttons need no particular screen.
struct TitleMusic : gametest::GameTestFixture {
  // Music and links are checked on one small phone.
  void SetUp() override { openScreen(gametest::kPhone320x480); }
};

TEST_F(TitleMusic, StartsTheLoopAtThreeQuartersUnlessMuted) {
  runScene(IntroScene::scene());
  auto music = audioCallsOf("playBackgroundMusic");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].path, "pc_looped_purchased_leveled.mp3");
  EXPECT_TRUE(music[0].loop);
  auto volume = audioCallsOf("setBackgroundMusicVolume");
  ASSERT_EQ(volume.size(), 1u);
  EXPECT_FLOAT_EQ(volume[0].value, 0.75f);

  // Coming back while the music plays does not restart it.
  clearAudio();
  // Running the title again while the music plays sets the volume again but does not start the
  // track again.
  runScene(IntroScene::scene());
  EXPECT_TRUE(audioCallsOf("playBackgroundMusic").empty());
  EXPECT_EQ(audioCallsOf("setBackgroundMusicVolume").size(), 1u);
}

TEST_F(TitleMusic, MutedTitleSetsOnlyTheVolume) {
  CCUserSettings::sharedUserSettings()->setBoolForKey(GameState::kSoundDisabled, true);
  runScene(IntroScene::scene());
  EXPECT_TRUE(audioCallsOf("playBackgroundMusic").empty());
  ASSERT_EQ(audioCallsOf("setBackgroundMusicVolume").size(), 1u);
  EXPECT_FLOAT_EQ(audioCallsOf("setBackgroundMusicVolume")[0].value, 0.75f);
}

TEST_F(TitleMusic, MoreGamesButtonsEachOpenTheBundlePage) {
  auto framework = testsupport::StandInTuckboxManager::install();
  runScene(IntroScene::scene());
  // 0.4 s passes the menu's 0.35 s wait, so all three taps are taken.
  advance(0.4);
  const CCExtent s = visibleSize();
  clearAudio();
  log.clear();
  tap(0.8f * s.width, 0.11f * s.height);  // more
  tap(0.2f * s.width, 0.11f * s.height);  // mascot
  // The logo is anchored top-left, so a point near the screen's top-left corner falls on it.
  tap(5, s.height - 5);                   // logo
  EXPECT_EQ(audioCallsOf("playEffect", "UI_ButtonPush.mp3").size(), 3u);
  int mores = 0;
  for (const std::string& line : log.lines()) mores += line.find("More tag") != std::string::npos;
  EXPECT_EQ(mores, 3);
  EXPECT_EQ(framework->count("showBundleStore"), 3) << "through the kit's panel toggle";
}

TEST_F(TitleMusic, TheGateOverlayRidesOnTheTitleAndPassedGatesOpenKnownLinks) {
  runScene(IntroScene::scene());
  IntroScene* title = dynamic_cast<IntroScene*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0)));
  ASSERT_NE(title, nullptr);
  ASSERT_NE(QFParentalGate::sharedInstance(), nullptr);
  EXPECT_EQ(QFParentalGate::sharedInstance()->getParent(), title);

  auto app = host::Application::shared();
  // The URL list is cleared before the checks and the opener is reset at the end, so later tests
  // start with no recorded URLs.
  app->setURLOpener("true");  // a stand-in opener that does nothing
  app->clearOpenedURLs();
  log.clear();
  title->parentalGatePassed(6);  // not a promoted link
  EXPECT_TRUE(app->openedURLs().empty());
  EXPECT_TRUE(log.contains("GOT VALID SWIPE - PARENTLAYER with ID 6"));
  title->parentalGatePassed(324242);
  // The opened-URL count is read only after waiting for the opener.
  app->waitForURLOpeners();
  EXPECT_EQ(app->openedURLs().size(), 1u);
  app->setURLOpener("");
  app->clearOpenedURLs();
}
