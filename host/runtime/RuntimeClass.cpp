// Method tables of runtime classes.
#include "host/runtime/RuntimeClass.h"

#include <algorithm>

namespace host {

RuntimeClass& RuntimeClass::addClassMethod(const std::string& selector, ClassMethod method) {
  // Assignment replaces an earlier method for the same selector, and returning *this lets a build
  // chain its calls.
  classMethods_[selector] = std::move(method);
  return *this;
}

RuntimeClass& RuntimeClass::addInstanceMethod(const std::string& selector, InstanceMethod method) {
  instanceMethods_[selector] = std::move(method);
  return *this;
}

const ClassMethod* RuntimeClass::classMethod(const std::string& selector) const {
  auto it = classMethods_.find(selector);
  // The pointer stays valid while this class lives, since std::map nodes do not move when other
  // selectors are added.
  return it == classMethods_.end() ? nullptr : &it->second;
}

const InstanceMethod* RuntimeClass::instanceMethod(const std::string& selector) const {
  auto it = instanceMethods_.find(selector);
  return it == instanceMethods_.end() ? nullptr : &it->second;
}

std::size_t RuntimeClass::argumentCount(const std::string& selector) {
  // Only colons count: "shared" takes 0 arguments and "setValue:forKey:" takes 2.
  return static_cast<std::size_t>(std::count(selector.begin(), selector.end(), ':'));
}

}  // namespace host
