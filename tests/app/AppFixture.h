// The whole application launched in the test process, headless: the engine application
// (AppDelegate), a launcher on a fresh app home with the generated app bundle, a small first
// scene whose button counts its taps, frames drawn on the launcher's manual clock and input
// played through the launcher's input mapping. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BuildPaths.h"
#include "TempDir.h"
#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/FirstScene.h"
#include "app/Launcher.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/UserDefaults.h"

namespace apptest {

// The first scene of these tests: one menu button in the middle of the screen.
class TapCounter : public canvas::CCObject {
 public:
  void tapped(canvas::CCObject*) { ++taps; }
  int taps = 0;
};

inline canvas::CCScene* buttonScene(TapCounter* counter) {
  using namespace canvas;
  CCScene* scene = CCScene::create();
  CCSprite* normal = CCSprite::create("pc_intro_shop.png");
  CCMenuItemSprite* item =
      CCMenuItemSprite::create(normal, nullptr, counter, menu_selector(TapCounter::tapped));
  CCMenu* menu = CCMenu::create(item, nullptr);
  CCDirector* director = CCDirector::sharedDirector();
  const CCPoint origin = director->getVisibleOrigin();
  const CCExtent size = director->getVisibleSize();
  menu->setPosition(CCPoint(origin.x + size.width / 2, origin.y + size.height / 2));
  scene->addChild(menu);
  return scene;
}

struct AppTest : ::testing::Test {
  AppTest() {
    host::Bundle::setMainPath(testsupport::build::kBundleDir);
    setFirstSceneFactory([this] { return buttonScene(&counter); });
  }
  ~AppTest() override {
    launcher.reset();
    setFirstSceneFactory(nullptr);
    host::UserDefaults::resetStandard();
    host::AppHome::setRoot("");
    host::Bundle::setMainPath("");
    host::DeviceProfile::setCurrent(host::DeviceProfile::phone());
    resetScreenFlags();
  }

  // Launches headless (a phone unless options say otherwise) with the script's events to play.
  bool launch(CommandLine options = CommandLine(), const std::string& scriptText = "") {
    options.headless = true;
    options.home = home.path().string();
    Script script;
    std::string error;
    EXPECT_TRUE(Script::parse(scriptText, "test.script", script, error)) << error;
    launcher = std::make_unique<Launcher>(options, script);
    return launcher->launch();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) launcher->advanceFrame();
  }
  // Plays one line of script now.
  void play(const std::string& line) {
    Script script;
    std::string error;
    ASSERT_TRUE(Script::parse("0 " + line, "test.script", script, error)) << error;
    launcher->play(script.events().at(0));
  }
  AppController& controller() { return *launcher->controller(); }
  static host::UserDefaults& defaults() { return host::UserDefaults::standard(); }
  static canvas::CCDirector* director() { return canvas::CCDirector::sharedDirector(); }

  testsupport::TempDir home;
  AppDelegate application;  // the process's one engine application, for this test
  TapCounter counter;
  std::unique_ptr<Launcher> launcher;
};

}  // namespace apptest
