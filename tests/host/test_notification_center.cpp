// The platform notification centre: delivery by name, selector observers held weakly, removal.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/host.h"

namespace {

// Records the name of each notification the runtime delivers to it through the selector
// "noteArrived:".
class Listener : public host::Object {
 public:
  std::string runtimeClassName() const override { return "TestListener"; }
  std::vector<std::string> heard;
};

// Registered at static initialisation so the selector resolves by name before any test runs. The
// handler reads the name from the "name" entry of its first argument.
host::ClassRegistrar listenerClass("TestListener", [](host::RuntimeClass& cls) {
  cls.addMethod<Listener>("noteArrived:", [](Listener& self, const host::Arguments& args) {
    self.heard.push_back(args[0]["name"].text());
    return host::Value();
  });
});

}  // namespace

TEST(NotificationCenter, DeliversByNameToSelectorAndFunctionObservers) {
  host::NotificationCenter center;
  auto listener = std::make_shared<Listener>();
  // A selector observer: for each "Ping" the centre sends "noteArrived:" to the listener.
  center.addObserver(listener, "noteArrived:", "Ping");
  int calls = 0;
  host::Value seenObject;
  int owner = 0;
  // Function observers are keyed by an owner address. The address of a local int serves only as
  // the key that later removal uses.
  center.addObserver(&owner, "Ping", [&](const host::Notification& n) {
    ++calls;
    seenObject = n.object;
  });
  center.addObserver(&owner, "Pong", [&](const host::Notification&) { calls += 100; });

  center.post("Ping", host::Value("sender"));
  // Posting a name nobody observes delivers nothing and changes no counts.
  center.post("Other");
  EXPECT_EQ(listener->heard, std::vector<std::string>{"Ping"});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seenObject, host::Value("sender"));

  // Removing with a name drops only that owner's "Ping" registration. "Pong" still adds 100, so
  // calls goes from 1 to 101.
  center.removeObserver(&owner, "Ping");
  center.post("Ping");
  center.post("Pong");
  EXPECT_EQ(calls, 101);
  // Without a name, every registration of the owner goes. The listener heard the second "Ping"
  // before its own removal, hence a size of 2.
  center.removeObserver(&owner);
  center.removeObserver(listener.get());
  center.post("Ping");
  center.post("Pong");
  EXPECT_EQ(calls, 101);
  EXPECT_EQ(listener->heard.size(), 2u);
}

TEST(NotificationCenter, RegistrationDoesNotOutliveItsTarget) {
  host::NotificationCenter center;
  auto listener = std::make_shared<Listener>();
  std::weak_ptr<Listener> weak = listener;
  center.addObserver(listener, "noteArrived:", "Ping");
  EXPECT_EQ(center.observerCount("Ping"), 1u);
  // Releasing the only shared_ptr expires the listener, and observerCount stops counting it: the
  // registration ends with its target.
  listener.reset();
  EXPECT_TRUE(weak.expired());  // the centre does not retain its observers
  EXPECT_EQ(center.observerCount("Ping"), 0u);
  center.post("Ping");  // nothing to deliver, nothing crashes
}

TEST(NotificationCenter, ObserversMayChangeRegistrationsWhileCalled) {
  host::NotificationCenter center;
  int owner = 0;
  int calls = 0;
  // During its own call the observer removes itself and registers another. The second "Once"
  // therefore finds nobody, and the "Later" observer runs on the next post, so calls = 1 + 10.
  center.addObserver(&owner, "Once", [&](const host::Notification&) {
    ++calls;
    center.removeObserver(&owner);
    center.addObserver(&calls, "Later", [&](const host::Notification&) { calls += 10; });
  });
  center.post("Once");
  center.post("Once");
  center.post("Later");
  EXPECT_EQ(calls, 11);
}

TEST(NotificationCenter, TheDefaultCentreIsOneForEveryThread) {
  // What a worker posts on the default centre reaches an observer the main thread added to it,
  // on the main thread.
  host::NotificationCenter& centre = host::NotificationCenter::defaultCenter();
  int owner = 0, calls = 0;
  std::thread::id ranOn;
  centre.addObserver(&owner, "DefaultCentrePing", [&](const host::Notification&) {
    ++calls;
    ranOn = std::this_thread::get_id();
  });
  // The post comes from a worker thread. The observer runs only when the main run loop is turned,
  // and on the main thread.
  std::thread([] { host::NotificationCenter::defaultCenter().post("DefaultCentrePing"); }).join();
  // Turn the loop until a pass runs nothing, so every queued delivery has happened.
  while (host::RunLoop::main().runOnce() > 0) {
  }
  centre.removeObserver(&owner);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(NotificationCenter, PostsFromOtherThreadsReachOnlyCurrentObserversOnTheMainThread) {
  host::NotificationCenter center;
  std::mutex m;
  std::condition_variable cv;
  bool firstInFlight = false, posted = false, removed = false;
  std::thread::id firstRanOn;
  int first = 0, second = 0;
  int secondCalls = 0;
  center.addObserver(&first, "Ping", [&](const host::Notification&) {
    std::unique_lock<std::mutex> lock(m);
    firstRanOn = std::this_thread::get_id();
    firstInFlight = true;
    cv.notify_all();
    cv.wait(lock, [&] { return removed; });
  });
  center.addObserver(&second, "Ping", [&](const host::Notification&) { ++secondCalls; });

  std::thread poster([&] {
    center.post("Ping");
    std::lock_guard<std::mutex> lock(m);
    posted = true;
    cv.notify_all();
  });
  {
    // While a post from the worker is in flight (or queued), the second observer goes away.
    std::unique_lock<std::mutex> lock(m);
    // The wait accepts either the observer running or the post returning. This lets the test hold
    // whether the centre delivers at once or queues the delivery for the main thread.
    cv.wait(lock, [&] { return firstInFlight || posted; });
  }
  center.removeObserver(&second);
  {
    std::lock_guard<std::mutex> lock(m);
    removed = true;
    cv.notify_all();
  }
  poster.join();
  while (host::RunLoop::main().runOnce() > 0) {
  }
  EXPECT_TRUE(firstInFlight);
  EXPECT_EQ(firstRanOn, std::this_thread::get_id());
  // Only observers still registered when a queued delivery runs are called, so removing the second
  // after the post still keeps it from running.
  EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationCenter, ObserverRemovedByAnEarlierOneIsNotCalled) {
  host::NotificationCenter center;
  int first = 0, second = 0;
  int secondCalls = 0;
  // Within one post, an earlier observer that removes a later one prevents the later one's call.
  center.addObserver(&first, "Ping", [&](const host::Notification&) { center.removeObserver(&second); });
  center.addObserver(&second, "Ping", [&](const host::Notification&) { ++secondCalls; });
  center.post("Ping");
  EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationCenter, QueuedPostOfACentreThatIsGoneDeliversNothing) {
  int calls = 0;
  {
    host::NotificationCenter center;
    center.addObserver(&calls, "Ping", [&](const host::Notification&) { ++calls; });
    // The worker's post queues a delivery on the main loop. The centre is destroyed before the
    // loop turns, and the queued delivery then calls nothing.
    std::thread([&] { center.post("Ping"); }).join();
  }
  while (host::RunLoop::main().runOnce() > 0) {
  }
  EXPECT_EQ(calls, 0);
}
