// A fresh world for each framework test: its own app home and bundle (identifier
// com.hollyvet.pawclinic), a manual clock, and the framework's process-wide state cleared.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "framework/RemoteConfigManager.h"
#include "host/host.h"

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::AppHome::setRoot(dir.file("home"));
    setBundleIdentifier("com.hollyvet.pawclinic");
    host::Bundle::setMainPath(dir.file("bundle"));
    host::UserDefaults::resetStandard();
    host::Keychain::shared().setFilePath("");
    host::RemoteConfig::shared().reset();
    RemoteConfigManager::setShared(nullptr);
    RemoteConfigManager::resetSetupFlag();
    host::Analytics::shared().reset();
    host::CrashReporter::shared().reset();
    clockInstalled = std::make_unique<host::ScopedClock>(clock);
  }

  void TearDown() override {
    deliverFetches();
    RemoteConfigManager::setShared(nullptr);
    host::UserDefaults::resetStandard();
    host::Bundle::setMainPath("");
    host::AppHome::setRoot("");
  }

  void setBundleIdentifier(const std::string& identifier) {
    dir.write("bundle/Info.plist", "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>" +
                                       identifier + "</string></dict></plist>");
  }

  // Lets the remote-configuration client finish its fetches and runs their completions, which
  // it hands to the main run loop.
  void deliverFetches() {
    host::RunLoop::main().waitForBackground();
    host::RunLoop::main().runOnce();
  }

  testsupport::TempDir dir;
  host::ManualClock clock;
  std::unique_ptr<host::ScopedClock> clockInstalled;
};
