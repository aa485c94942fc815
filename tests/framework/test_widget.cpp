// The floating widget and the title-scene hooks: installing it hidden, sliding it in with the
// title scene, placing it at the catalogue's height on each status update, its icon from the
// bundle or a download, the launch title, the registered-apps count and the press that opens the
// side menu.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "WidgetFixture.h"
#include "framework/FrameworkNotifications.h"
#include "framework/SharedKeychainStore.h"
#include "framework/SideMenuViewController.h"
#include "framework/TuckboxWidgetViewController.h"

namespace {

class Widget : public WidgetTest {
 protected:
  // Reads the shared manager's widgetView, so it is null until "addWidget" has been sent.
  std::shared_ptr<host::View> widget() { return TuckboxManager::shared()->widgetView; }
  // Scans only the root's direct children and returns the first that casts to
  // TuckboxWidgetViewController, or null when none does.
  std::shared_ptr<TuckboxWidgetViewController> controller() {
    for (auto& child : root->children())
      if (auto w = std::dynamic_pointer_cast<TuckboxWidgetViewController>(child)) return w;
    return nullptr;
  }
  // Expected widget centres are fractions of this height; for example, a location of 0.25 on a
  // window 480 high puts the centre at y 120.
  float height() const { return window->bounds().size.height; }
};

}  // namespace

TEST_F(Widget, AddedHiddenOverTheRootsFirstChildAtTheCataloguesHeight) {
  bundleIcon();
  enableWidget("0.25");
  // The root holds a child controller: the widget goes onto its view.
  auto child = std::make_shared<host::ViewController>();
  // Standard containment order: add the child, put its view in the hierarchy, then announce the
  // move, so the widget finds a settled child view to sit on.
  root->addChild(child);
  root->view()->addSubview(child->view());
  child->didMoveToParent(root.get());

  host::sendMessage(manager(), "addWidget");
  ASSERT_TRUE(widget());
  EXPECT_EQ(widget()->tag(), 1111);
  EXPECT_EQ(widget()->superview(), child->view().get());
  EXPECT_TRUE(widget()->isHidden());
  // The 0.25 comes from enableWidget("0.25"), and getWidgetYLocation below returns the same stored
  // fraction.
  EXPECT_FLOAT_EQ(widget()->center().y, height() * 0.25f);
  EXPECT_FLOAT_EQ(widget()->frame().minX(), 0);
  auto controllers = child->children();
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<TuckboxWidgetViewController>(controllers[0]));
  EXPECT_EQ(host::sendMessage(manager(), "getWidgetYLocation"), host::Value(0.25));
}

TEST_F(Widget, TheTitleSceneSlidesItInAndLeavingHidesIt) {
  bundleIcon();
  enableWidget();
  host::sendMessage(manager(), "addWidget");
  PostCounter status(WidgetStatusUpdatedNotification());
  // Entering the title scene posts exactly one status update, which is what shows the widget.
  host::sendMessage(manager(), "didEnterIntroScene");
  EXPECT_EQ(status.count, 1);
  EXPECT_TRUE(introSceneIsShowing);
  ASSERT_FALSE(widget()->isHidden());
  float width = widget()->frame().size.width;
  EXPECT_TRUE(widget()->transform().isIdentity());
  // The model transform is already identity while the presentation starts one widget width to the
  // left, so the slide is an animation toward identity.
  EXPECT_NEAR(widget()->presentationTransform().tx, -width, 0.01f) << "starts just off the left edge";
  // Two steps of 0.15 s: halfway, tx lies between -width and 0; after 0.3 s, the slide has ended.
  tick(0.15);
  EXPECT_GT(widget()->presentationTransform().tx, -width);
  EXPECT_LT(widget()->presentationTransform().tx, 0);
  tick(0.15);
  EXPECT_TRUE(widget()->presentationTransform().isIdentity());

  testsupport::LogCapture log;
  host::sendMessage(manager(), "didExitIntroScene");
  EXPECT_FALSE(introSceneIsShowing);
  EXPECT_TRUE(widget()->isHidden());
  // Leaving stores the popup flag as false rather than leaving it unset, so the key exists but
  // reads false.
  EXPECT_FALSE(host::UserDefaults::standard().boolForKey("shownLadlewickPopupOnPlayPress"));
  EXPECT_TRUE(host::UserDefaults::standard().hasKey("shownLadlewickPopupOnPlayPress"));
  // Off the title scene a status update changes nothing.
  log.clear();
  widget()->setHidden(false);
  // With introSceneIsShowing false, the update only logs "widgetVisible false" and leaves the
  // hand-unhidden widget as it is.
  host::NotificationCenter::defaultCenter().post(WidgetStatusUpdatedNotification());
  EXPECT_TRUE(log.contains("widgetVisible false"));
  EXPECT_FALSE(widget()->isHidden());
}

