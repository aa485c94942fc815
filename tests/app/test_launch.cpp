// The launch in its order, the life cycle through the window's states (and its saves, said only
// when they worked), a first scene's button tapped through scripted input, the swipe recognizers
// and the more-apps buttons.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "LogCapture.h"
#include "app/QFSwipe.h"
#include "app/RootViewController.h"
#include "audio/SimpleAudioEngine.h"
#include "bridge/IOSWrapper.h"
#include "host/foundation/PropertyList.h"
#include "host/image/ImageCodec.h"
#include "host/runtime/Runtime.h"
#include "host/ui/Application.h"
#include "host/ui/Button.h"
#include "host/ui/ProgressOverlay.h"
#include "host/ui/SwipeGestureRecognizer.h"
#include "host/ui/Window.h"

using namespace canvas;
using apptest::AppTest;

namespace {

// Records the engine notifications posted while it lives.
class EngineNotes : public CCObject {
 public:
  // Registers this object once for each given name, with heard as the callback. Each posting of
  // any listed name therefore adds exactly one entry to objects, and only postings made after
  // construction are counted.
  explicit EngineNotes(std::vector<const char*> names) : names_(std::move(names)) {
    for (const char* name : names_) {
      CCNotificationCenter::sharedNotificationCenter()->addObserver(this, callfuncO_selector(EngineNotes::heard),
                                                                    name, nullptr);
    }
  }
  // Removes the registration for every name added in the constructor. The shared center then keeps
  // no entry for this object once the test's scope ends and the object is destroyed.
  ~EngineNotes() override {
    for (const char* name : names_) CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, name);
  }
  // Stores whatever object the post carried, which can be null (the low-memory purge is expected
  // to post nullptr). Entries keep the order of posting, so tests can index them or check back().
  void heard(CCObject* object) { objects.push_back(object); }
  std::vector<CCObject*> objects;

 private:
  // Kept so the destructor removes exactly the names that were registered. The pointers come from
  // the string literals the tests pass in.
  std::vector<const char*> names_;
};

TEST_F(AppTest, LaunchRunsTheStepsInOrderAndTheFirstScene) {
  testsupport::LogCapture log;
  ASSERT_TRUE(launch());
  // The maker's start-up, then the engine, then the more-apps buttons, in this order.
  const std::string text = log.text();
  // Each step is searched for from where the previous one was found, so the steps must appear in
  // this order. If "setup gesture recognizer" were written only before "TuckboxManager - doSetup",
  // its search would start past it and fail.
  const char* steps[] = {"TuckboxManager - doSetup", "setup gesture recognizer", "gestureRecognizers count is 8",
                         "TuckboxManager - testFunction"};
  size_t at = 0;
  for (const char* step : steps) {
    size_t found = text.find(step, at);
    ASSERT_NE(found, std::string::npos) << step;
    at = found;
  }

  EXPECT_TRUE(controller().appJustLaunched());
  EXPECT_EQ(defaults().stringForKey("APP_ID"), "1000000001");  // from the bundle's Info.plist
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // The default of true means this passes only if APP_IN_BACKGROUND was really stored as false; a
  // missing key would fail.
  EXPECT_FALSE(settings->boolForKey("APP_IN_BACKGROUND", true));
  EXPECT_TRUE(settings->boolForKey("APP_JUST_LAUNCHED"));
  // A phone of 640x1136 pixels: the design is 320x568 points at content scale 2.
  EXPECT_EQ(std::string(resourceDirectory), "ipad");
  EXPECT_TRUE(isTallPhone);
  EXPECT_FLOAT_EQ(director()->getWinSize().height, 568);
  EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 2);
  // One frame every sixtieth of a second.
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  ASSERT_NE(director()->getRunningScene(), nullptr);

  // The recognizers are there and off; the buttons made and hidden.
  ASSERT_EQ(controller().gestureRecognizers().size(), 8u);
  // The recognizers start disabled; EnabledRecognizersPostSwipes turns them on.
  for (const auto& r : controller().gestureRecognizers()) EXPECT_FALSE(r->isEnabled());
  ASSERT_NE(controller().qfRedMyAppsButton(), nullptr);
  EXPECT_TRUE(controller().qfRedMyAppsButton()->isHidden());
  EXPECT_TRUE(controller().qfWelcomeCobbit()->isHidden());

  // The launcher counts exactly the three frames asked for here. The director's total may also
  // include frames drawn during the launch, hence the lower bound.
  frames(3);
  EXPECT_EQ(launcher->framesDrawn(), 3);
  EXPECT_EQ(director()->getTotalFrames() >= 3, true);
}

