// Class registry and message dispatch.
#include "host/runtime/Runtime.h"

#include "host/foundation/Log.h"

namespace host {
namespace {
void logUnanswered(const char* kind, const std::string& className, const std::string& selector) {
  logWrite("Runtime: " + std::string(kind) + " message \"" + selector + "\" to " + className +
           " is not answered\n");
}

// The argument count is the selector's count of colons: "shared" takes 0 and
// "localNotificationSetup:withDays:withMessages:" takes 3; any other count writes one line and the
// caller answers nil without calling the method.
bool argumentsMatch(const std::string& className, const std::string& selector, const Arguments& args) {
  std::size_t expected = RuntimeClass::argumentCount(selector);
  if (args.size() == expected) return true;
  logWrite("Runtime: message \"" + selector + "\" to " + className + " takes " + std::to_string(expected) +
           " arguments, got " + std::to_string(args.size()) + "\n");
  return false;
}
}  // namespace

Runtime& Runtime::shared() {
  // A function-local static is built once on first use, even when several threads call at once.
  static Runtime runtime;
  return runtime;
}

bool Runtime::registerClass(std::shared_ptr<const RuntimeClass> cls) {
  if (!cls) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  // emplace never replaces an entry, so the first class registered under a name keeps it and any
  // later one is refused.
  auto [it, inserted] = classes_.emplace(cls->name(), cls);
  if (!inserted) {
    logWrite("Runtime: class " + cls->name() + " is already registered\n");
    return false;
  }
  return true;
}

void Runtime::unregisterClass(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Erasing a name that is not registered does nothing.
  classes_.erase(name);
}

std::shared_ptr<const RuntimeClass> Runtime::lookUpClass(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = classes_.find(name);
  // The returned shared_ptr keeps the class alive after the lock is released, even if the class is
  // unregistered while one of its methods runs.
  return it == classes_.end() ? nullptr : it->second;
}

Value Runtime::sendClass(const std::string& className, const std::string& selector, const Arguments& args) {
  auto cls = lookUpClass(className);
  if (!cls) {
    logWrite("Runtime: no class named " + className + " for message \"" + selector + "\"\n");
    return Value();
  }
  const ClassMethod* method = cls->classMethod(selector);
  if (!method) {
    logUnanswered("class", className, selector);
    return Value();
  }
  if (!argumentsMatch(className, selector, args)) return Value();
  // The method runs outside the registry lock, so it may itself send messages or register classes
  // without deadlocking.
  return (*method)(args);
}

Value Runtime::send(const Value& receiver, const std::string& selector, const Arguments& args) {
  std::shared_ptr<Object> object = receiver.object();
  if (!object) {
    if (!receiver.isNil()) logWrite("Runtime: message \"" + selector + "\" to a value that is not an object\n");
    return Value();
  }
  // An object whose class is not registered gets the same unanswered log line as a missing
  // selector.
  std::string className = object->runtimeClassName();
  auto cls = lookUpClass(className);
  const InstanceMethod* method = cls ? cls->instanceMethod(selector) : nullptr;
  if (!method) {
    logUnanswered("instance", className, selector);
    return Value();
  }
  if (!argumentsMatch(className, selector, args)) return Value();
  // The local shared_ptr keeps the receiver alive for the whole call.
  return (*method)(*object, args);
}

// These checks write no log line, unlike sendClass and send.
bool Runtime::classRespondsTo(const std::string& className, const std::string& selector) const {
  auto cls = lookUpClass(className);
  return cls && cls->classMethod(selector);
}

bool Runtime::respondsTo(const Value& receiver, const std::string& selector) const {
  std::shared_ptr<Object> object = receiver.object();
  if (!object) return false;
  auto cls = lookUpClass(object->runtimeClassName());
  return cls && cls->instanceMethod(selector);
}

Value sendClassMessage(const std::string& className, const std::string& selector, const Arguments& args) {
  return Runtime::shared().sendClass(className, selector, args);
}

Value sendMessage(const Value& receiver, const std::string& selector, const Arguments& args) {
  return Runtime::shared().send(receiver, selector, args);
}

}  // namespace host
