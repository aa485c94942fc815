// The offscreen EGL surface. Mesa's surfaceless platform needs no display server at all; where
// it is missing, the default display with a tiny pbuffer stands in. Either way the frame is drawn
// into our own framebuffer object, so its size is ours to choose.
#include "host/gl/egl/EglOffscreenSurface.h"

#include "host/gl/OffscreenSurface.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/foundation/Log.h"

namespace host {
namespace {

void logLine(const std::string& text) { logWrite("Offscreen surface: " + text + "\n"); }

// Logs the failure and records it for the program to report.
void fail(SurfaceFailure failure, const std::string& text) {
  logLine(text);
  recordSurfaceError(failure, "the offscreen surface: " + text);
}

// Renders a size such as 640, 480 as "640 x 480" for the failure messages.
std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Formats an EGL error or a GL status as "0x" and at least four zero-padded hex digits: 255
// becomes "0x00ff". Sixteen bytes hold any 32-bit value: "0x", eight digits and the terminator
// make 11.
std::string hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04x", value);
  return text;
}

// Whole-word search in a space-separated extension list; a null list counts as not having the
// name. Looking for "EGL_KHR_surface" in "EGL_KHR_surfaceless_context" finds a match at the start,
// but p[n] is 'l', so it is rejected.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  // After a rejected match the search resumes n characters on, so the same spot is never found
  // twice.
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
    bool startOk = (p == list || p[-1] == ' ');
    bool endOk = (p[n] == ' ' || p[n] == '\0');
    if (startOk && endOk) return true;
  }
  return false;
}

// The surfaceless display when the client library offers it; EGL_NO_DISPLAY otherwise.
EGLDisplay surfacelessDisplay() {
  // Client extensions are asked of EGL_NO_DISPLAY; the answer may be null, which hasExtension
  // treats as absent.
  const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExts, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
  // The platform-display call is an extension entry point, so it is fetched at run time rather
  // than linked.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

// The generic offscreen factory resolves to the EGL implementation here.
std::unique_ptr<Surface> createOffscreenSurface(int pixelWidth, int pixelHeight) {
  return EglOffscreenSurface::create(pixelWidth, pixelHeight);
}

// The size is checked before any EGL work. If setUp fails, the unique_ptr destroys the half-built
// surface, and the destructor releases whatever setUp had made.
std::unique_ptr<EglOffscreenSurface> EglOffscreenSurface::create(int width, int height) {
  if (width < 1 || height < 1) {
    fail(SurfaceFailure::Framebuffer, "refused size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  std::unique_ptr<EglOffscreenSurface> surface(new EglOffscreenSurface());
  if (!surface->setUp(width, height)) return nullptr;
  return surface;
}

bool EglOffscreenSurface::setUp(int width, int height) {
  EGLint major = 0, minor = 0;
  bool surfaceless = false;
  // The surfaceless display is kept only if it initialises and also offers surfaceless contexts;
  // otherwise display_ is replaced by the default display.
  display_ = surfacelessDisplay();
  if (display_ != EGL_NO_DISPLAY && eglInitialize(display_, &major, &minor)) {
    surfaceless = hasExtension(eglQueryString(display_, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
  }
  if (!surfaceless) {
    display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
      fail(SurfaceFailure::NoContext, "no EGL display (error " + hex(eglGetError()) + ")");
      display_ = EGL_NO_DISPLAY;
      return false;
    }
  }
  // The API must be bound before eglCreateContext, or the context would not be a GLES one.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    fail(SurfaceFailure::NoContext, "EGL refuses the GLES API");
    return false;
  }

  // The surface type is 0 on the surfaceless path because no EGL surface is ever made. On the
  // fallback path the pbuffer bit lets the 1x1 pbuffer be made from this same config.
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                  surfaceless ? 0 : EGL_PBUFFER_BIT,
                                  EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_ES2_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_ALPHA_SIZE,
                                  8,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Only the first matching config is asked for and used.
  if (!eglChooseConfig(display_, configAttribs, &config, 1, &count) || count < 1) {
    fail(SurfaceFailure::NoContext, "no GLES2 RGBA8 configuration");
    return false;
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttribs);
  if (context_ == EGL_NO_CONTEXT) {
    fail(SurfaceFailure::NoContext, "no GLES2 context");
    return false;
  }
  if (!surfaceless) {
    const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    pbuffer_ = eglCreatePbufferSurface(display_, config, pbufferAttribs);
    if (pbuffer_ == EGL_NO_SURFACE) {
      fail(SurfaceFailure::NoContext, "no pbuffer surface");
      return false;
    }
  }
  // On the surfaceless path pbuffer_ is still EGL_NO_SURFACE, so the context is made current with
  // no surface at all, which the surfaceless extension permits; all drawing then goes to the
  // framebuffer object.
  if (!eglMakeCurrent(display_, pbuffer_, pbuffer_, context_)) {
    fail(SurfaceFailure::NoContext, "cannot make the context current");
    return false;
  }
  return buildFramebuffer(width, height);
}

// Serves both setUp and resize. The new objects are built and checked before the old ones are
// freed, so a failed resize leaves the previous framebuffer and size in use.
bool EglOffscreenSurface::buildFramebuffer(int width, int height) {
  // The rasteriser's limits, asked first: past them the framebuffer is only "incomplete".
  GLint largestBuffer = 0, largestViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largestBuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largestViewport);
  // The limit on each axis is the smaller of the renderbuffer and viewport limits: 8192 and 16384
  // give 8192. If a query yields 0, the check is skipped.
  const int largestWidth = std::min(largestBuffer, largestViewport[0]);
  const int largestHeight = std::min(largestBuffer, largestViewport[1]);
  if (largestWidth > 0 && largestHeight > 0 && (width > largestWidth || height > largestHeight)) {
    fail(SurfaceFailure::Framebuffer, "a frame of " + sizeText(width, height) +
                                          " pixels is larger than the rasteriser draws (at most " +
                                          sizeText(largestWidth, largestHeight) + ")");
    return false;
  }
  GLuint fb = 0, colour = 0, depth = 0;
  glGenFramebuffers(1, &fb);
  glGenRenderbuffers(1, &colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  // GLES2 has no RGBA8 renderbuffer format in core; Mesa offers GL_OES_rgb8_rgba8 (0x8058).
  glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* GL_RGBA8_OES */, width, height);
  // If the 8-bit format is rejected, GL_RGBA4 is used: a core GLES2 format with 4 bits per
  // channel.
  if (glGetError() != GL_NO_ERROR) glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    fail(SurfaceFailure::Framebuffer, "no framebuffer of " + sizeText(width, height) + " pixels (status " +
                                          hex(status) + ")");
    // Rebinds the current framebuffer (0 on the first build) before the rejected objects are
    // deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glDeleteFramebuffers(1, &fb);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    return false;
  }
  // The old objects are freed only once the new framebuffer is complete.
  freeFramebuffer();
  framebuffer_ = fb;
  colour_ = colour;
  depth_ = depth;
  width_ = width;
  height_ = height;
  // Binding the framebuffer and covering it with the viewport sends the next draw into the whole
  // new frame.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width, height);
  return true;
}

// Names are zeroed, so a second call deletes nothing; both the destructor and buildFramebuffer
// call this.
void EglOffscreenSurface::freeFramebuffer() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
}

