// Creates the offscreen surface: a GLES2 context on Mesa's EGL without any display (surfaceless
// platform, or a pbuffer when that is missing) drawing into a framebuffer of its own.
#pragma once

#include <memory>

#include "host/gl/Surface.h"

namespace host {

// Null (and a log line) when no EGL display or GLES2 context can be had, or the size is below 1.
std::unique_ptr<Surface> createOffscreenSurface(int pixelWidth, int pixelHeight);

}  // namespace host
