// The platform notification centre: delivery by name, selector observers held weakly, removal.
#include <gtest/gtest.h>

#include "host/host.h"

namespace {

class Listener : public host::Object {
 public:
  std::string runtimeClassName() const override { return "TestListener"; }
  std::vector<std::string> heard;
};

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
  center.addObserver(listener, "noteArrived:", "Ping");
  int calls = 0;
  host::Value seenObject;
  int owner = 0;
  center.addObserver(&owner, "Ping", [&](const host::Notification& n) {
    ++calls;
    seenObject = n.object;
  });
  center.addObserver(&owner, "Pong", [&](const host::Notification&) { calls += 100; });

  center.post("Ping", host::Value("sender"));
  center.post("Other");
  EXPECT_EQ(listener->heard, std::vector<std::string>{"Ping"});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seenObject, host::Value("sender"));

  center.removeObserver(&owner, "Ping");
  center.post("Ping");
  center.post("Pong");
  EXPECT_EQ(calls, 101);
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
  listener.reset();
  EXPECT_TRUE(weak.expired());  // the centre does not retain its observers
  EXPECT_EQ(center.observerCount("Ping"), 0u);
  center.post("Ping");  // nothing to deliver, nothing crashes
}

TEST(NotificationCenter, ObserversMayChangeRegistrationsWhileCalled) {
  host::NotificationCenter center;
  int owner = 0;
  int calls = 0;
  center.addObserver(&owner, "Once", [&](const host::Notification&) {
    ++calls;
    center.removeObserver(&owner);
    center.addObserver(&calls, "Later", [&](const host::Notification&) { calls += 10; });
  });
  center.post("Once");
  center.post("Once");
  center.post("Later");
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(&host::NotificationCenter::defaultCenter(), &host::NotificationCenter::defaultCenter());
}