EglOffscreenSurface::~EglOffscreenSurface() {
  if (display_ == EGL_NO_DISPLAY) return;
  // GL objects can only be deleted while their context is current, so the framebuffer is freed
  // only if making the context current succeeds.
  if (context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, pbuffer_, pbuffer_, context_)) freeFramebuffer();
  // The context is released before the surface and the context are destroyed.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (pbuffer_ != EGL_NO_SURFACE) eglDestroySurface(display_, pbuffer_);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  // The display is left initialised: other surfaces of the process may share it.
}

// The framebuffer is rebound each time because the caller may have bound another one since.
bool EglOffscreenSurface::makeCurrent() {
  if (!eglMakeCurrent(display_, pbuffer_, pbuffer_, context_)) {
    logLine("cannot make the context current");
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

bool EglOffscreenSurface::present() {
  // Nothing to show: finishing the frame keeps it readable, as a window's swap would show it.
  glFinish();
  return true;
}

bool EglOffscreenSurface::resize(int width, int height) {
  if (width < 1 || height < 1) {
    logLine("refused size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  // At the same size nothing is rebuilt, and the frame's contents are kept.
  if (width == width_ && height == height_) return true;
  return buildFramebuffer(width, height);
}

bool EglOffscreenSurface::readPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
  // The rectangle must lie inside the frame, measured from GL's bottom-left origin. With a width
  // of 640, x = 600 and w = 40 pass, but w = 41 is refused.
  if (x < 0 || y < 0 || w < 1 || h < 1 || x + w > width_ || y + h > height_) return false;
  GLint previous = 0;
  // The caller's framebuffer binding is saved and restored after the read.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Rows are packed with no padding, so the buffer is exactly w * h * 4 bytes, with the bottom row
  // first.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The size is multiplied in size_t so that a large w * h * 4 cannot overflow int.
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // Success is judged by the GL error state after the binding is restored.
  return glGetError() == GL_NO_ERROR;
}

}  // namespace host
