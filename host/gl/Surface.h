// A GL drawing surface with a current-able GLES2 context: a window or an offscreen framebuffer.
// Backends live below this folder (egl/ for offscreen); only they include EGL or SDL headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class Surface {
 public:
  virtual ~Surface() = default;

  // Makes the surface's context current on the calling thread and binds its framebuffer.
  // False (and a log line) when the backend refuses.
  virtual bool makeCurrent() = 0;
  // Presents the frame drawn since the last call. Offscreen, the frame stays readable.
  virtual bool present() = 0;
  // Size of the drawable in pixels.
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;
  // Changes the drawable's size; false (nothing changed) for sizes below 1 or a GL failure.
  virtual bool resize(int width, int height) = 0;
  // The GL framebuffer object that draws land in (0 for a window's own framebuffer).
  virtual unsigned framebuffer() const = 0;
  // Reads a w x h block of RGBA8 pixels whose lower-left corner is (x, y) in GL coordinates
  // (origin bottom-left), rows bottom-up. False when the block leaves the surface.
  virtual bool readPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba) = 0;
};

// Why the last surface that could not be made was refused, for the program to tell the person.
// The backends record it when they give null; a surface made afterwards leaves it as it was.
enum class SurfaceFailure {
  None,
  NoContext,    // no GL display or GLES2 context at all
  Framebuffer,  // a context, but no drawable of the size asked for
  NoWindow,     // no window (the video system or the window itself)
};
struct SurfaceError {
  SurfaceFailure failure = SurfaceFailure::None;
  std::string reason;  // one sentence naming the cause
};
const SurfaceError& lastSurfaceError();
void recordSurfaceError(SurfaceFailure failure, const std::string& reason);

}  // namespace host
