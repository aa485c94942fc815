// Shared set-up of the director tests: a manual clock installed for the test, and a tear-down
// that pops every scene and runs the main loop once more so the next test starts without a director.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "host/foundation/ManualClock.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/ScopedClock.h"

namespace enginetest {

// Names of the calls the recording nodes received, in order.
inline std::vector<std::string>& calls() {
  static std::vector<std::string> log;
  return log;
}

// A scene that records its life-cycle calls and its draws.
class RecordingScene : public canvas::CCScene {
 public:
  static RecordingScene* create(const std::string& name) {
    RecordingScene* scene = new RecordingScene(name);
    scene->init();
    scene->autorelease();
    return scene;
  }
  void onEnter() override {
    calls().push_back(name_ + ".onEnter");
    CCScene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    calls().push_back(name_ + ".onEnterTransitionDidFinish");
    CCScene::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    calls().push_back(name_ + ".onExitTransitionDidStart");
    CCScene::onExitTransitionDidStart();
  }
  void onExit() override {
    calls().push_back(name_ + ".onExit");
    CCScene::onExit();
  }
  void cleanup() override {
    calls().push_back(name_ + ".cleanup");
    CCScene::cleanup();
  }
  void draw() override { calls().push_back(name_ + ".draw"); }

 private:
  explicit RecordingScene(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

struct DirectorTest : ::testing::Test {
  DirectorTest() { calls().clear(); }
  ~DirectorTest() override { tearDownDirector(); }

  canvas::CCDirector* director() { return canvas::CCDirector::sharedDirector(); }

  // Pops every scene; the next main loop releases the director.
  static void tearDownDirector() {
    canvas::CCDirector* d = canvas::CCDirector::sharedDirector();
    if (d->getSceneStackCount() == 0) d->pushScene(canvas::CCScene::create());
    while (d->getSceneStackCount() > 0) d->popScene();
    d->mainLoop();
  }

  // One display refresh: the clock moves 1/60 s and the main run loop runs its due timers.
  void refresh(int count = 1) {
    for (int i = 0; i < count; ++i) {
      clock.advance(1.0 / 60);
      host::RunLoop::main().runOnce();
    }
  }

  host::ManualClock clock;
  host::ScopedClock scopedClock{clock};
};

}  // namespace enginetest
