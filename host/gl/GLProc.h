// Looks up GL extension entry points of the current GL implementation by name, so that code
// outside the EGL backend never includes EGL headers.
#pragma once

namespace host {

// The entry point, or null when the implementation has none of that name.
void* glProcAddress(const char* name);

// Whether the calling thread's current GL context was made through EGL (false for GLX or none).
bool eglContextIsCurrent();

}  // namespace host
