// Delivery of scheduled local notifications on the manual clock: watched only in the background,
// shown once when due (also when the store cannot be written), handed over on return to the
// front or at launch, none after a cancellation; and the desktop's notification service, reached
// on a private session bus the test starts, or its absence said on one line.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "RefusedThreads.h"
#include "TempDir.h"
#include "host/host.h"
#include "host/ui/DesktopNotifier.h"
#include "host/ui/LocalNotificationStore.h"

namespace {

constexpr double kDay = 86400;

class Delivery : public ::testing::Test {
 protected:
  void SetUp() override {
    host::AppHome::setRoot(dir.file("home"));
    previous = host::Clock::install(&clock);
    app->setLocalNotificationPresenter(
        [this](const host::LocalNotification& n) { shown.push_back(n.alertBody); });
    app->setLocalNotificationHandler(
        [this](const host::LocalNotification& n) { delivered.push_back(n.alertBody); });
  }
  void TearDown() override {
    app->stopDelivery();
    app->setLocalNotificationHandler(nullptr);
    app->setLocalNotificationPresenter(nullptr);
    host::Clock::install(previous);
    host::AppHome::setRoot("");
  }
  // Schedules a reminder days ahead, with the badge it sets.
  void remind(double days, const std::string& text, int badge = 0) {
    ASSERT_TRUE(app->scheduleLocalNotification({clock.nowSeconds() + days * kDay, "UTC", 0, badge, text}));
  }
  // Moves the clock and lets the run loop fire what is due.
  void pass(double seconds) {
    clock.advance(seconds);
    host::RunLoop::main().runOnce();
  }

  testsupport::TempDir dir;
  host::ManualClock clock;
  host::Clock* previous = nullptr;
  std::shared_ptr<host::Application> app = host::Application::shared();
  std::vector<std::string> shown, delivered;
};

}  // namespace

TEST_F(Delivery, InTheBackgroundADueReminderIsShownOnceAndHandedOverOnReturn) {
  remind(1, "one day");
  remind(7, "one week", 1);
  app->didEnterBackground();
  pass(kDay - 1);
  EXPECT_TRUE(shown.empty()) << "nothing before its time";
  pass(2);
  EXPECT_EQ(shown, std::vector<std::string>{"one day"});
  EXPECT_TRUE(delivered.empty()) << "the application hears of it when it is back";
  EXPECT_EQ(app->scheduledLocalNotifications().size(), 1u) << "a shown reminder leaves the schedule";
  pass(kDay);
  EXPECT_EQ(shown.size(), 1u) << "shown once";

  pass(6 * kDay);
  EXPECT_EQ(shown, (std::vector<std::string>{"one day", "one week"}));
  EXPECT_EQ(app->applicationIconBadgeNumber(), 1) << "the reminder's badge is the icon's";
  app->willEnterForeground();
  EXPECT_EQ(delivered, (std::vector<std::string>{"one day", "one week"}));
  app->willEnterForeground();
  EXPECT_EQ(delivered.size(), 2u) << "each is handed over once";
}

TEST_F(Delivery, NothingIsDeliveredAtTheFrontOrAfterTheScheduleIsCancelled) {
  remind(1, "one day");
  pass(2 * kDay);
  EXPECT_TRUE(shown.empty()) << "the front is not watched";

  app->didEnterBackground();  // overdue: shown at once
  EXPECT_EQ(shown, std::vector<std::string>{"one day"});
  app->willEnterForeground();
  EXPECT_EQ(delivered, std::vector<std::string>{"one day"});

  // Scheduled on the way out, cancelled on the way back in: nothing later.
  remind(1, "again");
  app->didEnterBackground();
  app->willEnterForeground();
  ASSERT_TRUE(app->cancelAllLocalNotifications());
  pass(2 * kDay);
  app->didEnterBackground();
  pass(2 * kDay);
  app->willEnterForeground();
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(delivered.size(), 1u);
}

namespace {

// A full disk for one scope: no file of this process may grow past one byte (the limit binds root
// too), so every save fails while reading goes on.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead
    rlimit limit = saved_;
    limit.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_ {};
  sighandler_t previous_ = SIG_DFL;
};

}  // namespace

