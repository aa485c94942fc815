// Extension entry points through EGL.
#include "host/gl/GLProc.h"

#include <EGL/egl.h>

namespace host {

void* glProcAddress(const char* name) {
  return name ? reinterpret_cast<void*>(eglGetProcAddress(name)) : nullptr;
}

bool eglContextIsCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

}  // namespace host
