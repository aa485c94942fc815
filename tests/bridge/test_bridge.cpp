// The bridge facade: the parental-gate road to the waiting callback, URLs and app checks, the
// framework's values, the maker's links and the progress view.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <string>

#include "LogCapture.h"
#include "RefusedThreads.h"
#include "StandInTuckboxManager.h"
#include "TempDir.h"
#include "TestHttpServer.h"
#include "bridge/IOSWrapper.h"
#include "bridge/IOSWrapper_objc.h"
#include "engine/base/CCPoolStack.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/RunLoop.h"
#include "host/net/Fetch.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/ui/Application.h"

namespace {

using iOSBridge::IOSWrapper;
using testsupport::StandInTuckboxManager;

// Counts each callback separately, so a test can tell a pass from a cancellation and check that an
// ignored post reached neither.
struct CountingCallback : iOSBridge::Callbacks::BridgeCallback {
  int passes = 0;
  int cancels = 0;
  void gatePassed() override { ++passes; }
  void promptCancelled() override { ++cancels; }
};

// Another poster's object.
struct Stranger : host::Object {
  // Gives this object a class name of its own, so a notification that carries it as sender does
  // not come from the gate the bridge showed.
  std::string runtimeClassName() const override { return "Stranger"; }
};

// Each test starts with a fresh pool, an installed framework object and an opener script. The
// script appends its argument count and then each argument, one per line, to the file "opened". It
// also starts with no recorded URLs and no openable schemes. Tear-down undoes whatever the bridge
// singleton kept.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pushed here and purged in TearDown, so the CCString objects the tests autorelease are freed
    // with the test.
    canvas::CCPoolStack::sharedPoolStack()->push();
    // The fixture holds this pointer; one test resets it to leave the bridge with no framework.
    framework = StandInTuckboxManager::install();
    // Every opener in these tests is a stand-in that writes its arguments, one a line.
    opener = dir.write("opener", "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> '" +
                                     dir.file("opened") + "'\n");
    // The application starts the script as a program, so it must be executable.
    chmod(opener.c_str(), 0755);
    app().setURLOpener(opener);
    // Recorded URLs and listed schemes from an earlier test would otherwise change counts such as
    // openedURLs().size().
    app().clearOpenedURLs();
    app().setOpenableSchemes({});
  }
  void TearDown() override {
    // Waits first, so no opener is still appending to the file in dir when the directory is
    // removed with the fixture.
    app().waitForURLOpeners();
    app().setURLOpener("");
    // The callbacks live on each test's stack; the singleton must not keep a pointer to one after
    // the test returns.
    IOSWrapper::getInstance()->clearDelegate();
    // Leave no gate armed for the next test.
    if (IOSWrapper_objc::sharedInstance()->isGateArmed()) StandInTuckboxManager::passGate();
    // Frees what this test autoreleased, including pools pushed inside it.
    canvas::CCPoolStack::purgePoolStack();
  }
  static host::Application& app() { return *host::Application::shared(); }
  // What the stand-in opener was given, after every opener has exited.
  std::string openerArguments() {
    app().waitForURLOpeners();
    return testsupport::TempDir::read(dir.file("opened"));
  }

  testsupport::TempDir dir;
  std::string opener;
  std::shared_ptr<StandInTuckboxManager> framework;
  // A singleton shared by every test, which is why SetUp and TearDown reset what it holds.
  IOSWrapper* bridge = IOSWrapper::getInstance();
};

TEST_F(BridgeTest, APassReachesTheCallbackOnlyForAGateTheBridgeShowed) {
  CountingCallback callback;
  testsupport::LogCapture log;
  // Only stores the callback; nothing reaches it until a gate has been shown.
  bridge->listenForSwipe(&callback);
  EXPECT_TRUE(log.contains("listenforswipe"));
  EXPECT_TRUE(log.contains("check for swipe"));

  // Posted by anyone before a gate was asked for: nothing proceeds.
  StandInTuckboxManager::passGate();
  // No gate was armed when this pass came, so the stored callback hears nothing.
  EXPECT_EQ(callback.passes, 0);

  bridge->showParentalGate();
  // Exactly one showing request reached the framework.
  EXPECT_EQ(framework->count("showParentalGate"), 1);
  StandInTuckboxManager::passGate();
  EXPECT_EQ(callback.passes, 1);
  EXPECT_TRUE(log.contains("IOSWrapper -> got parental gate passed"));

  // A second pass of the same showing is not a new permission.
  StandInTuckboxManager::passGate();
  EXPECT_EQ(callback.passes, 1);
  // The callback stays stored: the next showing reaches it again.
  bridge->showParentalGate();
  StandInTuckboxManager::passGate();
  EXPECT_EQ(callback.passes, 2);
}

