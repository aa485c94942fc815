// A window for the framework's screens: the current device profile's screen with a root view
// controller whose view is plain white, the manual clock in mid-2026, URLs handed to a stand-in
// opener ("true") and recorded, the store sheet and progress overlay stand-ins reset. Helpers
// advance the clock, find views by identifier and press buttons by their actions.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/DimOverlay.h"
#include "framework/ParentalGateViewController.h"
#include "framework/TuckboxManager.h"
#include "host/host.h"

class ScreenTest : public FrameworkTest {
 protected:
  static constexpr std::int64_t kMidJune2026 = 1781524800LL * 1000000;  // 2026-06-15 12:00 UTC

  void SetUp() override {
    FrameworkTest::SetUp();
    clock.setMicroseconds(kMidJune2026);
    // The remote configuration is set up first: its built-in switches turn analytics off, and
    // these tests read the events the screens log.
    RemoteConfigManager::shared();
    deliverFetches();
    host::Analytics::shared().reset();
    host::DeviceProfile::setCurrent(tablet ? host::DeviceProfile::tablet() : host::DeviceProfile::phone());
    TuckboxManager::shared()->isIpad = tablet;
    makeWindow(true);
    host::Application& app = *host::Application::shared();
    app.setURLOpener("true");
    app.clearOpenedURLs();
    app.setOpenableSchemes({});
    host::StoreSheet::reset();
    host::ProgressOverlay::reset();
  }

  void TearDown() override {
    settle();
    window.reset();
    root.reset();
    settle();
    host::ProgressOverlay::reset();
    host::StoreSheet::reset();
    host::Application& app = *host::Application::shared();
    app.waitForURLOpeners();
    app.setURLOpener("");
    app.clearOpenedURLs();
    host::setFetchTransfer({});
    host::DeviceProfile::setCurrent(host::DeviceProfile::phone());
    TuckboxManager::shared()->isIpad = false;
    FrameworkTest::TearDown();
  }

  // A key window of the device's screen, with a white root screen when withRoot.
  void makeWindow(bool withRoot) {
    const host::DeviceProfile& device = host::DeviceProfile::current();
    window = std::make_shared<host::Window>(host::Rect(0, 0, device.pointWidth(), device.pointHeight()));
    window->makeKeyAndVisible();
    root.reset();
    if (!withRoot) return;
    root = std::make_shared<host::ViewController>();
    root->view()->setBackgroundColor(host::Color::white());
    window->setRootViewController(root);
  }

  // Moves the clock and runs one pass of the main run loop.
  void tick(double seconds) {
    clock.advance(seconds);
    host::RunLoop::main().runOnce();
  }
  // Lets every running animation and presentation finish.
  void settle() {
    for (int i = 0; i < 4; ++i) tick(2);
  }

  std::shared_ptr<host::View> find(const std::string& identifier) const {
    return window->viewWithIdentifier(identifier);
  }

  // Sends a control's touch-up-inside actions, as a tap on it would.
  void press(const std::string& identifier) {
    auto control = std::dynamic_pointer_cast<host::Control>(find(identifier));
    ASSERT_TRUE(control) << "no control " << identifier;
    control->sendActions(host::kControlEventTouchUpInside);
  }

  // Types digits on the gate that is up now (key "key<digit>").
  void type(const std::string& digits) {
    for (char d : digits) press(std::string("key") + d);
  }

  // The controller presented by controller, or null.
  template <class T = host::ViewController>
  static std::shared_ptr<T> presentedBy(const std::shared_ptr<host::ViewController>& controller) {
    return controller ? std::dynamic_pointer_cast<T>(controller->presentedViewController()) : nullptr;
  }

  host::Value manager() { return host::sendClassMessage("TuckboxManager", "shared"); }

  std::vector<std::string> openedURLs() { return host::Application::shared()->openedURLs(); }

  // Analytics event names in order.
  std::vector<std::string> eventNames() {
    std::vector<std::string> names;
    for (auto& e : host::Analytics::shared().events()) names.push_back(e.name);
    return names;
  }

  bool tablet = false;
  std::shared_ptr<host::Window> window;
  std::shared_ptr<host::ViewController> root;
};

// Counts posts of one notification name while it lives.
class PostCounter {
 public:
  explicit PostCounter(const std::string& name) {
    host::NotificationCenter::defaultCenter().addObserver(this, name,
                                                          [this](const host::Notification& note) {
                                                            ++count;
                                                            lastObject = note.object;
                                                          });
  }
  ~PostCounter() { host::NotificationCenter::defaultCenter().removeObserver(this); }
  int count = 0;
  host::Value lastObject;  // the sender of the latest post
};
