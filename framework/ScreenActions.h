// What the framework's screens share about their actions: logging an analytics event with an
// empty parameter list, answering their action selectors through the runtime, and opening the
// family's pages only after a parental gate shown over the asking screen.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "host/runtime/RuntimeClass.h"

namespace host {
class ViewController;
}

namespace ScreenActions {

void logEvent(const char* name);

// Shows the gate over asker; open runs once the gate has been passed and has closed.
void openPageBehindGate(const std::shared_ptr<host::ViewController>& asker, void (*open)());

// Answers each selector (no arguments, no result) with the member function.
template <class T>
void addActions(host::RuntimeClass& cls,
                std::initializer_list<std::pair<const char*, void (T::*)()>> actions) {
  for (const auto& [selector, member] : actions) {
    auto m = member;
    cls.addMethod<T>(selector, [m](T& self, const host::Arguments&) {
      (self.*m)();
      return host::Value();
    });
  }
}

}  // namespace ScreenActions
