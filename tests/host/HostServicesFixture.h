// The fixture of the host's service tests: a temporary app home, the keychain on its default file
// there, remote configuration reset, and the background queue drained when the test ends.
#pragma once

#include <gtest/gtest.h>

#include "TempDir.h"
#include "host/host.h"

namespace hosttest {

class HostServices : public ::testing::Test {
 protected:
  void SetUp() override {
    host::AppHome::setRoot(dir.file("home"));
    host::Keychain::shared().setFilePath("");
    host::RemoteConfig::shared().reset();
  }
  void TearDown() override {
    host::RunLoop::main().waitForBackground();
    while (host::RunLoop::main().runOnce() > 0) {
    }
    host::RemoteConfig::shared().reset();
    host::AppHome::setRoot("");
  }
  testsupport::TempDir dir;
};

}  // namespace hosttest
