// The kit's test fixture, on the game tests' fixture (bundle, temporary home, manual clock,
// offscreen GL view at a device profile with the launch's screen set-up): the stand-in
// TuckboxManager in the message runtime, the writable folder's files, and waiting for the HTTP
// client frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameTestFixture.h"
#include "HangLimit.h"
#include "StandInTuckboxManager.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Bundle.h"
#include "host/ui/Application.h"

namespace promotest {

using Profile = gametest::DeviceScreen;

// A 2x phone (the iPad resource set), a tablet, and a 1x phone (the small-screen resources).
inline const Profile& kPhone = gametest::kPhone640x1136;
inline const Profile& kTablet = gametest::kTablet768x1024;
inline const Profile& kSmallPhone = gametest::kPhone320x480;

struct KitTest : gametest::GameTestFixture {
  explicit KitTest(const Profile& profile = kPhone) {
    openScreen(profile);
    tuckbox = testsupport::StandInTuckboxManager::install();
    // URLs are recorded and handed to a program that does nothing with them.
    host::Application::shared()->setURLOpener("true");
    host::Application::shared()->clearOpenedURLs();
  }

  ~KitTest() override {
    tuckbox.reset();
    host::Application& app = *host::Application::shared();
    app.waitForURLOpeners();
    app.setURLOpener("");
    app.clearOpenedURLs();
    app.setOpenableSchemes({});
  }

  // Apps whose URL schemes open on this device.
  void installApps(std::vector<std::string> schemes) {
    host::Application::shared()->setOpenableSchemes(std::move(schemes));
  }
  std::vector<std::string> openedURLs() { return host::Application::shared()->openedURLs(); }

  // Runs a scene holding node (or an empty one) and ticks a frame.
  canvas::CCScene* runScene(canvas::CCNode* node = nullptr) {
    canvas::CCScene* scene = canvas::CCScene::create();
    if (node) scene->addChild(node);
    GameTestFixture::runScene(scene);
    tick();
    return scene;
  }

  void frame(int count = 1) { tick(count); }

  // Ticks frames until the HTTP client has delivered everything it was sent (the worker talks to
  // a real socket); false at the hang limit.
  bool frameUntilDownloadsDone() {
    auto* client = canvas::extension::CCHttpClient::sharedClient();
    auto limit = std::chrono::steady_clock::now() + testsupport::kHangLimit;
    while (client->getPendingCount() > 0) {
      if (std::chrono::steady_clock::now() > limit) return false;
      tick();
      std::this_thread::yield();
    }
    tick();
    return true;
  }

  // The framework posts a passed gate.
  void postGatePassed() { testsupport::StandInTuckboxManager::passGate(); }

  std::string documents() const { return host::AppHome::documentsPath() + "/"; }
  // Writes a file into the writable folder.
  void writeDocument(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(host::writeFileAtomically(documents() + name, bytes));
  }
  bool documentExists(const std::string& name) const {
    std::string bytes;
    return host::readWholeFile(documents() + name, bytes);
  }

  std::shared_ptr<testsupport::StandInTuckboxManager> tuckbox;
};

}  // namespace promotest