TEST_F(Delivery, AReminderShownIsNotShownAgainWhenTheStoreCannotBeWritten) {
  remind(1, "one day");
  remind(2, "two days");
  {
    FullDisk full;
    app->didEnterBackground();
    pass(kDay + 1);
    for (int i = 0; i < 5; ++i) pass(0);
    EXPECT_EQ(shown, std::vector<std::string>{"one day"});
    pass(kDay);
    EXPECT_EQ(shown, (std::vector<std::string>{"one day", "two days"}));
    app->willEnterForeground();
    EXPECT_EQ(delivered, (std::vector<std::string>{"one day", "two days"}));
    EXPECT_TRUE(app->scheduledLocalNotifications().empty());
  }
  // The next save that works writes what the application holds.
  ASSERT_TRUE(app->setApplicationIconBadgeNumber(0));
  EXPECT_TRUE(host::LocalNotificationStore::read(host::Application::storePath()).scheduled.empty());
}

TEST_F(Delivery, AtLaunchTheLatestReminderThatCameDueIsHandedOver) {
  EXPECT_FALSE(app->deliverDueAtLaunch());
  remind(1, "one day");
  remind(7, "one week");
  remind(21, "three weeks");
  EXPECT_FALSE(app->deliverDueAtLaunch());
  clock.advance(8 * kDay);
  testsupport::LogCapture log;
  EXPECT_TRUE(app->deliverDueAtLaunch());
  EXPECT_EQ(delivered, std::vector<std::string>{"one week"});
  EXPECT_TRUE(shown.empty()) << "the program was not running to show them";
  EXPECT_TRUE(log.contains("one week"));
  ASSERT_EQ(app->scheduledLocalNotifications().size(), 1u);
  EXPECT_EQ(app->scheduledLocalNotifications()[0].alertBody, "three weeks");
}

TEST_F(Delivery, AReminderTextFromTheStoreIsLoggedOnOneLineWithoutTerminalControls) {
  // A store written by hand (or by another program): the text would forge a log line, retitle the
  // terminal and fill it.
  const std::string text = "come back\nApplication: forged line\x1b]0;owned\x07" + std::string(100000, 'x');
  dir.write("home/Library/LocalNotifications.json",
            nlohmann::json{{"scheduledLocalNotifications",
                            {{{"fireDate", clock.nowSeconds() - 60}, {"alertBody", text}}}}}
                .dump());
  testsupport::LogCapture log;
  app->didEnterBackground();
  EXPECT_EQ(shown, std::vector<std::string>{text}) << "the reminder itself is shown as it is";
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u) << log.text();
  EXPECT_EQ(lines[0].rfind("Application: local notification due: come back\\nApplication: forged "
                           "line\\x1b]0;owned\\x07xxx",
                           0),
            0u)
      << lines[0];
  EXPECT_LT(lines[0].size(), 700u);
  EXPECT_NE(lines[0].find("... (" + std::to_string(text.size()) + " bytes in all)"), std::string::npos)
      << lines[0];
  app->willEnterForeground();
  EXPECT_EQ(delivered, std::vector<std::string>{text});
}

namespace {

// Unless the mode is Off, a private session bus (dbus-daemon) and, unless it is None, a notification service
// on it, on a thread of its own, that records the summary and body of each notification. In Hold mode it
// answers no notification until release().
class NotificationService {
 public:
  enum Mode { Off, None, Answer, Hold, Refuse };

