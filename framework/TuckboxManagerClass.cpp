// The runtime face of TuckboxManager: its selectors, registered when the library loads.
#include "framework/TuckboxManager.h"
#include "host/runtime/ClassRegistrar.h"

namespace {

using host::Arguments;
using host::Value;
using Method = std::function<Value(TuckboxManager&, const Arguments&)>;

Value textList(const std::vector<std::string>& items) {
  Value::List list;
  for (const std::string& s : items) list.emplace_back(s);
  return Value(list);
}

void build(host::RuntimeClass& cls) {
  cls.addClassMethod("shared", [](const Arguments&) { return Value(TuckboxManager::shared()); });
  auto add = [&cls](const char* selector, Method method) { cls.addMethod<TuckboxManager>(selector, std::move(method)); };
  auto action = [&add](const char* selector, void (TuckboxManager::*member)()) {
    add(selector, [member](TuckboxManager& self, const Arguments&) {
      (self.*member)();
      return Value();
    });
  };
  auto answer = [&add](const char* selector, bool (TuckboxManager::*member)() const) {
    add(selector, [member](TuckboxManager& self, const Arguments&) { return Value((self.*member)()); });
  };

  add("init", [](TuckboxManager& self, const Arguments&) { return Value(self.shared_from_this()); });
  action("setup", &TuckboxManager::setup);
  action("testFunction", &TuckboxManager::testFunction);
  add("getDuzoveAdvertMode", [](TuckboxManager& self, const Arguments&) { return Value(self.getDuzoveAdvertMode()); });
  add("getDuzoveBundleType", [](TuckboxManager& self, const Arguments&) {
    std::optional<std::string> type = self.getDuzoveBundleType();
    return type ? Value(*type) : Value();
  });
  answer("isShavingApp", &TuckboxManager::isShavingApp);
  answer("shouldEnableNotifications", &TuckboxManager::shouldEnableNotifications);
  answer("shouldRegisterForNotifications", &TuckboxManager::shouldRegisterForNotifications);
  add("dayOneNotificationsEnabled",
      [](TuckboxManager& self, const Arguments&) { return textList(self.dayOneNotificationsEnabled()); });
  action("didRegisterForNotifications", &TuckboxManager::didRegisterForNotifications);
  add("GDPRAcceptedNotificationReceived:", [](TuckboxManager& self, const Arguments& args) {
    self.GDPRAcceptedNotificationReceived(args[0]);
    return Value();
  });
  answer("isUserInEEA", &TuckboxManager::isUserInEEA);
  answer("isGDPRAccepted", &TuckboxManager::isGDPRAccepted);
  action("showGDPRPrompt", &TuckboxManager::showGDPRPrompt);
  add("widgetStatusUpdatedNotificationReceived:", [](TuckboxManager& self, const Arguments& args) {
    self.widgetStatusUpdatedNotificationReceived(args[0]);
    return Value();
  });
}

host::ClassRegistrar tuckboxManagerClass("TuckboxManager", build);

}  // namespace
