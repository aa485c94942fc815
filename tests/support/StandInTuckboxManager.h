// A stand-in for the framework's service manager in tests that do not load the framework
// library: while it lives, the runtime class "TuckboxManager" answers "shared" with it, records
// every message it is sent and answers the advert mode and bundle type the test sets.
// "showParentalGate" answers a new gate object, as the framework answers the gate it shows;
// passGate() and cancelGate() post "ParentalGatePassed" and "ParentalGateCancelled" from the
// latest one, as the framework's gate screen does. Header-only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/foundation/NotificationCenter.h"
#include "host/runtime/Runtime.h"

namespace testsupport {

class StandInTuckboxManager : public host::Object {
 public:
  // What "showParentalGate" answers: one object per showing.
  struct Gate : host::Object {
    std::string runtimeClassName() const override { return "StandInParentalGate"; }
  };

  std::string runtimeClassName() const override { return "TuckboxManager"; }

  // Registers the class for as long as the returned object lives (fails, with the runtime's log
  // line, when the real framework library is loaded in the same program).
  static std::shared_ptr<StandInTuckboxManager> install() {
    auto manager = std::make_shared<StandInTuckboxManager>();
    auto cls = std::make_shared<host::RuntimeClass>("TuckboxManager");
    std::weak_ptr<StandInTuckboxManager> weak = manager;
    cls->addClassMethod("shared", [weak](const host::Arguments&) { return host::Value(weak.lock()); });
    cls->addMethod<StandInTuckboxManager>("showParentalGate", [](StandInTuckboxManager& self, const host::Arguments&) {
      self.messages.push_back("showParentalGate");
      self.shownGate = std::make_shared<Gate>();
      latestGate() = self.shownGate;
      return host::Value(self.shownGate);
    });
    for (const char* selector : {"setup", "testFunction", "showBundleStore"}) {
      cls->addMethod<StandInTuckboxManager>(selector, [selector](StandInTuckboxManager& self, const host::Arguments&) {
        self.messages.push_back(selector);
        return host::Value();
      });
    }
    cls->addMethod<StandInTuckboxManager>("getDuzoveAdvertMode", [](StandInTuckboxManager& self, const host::Arguments&) {
      self.messages.push_back("getDuzoveAdvertMode");
      return host::Value(self.advertMode);
    });
    cls->addMethod<StandInTuckboxManager>("getDuzoveBundleType", [](StandInTuckboxManager& self, const host::Arguments&) {
      self.messages.push_back("getDuzoveBundleType");
      return self.bundleType ? host::Value(*self.bundleType) : host::Value();
    });
    manager->registered_ = host::Runtime::shared().registerClass(cls);
    return manager;
  }

  ~StandInTuckboxManager() override {
    if (registered_) host::Runtime::shared().unregisterClass("TuckboxManager");
  }

  // How many times a selector was sent.
  int count(const std::string& selector) const {
    int n = 0;
    for (const std::string& m : messages) n += m == selector;
    return n;
  }

  // What the framework's latest gate screen posts when the user passes it, or closes it unpassed.
  static void passGate() { postFromLatestGate("ParentalGatePassed"); }
  static void cancelGate() { postFromLatestGate("ParentalGateCancelled"); }

  std::vector<std::string> messages;
  std::string advertMode = "none";
  std::optional<std::string> bundleType;
  std::shared_ptr<Gate> shownGate;  // the latest "showParentalGate" answer

 private:
  static std::weak_ptr<Gate>& latestGate() {
    static std::weak_ptr<Gate> gate;
    return gate;
  }
  static void postFromLatestGate(const char* name) {
    auto gate = latestGate().lock();
    host::NotificationCenter::defaultCenter().post(name, gate ? host::Value(gate) : host::Value());
  }

  bool registered_ = false;
};

}  // namespace testsupport
