// Shared set-up of the kit's tests: a temporary app home, the generated app bundle, a device
// profile (phone, tablet or small phone) with the screen flags and design resolution the launch
// would set, a director on the manual clock (offscreen GL when asked), the stand-in TuckboxManager
// in the message runtime, and helpers for the kit's files and
// for waiting on the HTTP client frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestView.h"
#include "StandInTuckboxManager.h"
#include "TempDir.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/ManualClock.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/ScopedClock.h"
#include "host/foundation/UserDefaults.h"
#include "host/gl/OffscreenSurface.h"
#include "host/ui/Application.h"

namespace promotest {

struct Profile {
  const char* name;
  host::DeviceIdiom idiom;
  int pixelWidth;
  int pixelHeight;
};

// A 2x phone (the iPad resource set), a tablet, and a 1x phone (the small-screen resources).
inline const Profile kPhone{"phone", host::DeviceIdiom::Phone, 640, 1136};
inline const Profile kTablet{"tablet", host::DeviceIdiom::Tablet, 1536, 2048};
inline const Profile kSmallPhone{"small_phone", host::DeviceIdiom::Phone, 320, 480};

struct KitTest : ::testing::Test {
  explicit KitTest(const Profile& profile = kPhone, bool gl = true) { open(profile, gl); }

  ~KitTest() override {
    canvas::CCDirector* d = canvas::CCDirector::sharedDirector();
    if (d->getSceneStackCount() == 0) d->pushScene(canvas::CCScene::create());
    while (d->getSceneStackCount() > 0) d->popScene();
    d->mainLoop();
    tuckbox.reset();
    host::Application::shared()->setOpenableSchemes({});
    canvas::CCTextureCache::purgeSharedTextureCache();
    canvas::CCFileUtils::purgeFileUtils();
    canvas::CCUserSettings::purgeSharedUserSettings();
    host::UserDefaults::resetStandard();
    host::Bundle::setMainPath("");
    host::AppHome::setRoot("");
  }

  void open(const Profile& profile, bool gl) {
    host::AppHome::setRoot(home.path().string());
    host::UserDefaults::resetStandard();
    canvas::CCUserSettings::purgeSharedUserSettings();
    host::Bundle::setMainPath(PAWCLINIC_BUNDLE_DIR);
    canvas::CCFileUtils::purgeFileUtils();
    canvas::CCTextureCache::purgeSharedTextureCache();

    host::DeviceProfile device = profile.idiom == host::DeviceIdiom::Tablet ? host::DeviceProfile::tablet()
                                                                              : host::DeviceProfile::phone();
    device.pixelWidth = profile.pixelWidth;
    device.pixelHeight = profile.pixelHeight;
    device.scale = profile.pixelWidth > 384 ? 2 : 1;
    host::DeviceProfile::setCurrent(device);

    if (gl) {
      surface = host::createOffscreenSurface(profile.pixelWidth, profile.pixelHeight);
      ASSERT_TRUE(surface);
      ASSERT_TRUE(surface->makeCurrent());
    }
    auto* view = new testsupport::EngineTestView(surface.get(), static_cast<float>(profile.pixelWidth),
                                                 static_cast<float>(profile.pixelHeight));
    director()->setOpenGLView(view);
    // The content scale and design resolution the launch chooses for the profile.
    const ScreenSetup setup =
        setupScreenFlags(static_cast<float>(profile.pixelWidth), static_cast<float>(profile.pixelHeight));
    view->setDesignResolutionSize(setup.designWidth, setup.designHeight, canvas::kResolutionNoBorder);
    director()->setContentScaleFactor(setup.hdFactor);
    director()->setProjection(canvas::kCCDirectorProjection2D);
    canvas::CCFileUtils::sharedFileUtils()->addSearchPath(resourceDirectory);

    tuckbox = testsupport::StandInTuckboxManager::install();
  }

  canvas::CCDirector* director() { return canvas::CCDirector::sharedDirector(); }

  // Writes a file into the writable folder.
  void writeDocument(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(host::writeFileAtomically(documents() + name, bytes));
  }
  bool documentExists(const std::string& name) const {
    std::string bytes;
    return host::readWholeFile(documents() + name, bytes);
  }

  // Runs a scene holding node (or an empty one) and ticks a frame.
  canvas::CCScene* runScene(canvas::CCNode* node = nullptr) {
    canvas::CCScene* scene = canvas::CCScene::create();
    if (node) scene->addChild(node);
    if (director()->getRunningScene()) {
      director()->replaceScene(scene);
    } else {
      director()->runWithScene(scene);
    }
    frame();
    return scene;
  }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      clock.advance(1.0 / 60);
      director()->mainLoop();
    }
  }

  // Ticks frames until the HTTP client has delivered everything it was sent; false after ten
  // seconds of real time (the worker talks to a real socket).
  bool frameUntilDownloadsDone() {
    auto* client = canvas::extension::CCHttpClient::sharedClient();
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client->getPendingCount() > 0) {
      if (std::chrono::steady_clock::now() > limit) return false;
      frame();
      std::this_thread::yield();
    }
    frame();
    return true;
  }

  // The framework posts a passed gate.
  void postGatePassed() { testsupport::StandInTuckboxManager::passGate(); }

  std::string documents() const { return host::AppHome::documentsPath() + "/"; }

  testsupport::TempDir home;
  host::ManualClock clock;
  host::ScopedClock scopedClock{clock};
  std::unique_ptr<host::Surface> surface;
  std::shared_ptr<testsupport::StandInTuckboxManager> tuckbox;
};

}  // namespace promotest
