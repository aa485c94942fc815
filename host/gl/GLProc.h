// Looks up GL extension entry points of the current GL implementation by name, so that code
// outside the EGL backend never includes EGL headers.
#pragma once

namespace host {

// The entry point, or null when the implementation has none of that name.
void* glProcAddress(const char* name);

}  // namespace host
