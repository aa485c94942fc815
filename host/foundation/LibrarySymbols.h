// Functions taken from a library opened at run time (dlopen), for the libraries the program loads
// only when it first needs them.
#pragma once

#include <dlfcn.h>

namespace host {

// Points `function` at the library's symbol `name`; false when the library has none.
template <typename F>
bool bindSymbol(void* library, F& function, const char* name) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace host