  NotificationService(const std::string& socket, Mode mode) : mode_(mode) {
    if (mode == Off) return;
    // The daemon writes its address on a pipe once it listens.
    int out[2];
    if (pipe(out) != 0) return;
    std::string addressOption = "--address=unix:path=" + socket;
    const char* argv[] = {"dbus-daemon",       "--session",           "--nofork", "--nopidfile",
                          "--print-address=3", addressOption.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Closed first: the read end may itself be descriptor 3.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_adddup2(&actions, out[1], 3);
    if (posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
      daemon_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buffer[512];
    ssize_t n;
    while (daemon_ && address_.find('\n') == std::string::npos &&
           (n = read(out[0], buffer, sizeof buffer)) > 0)
      address_.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    if (auto end = address_.find('\n'); end != std::string::npos) address_.resize(end);
    if (mode_ != None && daemon_ && !address_.empty()) thread_ = std::thread([this] { serve(); });
  }
  ~NotificationService() {
    release();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      if (context_) g_main_context_wakeup(context_);
    }
    if (thread_.joinable()) thread_.join();
    if (daemon_) {
      kill(daemon_, SIGTERM);
      waitpid(daemon_, nullptr, 0);
    }
  }
  const std::string& address() const { return address_; }
  // Blocks until the bus is up and the service (if any) owns its name on it, or could not.
  bool ready() {
    if (address_.empty()) return false;
    if (mode_ == None) return true;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return owned_ || failed_; });
    return owned_;
  }
  // Blocks until count notifications have arrived (answered or held).
  void waitForCalls(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return shown_.size() >= count; });
  }
  std::vector<std::string> shown() {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
  }
  // Answers the held notifications.
  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = Answer;
    for (GDBusMethodInvocation* invocation : held_)
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
    held_.clear();
  }

 private:
  static void call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                   GVariant* params, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<NotificationService*>(data);
    const std::string name = method;
    if (name == "Notify") {
      const char *summary = nullptr, *body = nullptr;
      g_variant_get_child(params, 3, "&s", &summary);
      g_variant_get_child(params, 4, "&s", &body);
      std::lock_guard<std::mutex> lock(self->mutex_);
      self->shown_.push_back(std::string(summary) + ": " + body);
      self->changed_.notify_all();
      if (self->mode_ == Hold) {
        self->held_.push_back(invocation);
      } else if (self->mode_ == Refuse) {
        // A refusal whose text would forge log lines and drive the terminal, 100,000 characters long.
        const std::string message = "refused\nDesktopNotifier: forged\x1b[2J" + std::string(100000, 'e');
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.Notifications.Error.Refused",
                                                   message.c_str());
      } else
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
    } else if (name == "GetServerInformation") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "test", "1", "1.2"));
    } else if (name == "GetCapabilities") {
      const char* caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else {
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  void settle(bool owned) {
    std::lock_guard<std::mutex> lock(mutex_);
    (owned ? owned_ : failed_) = true;
    changed_.notify_all();
  }

  void serve() {
    static const char kInterface[] =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
        "<arg type='u' direction='out'/></method>"
        "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
        "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
        "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "</interface></node>";
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      context_ = context;
    }
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable vtable = {&NotificationService::call, nullptr, nullptr, {}};
    bool owned = false;
    if (connection && info &&
        g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", info->interfaces[0],
                                          &vtable, this, nullptr, nullptr) > 0) {
      GVariant* reply = g_dbus_connection_call_sync(
          connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"),
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (reply) {
        g_variant_unref(reply);
        owned = true;
      }
    }
    settle(owned);
    // Serves until the destructor wakes the loop with stop_ set.
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) break;
      }
      g_main_context_iteration(context, TRUE);
    }
    if (info) g_dbus_node_info_unref(info);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      context_ = nullptr;
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  Mode mode_;
  std::string address_;
  pid_t daemon_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  GMainContext* context_ = nullptr;
  bool stop_ = false, owned_ = false, failed_ = false;
  std::vector<std::string> shown_;
  std::vector<GDBusMethodInvocation*> held_;
};

// Points the process's session bus at address while it lives.
class SessionBus {
 public:
  explicit SessionBus(const std::string& address) {
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = old;
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }
  ~SessionBus() {
    if (saved_.empty())
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
      setenv("DBUS_SESSION_BUS_ADDRESS", saved_.c_str(), 1);
  }

 private:
  std::string saved_;
};

// True when dbus-daemon is on the PATH.
bool haveDbusDaemon() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (std::size_t begin = 0; begin <= dirs.size();) {
    std::size_t end = dirs.find(':', begin);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(begin, end - begin) + "/dbus-daemon").c_str(), X_OK) == 0) return true;
    begin = end + 1;
  }
  return false;
}

// Runs a case in a child process of its own (the session bus connection and the notifier's one
// failure line belong to the process); the case answers "" or what went wrong. The child starts
// the test program afresh rather than as a fork: the parent may have threads already (the thread
// sanitizer's own, for one), and the child starts the notifier's.
void inOwnProcess(const std::function<std::string()>& body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::string failure = body();
        if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
        std::exit(failure.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// "" when the log holds exactly the lines expected (a prefix each).
std::string logHolds(const testsupport::LogCapture& log, const std::vector<std::string>& expected) {
  std::vector<std::string> lines = log.lines();
  bool same = lines.size() == expected.size();
  for (std::size_t i = 0; same && i < lines.size(); ++i) same = lines[i].rfind(expected[i], 0) == 0;
  return same ? "" : "unexpected log: " + log.text();
}

class DesktopNotifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed";
  }
};

}  // namespace