TEST_F(AppTest, AScriptedTapReachesTheFirstScenesButton) {
  // The button is in the middle of the 320x568-point screen.
  ASSERT_TRUE(launch(CommandLine(), "0.1 down 160 284\n0.2 up 160 284\n0.3 down 160 284\n0.4 up 161 285\n"
                                    "0.5 down 5 5\n0.6 up 5 5\n"));
  frames(60);
  EXPECT_EQ(counter.taps, 2);
}

TEST_F(AppTest, TheLifeCycleFollowsTheWindowStates) {
  ASSERT_TRUE(launch());
  frames(2);
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // Made after the launch and two frames, so it records only notifications from the state changes
  // below.
  EngineNotes notes({"WILL_ENTER_BACKGROUND", "WILL_ENTER_FOREGROUND", "TEXTURE_CACHE_PURGED",
                     "QFCOLLECT_SCENE_CHANGE"});

  play("state focus-lost");
  EXPECT_TRUE(director()->isPaused());
  play("state focus-gained");
  EXPECT_FALSE(director()->isPaused());
  EXPECT_EQ(host::Application::shared()->applicationIconBadgeNumber(), 0);

  // A value set without synchronize is on disk once the app is in the background.
  defaults().setString("unsavedValue", "kept");
  play("state minimise");
  EXPECT_TRUE(settings->boolForKey("APP_IN_BACKGROUND"));
  // Minimising posts WILL_ENTER_BACKGROUND alone, carrying a CCBool whose value is true.
  ASSERT_EQ(notes.objects.size(), 1u);
  ASSERT_NE(dynamic_cast<CCBool*>(notes.objects[0]), nullptr);
  EXPECT_TRUE(static_cast<CCBool*>(notes.objects[0])->getValue());
  {
    // A fresh reader of the defaults file, not the in-memory defaults, so these checks prove the
    // values reached the disk.
    host::UserDefaults onDisk(host::UserDefaults::standardFilePath());
    EXPECT_EQ(onDisk.stringForKey("unsavedValue"), "kept");
    EXPECT_TRUE(onDisk.boolForKey("enteredBackground"));
    EXPECT_TRUE(onDisk.boolForKey("APP_IN_BACKGROUND"));
    EXPECT_EQ(onDisk.objectForKey("lastDateUsed").type(), host::PlistValue::Type::Date);
  }
  // Frames stop while in the background.
  const unsigned drawn = director()->getTotalFrames();
  frames(10);
  EXPECT_EQ(director()->getTotalFrames(), drawn);

  settings->setBoolForKey("hasPlayedBefore", true);
  play("state restore");
  EXPECT_FALSE(settings->boolForKey("APP_IN_BACKGROUND", true));
  // Restoring adds two entries: the foreground notification and then the scene change.
  ASSERT_EQ(notes.objects.size(), 3u);  // foreground, then the kit's scene change
  frames(2);
  EXPECT_GT(director()->getTotalFrames(), drawn);

  // Captured only from here, so the purge line must come from the low-memory state alone.
  testsupport::LogCapture log;
  play("state low-memory");
  EXPECT_EQ(notes.objects.size(), 4u);
  EXPECT_EQ(notes.objects.back(), nullptr);
  EXPECT_TRUE(log.contains("***TEXTURE CACHE PURGED***"));

  EXPECT_FALSE(launcher->quitRequested());
  // Quit only sets the launcher's flag; the test process keeps running.
  play("state quit");
  EXPECT_TRUE(launcher->quitRequested());
}