TEST_F(BridgeTest, OnlyTheGateTheBridgeAskedForPassesOrCancels) {
  CountingCallback callback;
  bridge->listenForSwipe(&callback);
  bridge->showParentalGate();
  ASSERT_TRUE(framework->shownGate);
  // Shared so that host::Value can carry it as the sender of the posts below.
  auto stranger = std::make_shared<Stranger>();
  testsupport::LogCapture log;
  // Posts from anyone but the gate shown: a pass with no sender, or another sender's, and
  // another sender's cancellation.
  host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
  center.post("ParentalGatePassed");
  center.post("ParentalGatePassed", host::Value(stranger));
  center.post("ParentalGateCancelled", host::Value(stranger));
  EXPECT_EQ(callback.passes, 0);
  EXPECT_EQ(callback.cancels, 0);
  EXPECT_TRUE(log.contains("IOSWrapper -> not from the parental gate that was asked for; ignored"));
  // The ignored posts leave the gate armed, so the real pass below still counts.
  EXPECT_TRUE(IOSWrapper_objc::sharedInstance()->isGateArmed());
  StandInTuckboxManager::passGate();
  EXPECT_EQ(callback.passes, 1);

  // The gate shown closes without a pass: the callback hears it once, and a later pass of that
  // showing serves nothing.
  bridge->showParentalGate();
  StandInTuckboxManager::cancelGate();
  // The first cancellation disarms the gate, so the second one is not counted.
  StandInTuckboxManager::cancelGate();
  EXPECT_EQ(callback.cancels, 1);
  EXPECT_FALSE(IOSWrapper_objc::sharedInstance()->isGateArmed());
  StandInTuckboxManager::passGate();
  EXPECT_EQ(callback.passes, 1);

  // No framework to show a gate: the request ends at once.
  framework.reset();
  bridge->showParentalGate();
  // With no framework the request ends at once as a cancellation, the second counted in this test.
  EXPECT_EQ(callback.cancels, 2);
  EXPECT_FALSE(IOSWrapper_objc::sharedInstance()->isGateArmed());
}

TEST_F(BridgeTest, ShowingTwiceLeavesOneObservationAndOnePass) {
  CountingCallback callback;
  bridge->listenForSwipe(&callback);
  bridge->showParentalGate();
  bridge->showParentalGate();
  // A second showing leaves one observer, not two, so the one pass is counted once.
  EXPECT_EQ(host::NotificationCenter::defaultCenter().observerCount("ParentalGatePassed"), 1u);
  StandInTuckboxManager::passGate();
  EXPECT_EQ(callback.passes, 1);
}

// The callback used is the one stored when the pass arrives: second replaced first after the gate
// was shown. After clearDelegate a pass is still logged but reaches no one.
TEST_F(BridgeTest, TheLatestListenerGetsThePassAndAClearedOneNone) {
  CountingCallback first, second;
  bridge->listenForSwipe(&first);
  bridge->showParentalGate();
  bridge->listenForSwipe(&second);
  StandInTuckboxManager::passGate();
  EXPECT_EQ(first.passes, 0);
  EXPECT_EQ(second.passes, 1);

  bridge->showParentalGate();
  bridge->clearDelegate();
  testsupport::LogCapture log;
  StandInTuckboxManager::passGate();  // only logs
  EXPECT_EQ(second.passes, 1);
  EXPECT_TRUE(log.contains("IOSWrapper -> got parental gate passed"));
}

TEST_F(BridgeTest, URLsOpenAsOneArgumentAndOnlyForWebAndMail) {
  // The URL holds a semicolon, a "$(id)" and a quote. The expected file is "1\n" and then the URL
  // exactly, so it reached the opener as one argument that no shell read.
  const std::string hostile = "https://h/?a;$(id)\"";
  bridge->openURL(canvas::CCString::create(hostile));
  EXPECT_EQ(openerArguments(), "1\n" + hostile + "\n");

  testsupport::LogCapture log;
  bridge->openURL(nullptr);
  EXPECT_TRUE(log.contains("** NULL URL **"));
  // The refused inputs cover other schemes, no URL at all, a scheme with no host, a single slash,
  // a space in the path and the empty string. Each must leave at least one log line.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "fb://profile/1", "ftp://h/x",
                              "no url at all", "https://", "http:/x", "https://h/a b", ""}) {
    SCOPED_TRACE(refused);
    log.clear();
    bridge->openURL(canvas::CCString::create(refused));
    EXPECT_FALSE(log.text().empty());
  }
  // "MailTo" is accepted, so the scheme check ignores case. The list of two URLs then shows that
  // no refused input was recorded.
  bridge->openURL(canvas::CCString::create("MailTo:someone@example.invalid"));
  EXPECT_EQ(app().openedURLs(), (std::vector<std::string>{hostile, "MailTo:someone@example.invalid"}));
}