TEST_F(DesktopNotifierTest, AReminderReachesTheDesktopsNotificationService) {
  inOwnProcess([] {
    testsupport::TempDir dir;
    NotificationService service(dir.file("bus"), NotificationService::Answer);
    if (!service.ready()) return std::string("no private session bus with a service");
    SessionBus bus(service.address());
    testsupport::LogCapture log;
    host::DesktopNotifier::show("Pawclinic", "A puppy is sick come quick!");
    host::DesktopNotifier::waitUntilIdle();
    if (service.shown() != std::vector<std::string>{"Pawclinic: A puppy is sick come quick!"})
      return std::string("the service was not shown the reminder");
    return logHolds(log, {});
  });
}

TEST_F(DesktopNotifierTest, AServiceThatDoesNotAnswerHoldsNothingUp) {
  inOwnProcess([] {
    testsupport::TempDir dir;
    NotificationService service(dir.file("bus"), NotificationService::Hold);
    if (!service.ready()) return std::string("no private session bus with a service");
    SessionBus bus(service.address());
    testsupport::LogCapture log;
    // show returns while the service sits on the call: were it waiting for the answer, the
    // answer would come only after the library's own time-out, and with a failure line.
    host::DesktopNotifier::show("Pawclinic", "held");
    service.waitForCalls(1);
    service.release();
    host::DesktopNotifier::waitUntilIdle();
    return logHolds(log, {});
  });
}

TEST_F(DesktopNotifierTest, AServicesErrorTextIsLoggedEscapedAndCut) {
  inOwnProcess([] {
    testsupport::TempDir dir;
    NotificationService service(dir.file("bus"), NotificationService::Refuse);
    if (!service.ready()) return std::string("no private session bus with a service");
    SessionBus bus(service.address());
    testsupport::LogCapture log;
    host::DesktopNotifier::show("Pawclinic", "refused");
    host::DesktopNotifier::waitUntilIdle();
    const std::vector<std::string> lines = log.lines();
    if (lines.size() != 1) return "not one line: " + log.text().substr(0, 2000);
    const std::string& line = lines[0];
    if (line.size() > 800 || line.find('\x1b') != std::string::npos ||
        line.find("refused\\nDesktopNotifier: forged\\x1b[2Jeee") == std::string::npos ||
        line.find(" bytes in all)); reminders are not shown") == std::string::npos)
      return "the error was not escaped and cut: " + line.substr(0, 2000);
    return std::string();
  });
}

// With no bus at all, or a bus where no notification service runs: one line, however many are
// shown.
TEST_F(DesktopNotifierTest, WithNoServiceOneLineSaysSo) {
  for (bool withBus : {false, true}) {
    SCOPED_TRACE(withBus ? "a bus with no service" : "no bus");
    inOwnProcess([withBus] {
      testsupport::TempDir dir;
      NotificationService service(dir.file("bus"),
                                  withBus ? NotificationService::None : NotificationService::Off);
      if (withBus && !service.ready()) return std::string("no private session bus");
      SessionBus bus(withBus ? service.address() : "unix:path=" + dir.file("no-bus"));
      testsupport::LogCapture log;
      host::DesktopNotifier::show("Pawclinic", "first");
      host::DesktopNotifier::show("Pawclinic", "second");
      host::DesktopNotifier::waitUntilIdle();
      return logHolds(log, {"DesktopNotifier: no desktop notification service answers"});
    });
  }
}

// With no room for the notifier's thread, show returns at once and the reminder is not shown
// (the game still gets it on return): one line says so, and the next reminder tries again.
TEST_F(DesktopNotifierTest, WithoutAThreadRemindersAreNotShownAndOneLineSaysSo) {
  inOwnProcess([] {
    testsupport::TempDir dir;
    NotificationService service(dir.file("bus"), NotificationService::Answer);
    if (!service.ready()) return std::string("no private session bus with a service");
    SessionBus bus(service.address());
    testsupport::LogCapture log;
    {
      testsupport::RefusedThreads refused;
      host::DesktopNotifier::show("Pawclinic", "first");
      host::DesktopNotifier::show("Pawclinic", "second");
      host::DesktopNotifier::waitUntilIdle();
    }
    if (!service.shown().empty()) return std::string("shown without a thread");
    host::DesktopNotifier::show("Pawclinic", "third");
    host::DesktopNotifier::waitUntilIdle();
    if (service.shown() != std::vector<std::string>{"Pawclinic: third"})
      return std::string("the next reminder was not shown once a thread could start");
    return logHolds(log,
                    {"Threads: no thread could be started for the desktop notifier (Resource temporarily "
                     "unavailable); reminders are not shown on the desktop"});
  });
}
