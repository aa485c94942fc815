// The message runtime: classes registered by name (usually when their library loads) and
// messages sent by selector name. A message to nil answers nil; a message nobody answers, or one
// with the wrong number of arguments, writes one log line and answers nil. Thread-safe registry;
// methods run on the sending thread, outside the registry's lock.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "host/runtime/RuntimeClass.h"

namespace host {

class Runtime {
 public:
  static Runtime& shared();

  // False (and a log line) when a class of that name is already registered.
  bool registerClass(std::shared_ptr<const RuntimeClass> cls);
  void unregisterClass(const std::string& name);
  // Null when no class of that name is registered.
  std::shared_ptr<const RuntimeClass> lookUpClass(const std::string& name) const;

  // A class message ("shared", "sharedInstance").
  Value sendClass(const std::string& className, const std::string& selector, const Arguments& args = {});
  // An instance message; receiver nil answers nil without a log line.
  Value send(const Value& receiver, const std::string& selector, const Arguments& args = {});

  bool classRespondsTo(const std::string& className, const std::string& selector) const;
  // False for nil and for objects of unregistered classes.
  bool respondsTo(const Value& receiver, const std::string& selector) const;

 private:
  Runtime() = default;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const RuntimeClass>> classes_;
};

// Shorthands for Runtime::shared().sendClass / send.
Value sendClassMessage(const std::string& className, const std::string& selector, const Arguments& args = {});
Value sendMessage(const Value& receiver, const std::string& selector, const Arguments& args = {});

}  // namespace host