TEST_F(BridgeTest, AnOpenerThatFailsLeavesAWarningWithItsExitStatus) {
  // xdg-open ends with status 3 when the machine has no browser.
  const std::string failing = dir.write("no-browser", "#!/bin/sh\nexit 3\n");
  chmod(failing.c_str(), 0755);
  app().setURLOpener(failing);
  testsupport::LogCapture log;
  bridge->openURL(canvas::CCString::create("https://example.invalid/page"));
  app().waitForURLOpeners();
  // The warning names the opener, the URL and exit status 3 with its meaning.
  EXPECT_TRUE(log.contains("Application: warning: " + failing +
                           " did not open https://example.invalid/page (exit status 3: no program to open it was found)"))
      << log.text();

  log.clear();
  app().setURLOpener(opener);
  bridge->openURL(canvas::CCString::create("https://example.invalid/page"));
  app().waitForURLOpeners();
  // An opener that exits normally leaves no warning.
  EXPECT_FALSE(log.contains("warning")) << log.text();
}

// Each opener is waited for on a thread of its own. With no room for one the link does not open
// (an opener nobody waits for would be left a zombie): one line says so, and the game goes on.
// An opener that cannot start leaves no waiter behind either.
TEST_F(BridgeTest, WithoutAThreadToWaitForItsOpenerALinkDoesNotOpen) {
  testsupport::LogCapture log;
  {
    // While this object lives, threads cannot start, so the opener's waiter has no thread.
    testsupport::RefusedThreads refused;
    EXPECT_FALSE(app().openURL("https://example.invalid/page"));
  }
  app().waitForURLOpeners();
  EXPECT_TRUE(app().openedURLs().empty());
  // The empty file shows the opener never ran, not just that no URL was recorded.
  EXPECT_EQ(testsupport::TempDir::read(dir.file("opened")), "");
  // Exactly two lines: one from the thread layer, one from the application.
  EXPECT_EQ(
      log.text(),
      "Threads: no thread could be started for the URL opener's reapers (Resource temporarily unavailable); "
      "links are not opened\n"
      "Application: not opening https://example.invalid/page: no thread could be started to wait for the "
      "opener\n");

  log.clear();
  // A path with no program behind it: openURL returns false and logs that it cannot start it.
  app().setURLOpener(dir.file("no-such-opener"));
  EXPECT_FALSE(app().openURL("https://example.invalid/page"));
  app().waitForURLOpeners();
  EXPECT_TRUE(log.contains("Application: cannot start " + dir.file("no-such-opener"))) << log.text();

  app().setURLOpener(opener);
  // After both failures, the working opener still opens links.
  EXPECT_TRUE(app().openURL("https://example.invalid/page"));
  EXPECT_EQ(openerArguments(), "1\nhttps://example.invalid/page\n");
}

TEST_F(BridgeTest, AppsOpenOnlyForListedSchemes) {
  // With no listed schemes every app check fails, and a null scheme fails as well.
  EXPECT_FALSE(bridge->canOpenApp(canvas::CCString::create("fb")));
  EXPECT_FALSE(bridge->canOpenApp(nullptr));
  // Without the social-network app, its page opens on the web.
  bridge->openFacebookPage();
  app().setOpenableSchemes({"FB"});
  // Listed as "FB", asked for as "fb": the match ignores case.
  EXPECT_TRUE(bridge->canOpenApp(canvas::CCString::create("fb")));
  EXPECT_FALSE(bridge->canOpenApp(canvas::CCString::create("twitter")));
  ASSERT_EQ(app().openedURLs().size(), 1u);
  EXPECT_EQ(app().openedURLs()[0].rfind("https://www.facebook.com/", 0), 0u);
}

TEST_F(BridgeTest, PromotedLinks) {
  testsupport::LogCapture log;
  // An id with no link opens nothing and logs nothing.
  bridge->openPromotedLink(0);
  EXPECT_TRUE(log.text().empty());
  EXPECT_TRUE(app().openedURLs().empty());

  // Each of the two ids logs its own line and opens one URL, in call order.
  bridge->openPromotedLink(87786687);
  EXPECT_TRUE(log.contains("going to lumbrell url"));
  bridge->openPromotedLink(324242);
  EXPECT_TRUE(log.contains("going to gorsebrook url"));
  auto opened = app().openedURLs();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0].find("ls=1&mt=8&uo=4&at=Kp7wZr"), std::string::npos);
  EXPECT_NE(opened[1].find("/a/ssgetgorsebrook.php"), std::string::npos);
}