TEST_F(AppTest, SettingsThatCannotBeWrittenAreNotCalledSavedAndWarnOnce) {
  ASSERT_TRUE(launch());
  frames(2);
  // The preferences folder replaced by a file: no save can work, whoever runs the test.
  const std::string preferences = home.file("Library/Preferences");
  std::filesystem::rename(preferences, home.file("away"));
  home.write("Library/Preferences", "");
  testsupport::LogCapture log;
  // Counts lines containing the text, not occurrences. "settings not saved" does not contain
  // "settings saved", so the two kinds of line are told apart.
  auto linesWith = [&log](const std::string& text) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos;
    return n;
  };
  // Two rounds give two background lines saying the settings were not saved. The defaults.plist
  // failure must still be logged only once across both rounds.
  for (int i = 0; i < 2; ++i) {
    play("state minimise");
    play("state restore");
  }
  EXPECT_EQ(linesWith("settings saved"), 0) << log.text();
  EXPECT_EQ(linesWith("AppController: in the background, settings not saved"), 2);
  EXPECT_EQ(linesWith("defaults.plist not saved"), 1) << log.text();

  // Puts the real folder back. The next minimise must save and say so once, and the value must be
  // readable from disk.
  std::filesystem::remove(preferences);
  std::filesystem::rename(home.file("away"), preferences);
  play("state minimise");
  EXPECT_EQ(linesWith("AppController: in the background, settings saved"), 1) << log.text();
  EXPECT_TRUE(host::UserDefaults(host::UserDefaults::standardFilePath()).boolForKey("APP_IN_BACKGROUND"));
}

TEST_F(AppTest, TheForegroundKeepsMutedMusicPaused) {
  ASSERT_TRUE(launch());
  Chime::SimpleAudioEngine* audio = Chime::SimpleAudioEngine::sharedEngine();
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // Each round starts the music, minimises (which pauses it), then sets APP_MUTED while in the
  // background. On restore, muted music stays paused and unmuted music resumes; stopping it at the
  // end gives the next round a clean start.
  for (bool muted : {true, false}) {
    SCOPED_TRACE(muted ? "muted" : "not muted");
    audio->playBackgroundMusic("UI_ButtonPush.mp3", true);
    frames(1);
    play("state minimise");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    settings->setBoolForKey("APP_MUTED", muted);
    play("state restore");
    EXPECT_EQ(audio->isBackgroundMusicPlaying(), !muted);
    audio->stopBackgroundMusic();
  }
}

TEST_F(AppTest, EnabledRecognizersPostSwipes) {
  ASSERT_TRUE(launch());
  EngineNotes notes({"EVENT_SWIPE_GESTURE"});
  controller().setEnableGestureRecognizers(true);
  for (const auto& r : controller().gestureRecognizers()) EXPECT_TRUE(r->isEnabled());

  // One finger left across the screen within the recognizers' time.
  play("down 250 300");
  // Two frames pass between the press and the moves. The whole path, 150 points across with a
  // two-point drift, stays within the recognizers' time.
  frames(2);
  play("move 180 300");
  play("move 120 302");
  play("up 100 302");
  ASSERT_EQ(notes.objects.size(), 1u);
  auto* swipe = dynamic_cast<QFSwipe*>(notes.objects[0]);
  ASSERT_NE(swipe, nullptr);
  // Expects the direction code 2 and a single touch for this path.
  EXPECT_EQ(swipe->getDirection(), 2);
  EXPECT_EQ(swipe->getNumberOfTouches(), 1);

  // Off again: nothing is posted.
  controller().setEnableGestureRecognizers(false);
  // The same kind of swipe with the recognizers disabled leaves the count at one.
  play("down 250 300");
  play("up 100 300");
  EXPECT_EQ(notes.objects.size(), 1u);
}

