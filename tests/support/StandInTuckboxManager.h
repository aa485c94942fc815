// A stand-in for the framework's service manager in tests that do not load the framework
// library: while it lives, the runtime class "TuckboxManager" answers "shared" with it, records
// every message it is sent and answers the advert mode and bundle type the test sets.
// passGate() posts "ParentalGatePassed" as the framework's gate screen does. Header-only.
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
  std::string runtimeClassName() const override { return "TuckboxManager"; }

  // Registers the class for as long as the returned object lives (fails, with the runtime's log
  // line, when the real framework library is loaded in the same program).
  static std::shared_ptr<StandInTuckboxManager> install() {
    auto manager = std::make_shared<StandInTuckboxManager>();
    auto cls = std::make_shared<host::RuntimeClass>("TuckboxManager");
    std::weak_ptr<StandInTuckboxManager> weak = manager;
    cls->addClassMethod("shared", [weak](const host::Arguments&) { return host::Value(weak.lock()); });
    for (const char* selector : {"setup", "testFunction", "showParentalGate", "showBundleStore"}) {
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

  // What the framework's gate screen posts when the user passes it.
  static void passGate() { host::NotificationCenter::defaultCenter().post("ParentalGatePassed"); }

  std::vector<std::string> messages;
  std::string advertMode = "none";
  std::optional<std::string> bundleType;

 private:
  bool registered_ = false;
};

}  // namespace testsupport