TEST_F(BridgeTest, FrameworkValuesAndTheConfigName) {
  framework->advertMode = "slide";
  EXPECT_EQ(bridge->getAdvertMode()->text(), "slide");
  // Null while the framework has no bundle type; the value is read afresh on each call.
  EXPECT_EQ(bridge->getBundleType(), nullptr);
  framework->bundleType = "standard";
  ASSERT_NE(bridge->getBundleType(), nullptr);
  EXPECT_EQ(bridge->getBundleType()->text(), "standard");

  bridge->showBundleStore();
  EXPECT_EQ(framework->count("showBundleStore"), 1);

  // The config name comes from the Info.plist in this directory. The identifier
  // "com.quillfen.pawclinic" gives "qfpawclinic".
  host::Bundle::setMainPath(dir.path().string());
  dir.write("Info.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>CFBundleIdentifier</key><string>com.quillfen.pawclinic</string></dict></plist>\n");
  EXPECT_EQ(bridge->getConfigName()->text(), "qfpawclinic");
  // Reset, so later tests do not read this test's Info.plist.
  host::Bundle::setMainPath("");
}

TEST_F(BridgeTest, TheProgressViewIsHiddenByTheApplicationDelegate) {
  struct Delegate : host::Object {
    int hides = 0;
    std::string runtimeClassName() const override { return "BridgeTestDelegate"; }
  };
  // Registers the class under the delegate's runtime name, so the application can send
  // "hideProgressHUD" to it by name.
  host::ClassRegistrar cls("BridgeTestDelegate", [](host::RuntimeClass& c) {
    c.addMethod<Delegate>("hideProgressHUD", [](Delegate& self, const host::Arguments&) {
      ++self.hides;
      return host::Value();
    });
  });
  auto delegate = std::make_shared<Delegate>();
  app().setDelegate(host::Value(delegate));
  bridge->hideProgressHUD();
  // Cleared before the local delegate goes away, so the application keeps nothing from this test.
  app().setDelegate(host::Value());
  EXPECT_EQ(delegate->hides, 1);
}

TEST_F(BridgeTest, TheMailComposerOpensAMailWithSubjectAndBody) {
  // The subject is percent-encoded: space gives %20 and "&" gives %26. A null body gives an empty
  // "body=".
  bridge->showMailComposer("Hi & bye", nullptr);
  ASSERT_EQ(app().openedURLs().size(), 1u);
  EXPECT_EQ(app().openedURLs()[0], "mailto:?subject=Hi%20%26%20bye&body=");
}

TEST_F(BridgeTest, AMailAddressIsSentEncodedOverHttpsAndNeverLogged) {
  // Answers every request with a default response; the test checks only what was asked.
  testsupport::TestHttpServer server([](const testsupport::RecordedRequest&) { return testsupport::CannedResponse{}; });
  host::Bundle::setMainPath(dir.path().string());
  dir.write("Info.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>CFBundleIdentifier</key><string>com.quillfen.pawclinic</string>"
            "<key>QFWebSite</key><string>https://127.0.0.1:" +
                std::to_string(server.port()) + "</string></dict></plist>\n");
  // The request leaves as https; the test server speaks plain http, so the transfer steps down.
  std::mutex mutex;
  std::string requested;
  // The transfer can run on a background thread, so the URL it sees is stored under the mutex.
  host::setFetchTransfer([&](const host::FetchRequest& request) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      requested = request.url;
    }
    host::FetchRequest plain = request;
    plain.url = "http://" + request.url.substr(std::string("https://").size());
    plain.allowPlainHttp = true;
    return host::curlTransfer(plain);
  });
  testsupport::LogCapture log;
  // The address has padding spaces, an inner space, "+", "@" and a "&ADDR=" of its own.
  bridge->registerMailAddress(" jo e+x@example.invalid&ADDR=y ");
  ASSERT_TRUE(server.waitForAnswered(1));
  // Lets the background fetch finish before the transfer and the main path are restored.
  host::RunLoop::main().waitForBackground();
  host::setFetchTransfer(nullptr);
  host::Bundle::setMainPath("");

  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(requested.rfind("https://127.0.0.1:", 0), 0u);
  }
  const std::string path = server.requests().at(0).path;
  // The spaces are gone and "+", "@", "&" and "=" are encoded. The address's own "&ADDR=" stays
  // inside the one ADDR value and cannot add a parameter.
  EXPECT_EQ(path.rfind("/register_mail.php?APPID=com.quillfen.pawclinic&ADDR=joe%2Bx%40example.invalid%26ADDR%3Dy?seedVar=0.", 0), 0u)
      << path;
  EXPECT_TRUE(log.contains("FETCHING URL FOR STRING"));
  // Neither the domain nor the local part of the address reaches the log.
  EXPECT_EQ(log.text().find("example.invalid"), std::string::npos) << log.text();
  EXPECT_EQ(log.text().find("joe"), std::string::npos);
}

}  // namespace