TEST_F(AppTest, TheMoreAppsButtonsAreMadeOnce) {
  ASSERT_TRUE(launch());
  auto back = controller().qfRedMyAppsButton();
  auto top = controller().qfWelcomeCobbit();
  // addQF on a controller that already has the buttons shows them but keeps the same objects.
  controller().addQF();
  EXPECT_EQ(controller().qfRedMyAppsButton(), back);
  EXPECT_FALSE(back->isHidden());
  EXPECT_FALSE(top->isHidden());
  EXPECT_EQ(back->tag(), 876775);
  EXPECT_EQ(top->tag(), 7768789);
  EXPECT_EQ(back->center(), (host::Point{273, 25}));
  EXPECT_GT(back->frame().size.width, 0);
  // The hidden more-apps screen and two buttons over the GL view, no more.
  EXPECT_EQ(controller().viewController()->view()->subviews().size(), 3u);

  // The view layer is drawn over the GL frame: the back button shows in the picture while it is up.
  auto pixelAtBackButton = [this] {
    frames(1);
    const std::string path = home.file("frame.png");
    EXPECT_TRUE(launcher->writeScreenshot(path));
    const std::string png = testsupport::TempDir::read(path);
    host::DecodedImage image;
    EXPECT_TRUE(host::ImageCodec::decode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), image));
    const size_t at = (static_cast<size_t>(25 * 2) * image.width + 273 * 2) * 4;
    return image.rgba.size() > at + 2 ? std::array<int, 3>{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]}
                                      : std::array<int, 3>{};
  };
  const std::array<int, 3> shown = pixelAtBackButton();
  controller().hideQF();
  EXPECT_TRUE(back->isHidden());
  const std::array<int, 3> hidden = pixelAtBackButton();
  // A different colour once the button is hidden shows it was drawn over the GL frame.
  EXPECT_NE(shown, hidden);
}

TEST_F(AppTest, TheDelegateAnswersTheBridgesMessages) {
  ASSERT_TRUE(launch());
  host::Value delegate = host::Application::shared()->delegate();
  ASSERT_FALSE(delegate.isNil());
  // Asked by selector name through the runtime, as the bridge would.
  EXPECT_TRUE(host::Runtime::shared().respondsTo(delegate, "hideProgressHUD"));
  host::sendMessage(delegate, "addQF");
  EXPECT_FALSE(controller().qfRedMyAppsButton()->isHidden());
  host::sendMessage(delegate, "hideQF");
  EXPECT_TRUE(controller().qfRedMyAppsButton()->isHidden());

  // The bridge's hideProgressHUD takes the progress view away through the delegate.
  host::ProgressOverlay::show();
  ASSERT_TRUE(host::ProgressOverlay::isVisible());
  iOSBridge::IOSWrapper::getInstance()->hideProgressHUD();
  EXPECT_FALSE(host::ProgressOverlay::isVisible());
  // Resets the overlay so its state does not carry into later tests.
  host::ProgressOverlay::reset();
}

TEST_F(AppTest, ATabletLaunchesWithTheTabletDesign) {
  CommandLine options;
  options.device = host::DeviceProfile::tablet();
  ASSERT_TRUE(launch(options));
  EXPECT_TRUE(isTabletLayout);
  // The tablet design is 384x512 points, and the button sits at (674,49).
  EXPECT_FLOAT_EQ(director()->getWinSize().width, 384);
  EXPECT_FLOAT_EQ(director()->getWinSize().height, 512);
  EXPECT_EQ(controller().qfRedMyAppsButton()->center(), (host::Point{674, 49}));
  EXPECT_EQ(CCApplication::sharedApplication()->getTargetPlatform(), kTargetIpad);
}

}  // namespace
