// Load-time class registration.
#include "host/runtime/ClassRegistrar.h"

#include "host/runtime/Runtime.h"

namespace host {

ClassRegistrar::ClassRegistrar(const std::string& name, const std::function<void(RuntimeClass&)>& build)
    : name_(name) {
  auto cls = std::make_shared<RuntimeClass>(name);
  // build runs before registering, so lookups never see a half-filled class.
  if (build) build(*cls);
  registered_ = Runtime::shared().registerClass(cls);
}

ClassRegistrar::~ClassRegistrar() {
  // Only a registrar whose class was accepted unregisters it, so a refused duplicate leaves the
  // first class in place.
  if (registered_) Runtime::shared().unregisterClass(name_);
}

}  // namespace host
