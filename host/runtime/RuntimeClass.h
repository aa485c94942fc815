// A class as the message runtime sees it: a name and the selectors its class and its instances
// answer. Selectors are plain strings with their colons ("localNotificationSetup:withDays:withMessages:").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/Value.h"

namespace host {

using Arguments = std::vector<Value>;
using ClassMethod = std::function<Value(const Arguments&)>;
using InstanceMethod = std::function<Value(Object& self, const Arguments&)>;

class RuntimeClass {
 public:
  explicit RuntimeClass(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  RuntimeClass& addClassMethod(const std::string& selector, ClassMethod method);
  RuntimeClass& addInstanceMethod(const std::string& selector, InstanceMethod method);

  // An instance method whose receiver is known to be a T (the runtime only sends instance
  // messages to objects whose runtimeClassName() names this class).
  template <class T>
  RuntimeClass& addMethod(const std::string& selector, std::function<Value(T&, const Arguments&)> method) {
    return addInstanceMethod(selector, [method](Object& self, const Arguments& args) {
      T* typed = dynamic_cast<T*>(&self);
      return typed ? method(*typed, args) : Value();
    });
  }

  // Null when the selector is not answered.
  const ClassMethod* classMethod(const std::string& selector) const;
  const InstanceMethod* instanceMethod(const std::string& selector) const;

  // The number of arguments a selector takes: its count of colons.
  static std::size_t argumentCount(const std::string& selector);

 private:
  std::string name_;
  std::map<std::string, ClassMethod> classMethods_;
  std::map<std::string, InstanceMethod> instanceMethods_;
};

}  // namespace host