TEST_F(Widget, SwitchedOffOrUnsetItStaysHiddenButTheStatusIsPosted) {
  bundleIcon();
  // An empty value means the enable key is absent: it is not written to the remote values, and the
  // cached config is reset below.
  for (const char* value : {"false", ""}) {
    SCOPED_TRACE(value);
    std::map<std::string, std::string> values = {{"qfwidget_launch_app", "mudwhistle"}};
    if (*value) values["qfwidget_is_enabled"] = value;
    setRemote(values);
    if (!*value) RemoteConfigManager::shared()->configQFWidgetIsEnabled.reset();
    host::sendMessage(manager(), "addWidget");
    PostCounter status(WidgetStatusUpdatedNotification());
    testsupport::LogCapture log;
    host::sendMessage(manager(), "didEnterIntroScene");
    EXPECT_EQ(status.count, 1);
    EXPECT_TRUE(widget()->isHidden());
    EXPECT_TRUE(log.contains("widgetVisible false"));
    // Each round leaves the title scene, so the next one starts off it.
    host::sendMessage(manager(), "didExitIntroScene");
  }
}

TEST_F(Widget, EachStatusUpdatePlacesItAndFadesItIn) {
  bundleIcon();
  struct Case {
    std::string location;  // "" for no record of this app
    float fraction;
  } cases[] = {{"0.25", 0.25f}, {"0.8", 0.8f}, {"0", 0.5f}, {"-1", 0.5f}, {"", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    enableWidget(c.location);
    host::sendMessage(manager(), "addWidget");
    auto w = controller();
    ASSERT_TRUE(w);
    // Both alphas are zeroed, so the fade-in can be seen from zero.
    w->widgetView->setAlpha(0);
    w->widgetIcon->setAlpha(0);
    // The flag is set directly, without didEnterIntroScene, so only the status notification drives
    // the placement.
    introSceneIsShowing = true;
    testsupport::LogCapture log;
    host::NotificationCenter::defaultCenter().post(WidgetStatusUpdatedNotification());
    EXPECT_TRUE(log.contains("updateWidgetStatus"));
    EXPECT_TRUE(log.contains("widgetVisible true"));
    EXPECT_FALSE(widget()->isHidden());
    EXPECT_FLOAT_EQ(widget()->center().y, height() * c.fraction);
    EXPECT_FLOAT_EQ(widget()->center().x, widget()->frame().size.width / 2);
    // At 0.25 s the alpha is partway up; at 0.5 s it is fully 1.
    tick(0.25);
    EXPECT_GT(widget()->presentationAlpha(), 0.0f);
    EXPECT_LT(widget()->presentationAlpha(), 1.0f);
    tick(0.25);
    EXPECT_FLOAT_EQ(widget()->presentationAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(w->widgetIcon->presentationAlpha(), 1.0f);
    // Asking for the height hides the widget again.
    host::sendMessage(manager(), "getWidgetYLocation");
    EXPECT_TRUE(widget()->isHidden());
    introSceneIsShowing = false;
  }
}

TEST_F(Widget, ACountdownLabelAndAPressThatOnlyOpensTheMenu) {
  bundleIcon();
  enableWidget();
  // The string is set before addWidget, so the label takes it when the controller is built.
  TuckboxManager::shared()->widgetSecondsRemainingString = "1:02:03";
  host::sendMessage(manager(), "addWidget");
  auto w = controller();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->timerLabel->text(), "1:02:03");
  EXPECT_EQ(w->iconString, "icon_mudwhistle.png");
  ASSERT_TRUE(w->widgetIcon->image());
  TuckboxManager::shared()->widgetSecondsRemainingString = "Launched!";
  // The timer notification makes the label read the manager's string again.
  host::NotificationCenter::defaultCenter().post(WidgetTimerUpdatedNotification());
  EXPECT_EQ(w->timerLabel->text(), "Launched!");

  testsupport::LogCapture log;
  press("widgetButton");
  EXPECT_TRUE(log.contains("TuckboxWidgetViewController - widgetPressed"));
  // The side menu's appear event is logged before widgetPressed.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"SideMenuViewControllerWillAppear", "widgetPressed"}));
  auto navigation = presentedBy<host::NavigationController>(root);
  ASSERT_TRUE(navigation) << "the side menu, straight from the root, with no gate";
  EXPECT_TRUE(std::dynamic_pointer_cast<SideMenuViewController>(navigation->topViewController()));
  settle();
  // The widget is a child of the root, never presented: closing it only logs.
  log.clear();
  // The message goes straight to the controller; with nothing presented by it, it only logs, and
  // the side menu stays up.
  host::sendMessage(host::Value(w), "closeButtonPressed");
  EXPECT_TRUE(log.contains("has nothing to dismiss"));
  EXPECT_TRUE(presentedBy<host::NavigationController>(root));
}

TEST_F(Widget, WithoutAnIconItStaysHiddenUntilTheDownloadArrives) {
  // Every request gets the same 40x40 solid green PNG, whatever its path.
  testsupport::TestHttpServer server([this](const testsupport::RecordedRequest&) {
    testsupport::CannedResponse answer;
    answer.body = solidPng(40, 40, {30, 200, 90, 255});
    return answer;
  });
  ASSERT_TRUE(server.started());
  routeTo(server);
  enableWidget("0.25");
  host::sendMessage(manager(), "addWidget");
  auto w = controller();
  ASSERT_TRUE(w);
  EXPECT_TRUE(widget()->isHidden());
  EXPECT_FALSE(w->widgetIcon->image());
  introSceneIsShowing = true;
  host::NotificationCenter::defaultCenter().post(WidgetStatusUpdatedNotification());
  // A status update on the title scene still leaves the widget hidden while its icon is missing.
  EXPECT_TRUE(widget()->isHidden()) << "no icon yet";

  deliver();  // the download ends, is saved and announced; the widget takes the icon
  ASSERT_EQ(server.requests().size(), 1u);
  // The icon is fetched once, by the name iconString holds, under /tuckbox/.
  EXPECT_EQ(server.requests()[0].path, "/tuckbox/icon_mudwhistle.png");
  ASSERT_TRUE(w->widgetIcon->image());
  EXPECT_FALSE(widget()->isHidden());
  EXPECT_FLOAT_EQ(widget()->center().y, height() * 0.25f);
  // On arrival, the widget is placed at the stored fraction and starts a 0.5 s fade from near
  // zero.
  EXPECT_LT(widget()->presentationAlpha(), 0.05f) << "fades in from nothing";
  tick(0.5);
  EXPECT_FLOAT_EQ(widget()->presentationAlpha(), 1.0f);
}

TEST_F(Widget, TheLaunchTitleIsTheFirstRecordContainingTheText) {
  setRemote({{"tuckbox_apps", "[" + record("com.hollyvet.mudwhistle", "Mud Whistle", "0") + "," +
                                  record("com.hollyvet.mudwhistle2", "Mud Whistle 2", "0") + "]"}});
  auto title = [&](const char* text) {
    return host::sendMessage(manager(), "getLaunchNameForAppWithBundleIdSubstring:", {host::Value(text)});
  };
  EXPECT_EQ(title("mudwhistle"), host::Value("Mud Whistle"));
  EXPECT_EQ(title("mudwhistle2"), host::Value("Mud Whistle 2"));
  // Matching is case-sensitive: "Mudwhistle" finds neither record.
  EXPECT_EQ(title("Mudwhistle"), host::Value(""));
  EXPECT_EQ(title(""), host::Value(""));
  // An unparseable app list yields no title, and a location of -1.
  setRemote({{"tuckbox_apps", "not json"}});
  EXPECT_EQ(title("mudwhistle"), host::Value(""));
  EXPECT_EQ(host::sendMessage(manager(), "getWidgetYLocation"), host::Value(-1.0));
}

TEST_F(Widget, LeavingTheTitleCountsTheAppOnceNotificationsAreAllowed) {
  // The keychain goes to a file in the test folder; the empty path at the end undoes this.
  host::Keychain::shared().setFilePath(dir.file("family/keychain.json"));
  auto count = [] { return SharedKeychainStore::objectForKey("kNumberOfAppsRegistered_Prod"); };
  host::sendMessage(manager(), "didExitIntroScene");
  deliver();
  // Without allowed notifications, leaving the title stores no count.
  EXPECT_TRUE(count().isNil()) << "notifications not allowed: no count";

  host::Application::shared()->registerUserNotificationSettings(host::Application::Alert);
  host::sendMessage(manager(), "didExitIntroScene");
  // The background check finishes, but the count is only queued on the main run loop until runOnce
  // drains it.
  host::RunLoop::main().waitForBackground();
  EXPECT_TRUE(count().isNil()) << "the answer only queues the count on the main run loop";
  host::RunLoop::main().runOnce();
  EXPECT_EQ(count(), host::Value(1));
  host::sendMessage(manager(), "didExitIntroScene");
  deliver();
  // A second exit after the count is stored leaves it at 1.
  EXPECT_EQ(count(), host::Value(1)) << "each app counts itself once";
  host::Application::shared()->registerUserNotificationSettings(0);
  host::Keychain::shared().setFilePath("");
}
