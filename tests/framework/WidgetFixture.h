// The family features' world: the screen fixture plus a framework bundle folder of the test's own
// (optionally holding the next app's icon), remote values set as a completed fetch would set them,
// the catalogue record of this app, and the icon storage host answered by a local HTTP server.
// Resets the title-scene flag, the manager's widget and the icon requests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PixelCheck.h"
#include "ScreenFixture.h"
#include "TestHttpServer.h"
#include "framework/FrameworkBundle.h"
#include "framework/MakerConstants.h"
#include "framework/RemoteConfigManager.h"
#include "framework/TuckboxManager.h"
#include "host/host.h"

class WidgetTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    introSceneIsShowing = false;
    auto manager = TuckboxManager::shared();
    manager->widgetView.reset();
    manager->appIconDownloadRequests.clear();
    manager->widgetSecondsRemainingString = "";
    FrameworkBundle::setPath(dir.file("framework"));
    dir.write("framework/.keep", "");
    host::ReviewRequest::reset();
    host::MailComposer::reset();
  }

  void TearDown() override {
    ScreenTest::TearDown();
    introSceneIsShowing = false;
    TuckboxManager::shared()->widgetView.reset();
    TuckboxManager::shared()->appIconDownloadRequests.clear();
    FrameworkBundle::setPath("");
    host::MailComposer::reset();
  }

  // Remote values as a completed fetch leaves them (the defaults list fills the rest).
  void setRemote(const std::map<std::string, std::string>& values) {
    host::RemoteConfig::shared().setActiveValues(values);
    RemoteConfigManager::shared()->updateConfigValues();
    host::Analytics::shared().reset();  // the pass turned collection off; these tests read events
  }

  // The widget switched on for the launch app "mudwhistle", with this app in the catalogue at
  // the given height (no record when location is empty).
  void enableWidget(const std::string& location = "", const std::map<std::string, std::string>& more = {}) {
    std::string catalogue = "[]";
    if (!location.empty())
      catalogue = "[" + record("com.hollyvet.pawclinic", "Pawclinic", location) + "," +
                  record("com.hollyvet.mudwhistle", "Mud Whistle", "0") + "]";
    std::map<std::string, std::string> values = {
        {"qfwidget_is_enabled", "true"}, {"qfwidget_launch_app", "mudwhistle"}, {"tuckbox_apps", catalogue}};
    for (auto& [k, v] : more) values[k] = v;
    setRemote(values);
  }

  static std::string record(const std::string& bundleId, const std::string& title,
                            const std::string& location) {
    return "{\"bundleId\":\"" + bundleId +
           "\",\"url\":\"u\",\"iconFilename\":\"i\",\"appId\":\"1234567\","
           "\"name\":\"n\",\"urlScheme\":\"s\",\"everythingBundle\":\"e\",\"widgetYLocation\":" +
           location + ",\"launchScreenTitle\":\"" + title + "\"}";
  }

  static std::string solidPng(int width, int height, testsupport::Rgba colour) {
    return testsupport::solidPng(width, height, colour);
  }

  // Puts the next app's icon into the framework bundle.
  void bundleIcon(testsupport::Rgba colour = {200, 40, 160, 255}) {
    dir.write("framework/icon_mudwhistle.png", solidPng(40, 40, colour));
  }

  // Sends what goes to the icon storage host (and the maker's web site) to server instead, over
  // the real transfer.
  void routeTo(testsupport::TestHttpServer& server) {
    host::setFetchTransfer([&server](const host::FetchRequest& request) {
      host::FetchRequest local = request;
      for (std::string site : {std::string("https://") + MakerConstants::kIconStorageHost,
                               std::string("https://") + MakerConstants::kWebSiteHost}) {
        if (request.url.rfind(site, 0) == 0) {
          local.url = server.url(request.url.substr(site.size()));
          local.allowPlainHttp = true;
        }
      }
      return host::curlTransfer(local);
    });
  }

  // Lets background transfers end and delivers their answers.
  void deliver() {
    host::RunLoop::main().waitForBackground();
    host::RunLoop::main().runOnce();
    host::RunLoop::main().runOnce();
  }
};
