// Registers a runtime class for as long as it lives: a library declares one at namespace scope,
// so its classes are known by name as soon as the library is loaded and forgotten when unloaded.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/runtime/RuntimeClass.h"

namespace host {

class ClassRegistrar {
 public:
  // build fills in the class's methods before it is registered.
  ClassRegistrar(const std::string& name, const std::function<void(RuntimeClass&)>& build);
  ~ClassRegistrar();
  ClassRegistrar(const ClassRegistrar&) = delete;
  ClassRegistrar& operator=(const ClassRegistrar&) = delete;

 private:
  std::string name_;
  bool registered_ = false;
};

}  // namespace host
