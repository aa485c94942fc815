// The SDL window surface: window and GLES2 context, presenting, reading back, and the mapping of
// SDL's mouse, finger, text, key and window events to window events.
#include "host/gl/sdl/SdlWindowSurface.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/gl/GLProc.h"
#include "host/gl/PictureFit.h"
#include "host/gl/sdl/X11WindowWatch.h"

namespace host {
namespace {

void logLine(const std::string& text) { logWrite("Window surface: " + text + "\n"); }
// What the window does without, where nothing is lost.
void logDebug(const std::string& text) { logWrite(LogLevel::Debug, "Window surface: " + text + "\n"); }

// Logs the failure and records it for the program to report.
void fail(SurfaceFailure failure, const std::string& text) {
  logLine(text);
  recordSurfaceError(failure, "the window: " + text);
}

}  // namespace

std::unique_ptr<WindowSurface> createWindowSurface(const std::string& title, int pixelWidth, int pixelHeight,
                                                   const WindowFormat& format) {
  return SdlWindowSurface::create(title, pixelWidth, pixelHeight, format);
}

namespace {

// The least room left around a window fitted to the screen, on each side (screen units): room for
// the frame the window manager draws around it.
constexpr int kScreenMargin = 32;

const char* pathName(WindowGLPath path) { return path == WindowGLPath::GLX ? "GLX" : "EGL"; }

// The GL path whose library SDL has loaded; it stays loaded for the process (unloading it with the
// last window would drop the driver's per-process state without freeing it).
bool glLibraryLoaded = false;
WindowGLPath loadedPath = WindowGLPath::Automatic;

void setContextAttributes(const WindowFormat& format) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.rgb565 ? 5 : 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.rgb565 ? 6 : 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.rgb565 ? 5 : 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.rgb565 ? 0 : 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool driverShowsWindows() {
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  return driver != "offscreen" && driver != "dummy";
}

// The picture's own size where it fits the first screen's usable area (less the panels the
// desktop keeps) less a margin for the window's frame, else the largest size of its aspect that
// fits; centred in that area. Never larger than the picture: that would only draw more pixels.
// Without a screen, or when the area is unknown, size and place stay as they are.
void placeOnScreen(int& width, int& height, int& x, int& y) {
  SDL_Rect area;
  if (!driverShowsWindows() || SDL_GetDisplayUsableBounds(0, &area) != 0) return;
  const int marginX = std::max(kScreenMargin, area.w / 20), marginY = std::max(kScreenMargin, area.h / 20);
  const int roomW = area.w - 2 * marginX, roomH = area.h - 2 * marginY;
  const PictureFit fit = PictureFit::fit(width, height, std::min(width, roomW), std::min(height, roomH));
  if (fit.width < 1 || fit.height < 1) return;
  width = fit.width;
  height = fit.height;
  x = area.x + (area.w - width) / 2;
  y = area.y + (area.h - height) / 2;
}

}  // namespace

std::unique_ptr<SdlWindowSurface> SdlWindowSurface::create(const std::string& title, int width, int height,
                                                           const WindowFormat& format) {
  if (width < 1 || height < 1) {
    fail(SurfaceFailure::NoWindow, "refused size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  // The mouse is the finger, and a finger is not also a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fail(SurfaceFailure::NoWindow, std::string("no video: ") + SDL_GetError());
    return nullptr;
  }
  if (glLibraryLoaded) {
    if (format.glPath != WindowGLPath::Automatic && format.glPath != loadedPath)
      logLine(std::string("the GL path is ") + pathName(loadedPath) + " for this process; " +
              pathName(format.glPath) + " is not taken");
    setContextAttributes(format);
    return open(title, width, height, format);
  }
  // GLX first where both work: on the software rasteriser it presents through the X server's
  // shared memory and measured faster than EGL's path. EGL is the fallback (and the only path
  // of the offscreen and Wayland video drivers, which ignore the hint).
  std::vector<WindowGLPath> paths;
  if (format.glPath == WindowGLPath::Automatic) {
    paths = {WindowGLPath::GLX, WindowGLPath::EGL};
  } else {
    paths = {format.glPath};
  }
  std::string errors;
  for (WindowGLPath path : paths) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, path == WindowGLPath::EGL ? "1" : "0");
    // The profile is set before loading: SDL picks the X11 back end's library by it.
    setContextAttributes(format);
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      errors += std::string(" ") + pathName(path) + ": " + SDL_GetError() + ";";
      continue;
    }
    glLibraryLoaded = true;
    loadedPath = path;
    std::unique_ptr<SdlWindowSurface> surface = open(title, width, height, format);
    if (surface) return surface;
    errors += std::string(" ") + pathName(path) + ": no window or context;";
    glLibraryLoaded = false;
    SDL_GL_UnloadLibrary();
  }
  fail(SurfaceFailure::NoContext, "no GL library:" + errors);
  return nullptr;
}

std::unique_ptr<SdlWindowSurface> SdlWindowSurface::open(const std::string& title, int width, int height,
                                                         const WindowFormat& format) {
  std::unique_ptr<SdlWindowSurface> surface(new SdlWindowSurface());
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (format.fitToScreen) {
    flags |= SDL_WINDOW_RESIZABLE;
    placeOnScreen(width, height, x, y);
  }
  surface->window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
  if (!surface->window_) {
    fail(SurfaceFailure::NoWindow, std::string("no window: ") + SDL_GetError());
    return nullptr;
  }
  surface->x11Window_ = watchX11Window(surface->window_);
  surface->context_ = SDL_GL_CreateContext(surface->window_);
  if (!surface->context_) {
    fail(SurfaceFailure::NoContext, std::string("no GLES2 context: ") + SDL_GetError());
    return nullptr;
  }
  if (!surface->makeCurrent()) return nullptr;
  // SDL itself takes EGL where GLX lacks the GLES2 profile: record the path really taken.
  loadedPath = eglContextIsCurrent() ? WindowGLPath::EGL : WindowGLPath::GLX;
  if (SDL_GL_SetSwapInterval(format.swapInterval) != 0 && format.swapInterval != 0)
    logDebug(std::string("no swap interval: ") + SDL_GetError());
  // Text input starts off: the keyboard turns it on.
  SDL_StopTextInput();
  glViewport(0, 0, surface->pixelWidth(), surface->pixelHeight());
  return surface;
}

namespace {

std::string environmentValue(const char* name) {
  const char* value = SDL_getenv(name);
  return value ? value : "";
}

}  // namespace

bool displayAvailable(std::string& reason) {
  const std::string x11 = environmentValue("DISPLAY"), wayland = environmentValue("WAYLAND_DISPLAY");
  const std::string chosen = environmentValue("SDL_VIDEODRIVER");
  if (chosen.empty()) {
    if (x11.empty() && wayland.empty()) {
      reason = "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return false;
    }
    // Only the drivers of the displays named: past them SDL would fall back to drawing into memory.
    // (Over an empty SDL_VIDEODRIVER too, which SDL would take as "any driver".)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wayland.empty() ? "x11" : x11.empty() ? "wayland" : "wayland,x11",
                            SDL_HINT_OVERRIDE);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (chosen.empty()) {
      reason = "the display cannot be opened (";
      // The environment's values are outside text: escaped and cut like any other.
      if (!wayland.empty()) reason += "WAYLAND_DISPLAY=" + printable(wayland) + (x11.empty() ? "" : ", ");
      if (!x11.empty()) reason += "DISPLAY=" + printable(x11);
      reason += ")";
    } else {
      reason = "the video system does not start (" + printable(SDL_GetError()) + ")";
    }
    return false;
  }
  if (driverShowsWindows()) return true;
  reason = "SDL_VIDEODRIVER=" + printable(chosen) + " draws into memory, not on a screen";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

WindowGLPath windowGLPath() { return glLibraryLoaded ? loadedPath : WindowGLPath::Automatic; }

SdlWindowSurface::~SdlWindowSurface() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  forgetX11Window(x11Window_);
  // The video system stays up for the process (see create).
}

bool SdlWindowSurface::makeCurrent() {
  if (SDL_GL_MakeCurrent(window_, context_) != 0) {
    logLine(std::string("cannot make the context current: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlWindowSurface::present() {
  SDL_GL_SwapWindow(window_);
  return true;
}

int SdlWindowSurface::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlWindowSurface::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

bool SdlWindowSurface::resize(int width, int height) {
  if (width < 1 || height < 1) {
    logLine("refused size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  SDL_SetWindowSize(window_, width, height);
  return true;
}

bool SdlWindowSurface::readPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
  if (x < 0 || y < 0 || w < 1 || h < 1 || x + w > pixelWidth() || y + h > pixelHeight()) return false;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return glGetError() == GL_NO_ERROR;
}

void SdlWindowSurface::startTextInput() { SDL_StartTextInput(); }
void SdlWindowSurface::stopTextInput() { SDL_StopTextInput(); }
bool SdlWindowSurface::isTextInputActive() const { return SDL_IsTextInputActive() == SDL_TRUE; }

int SdlWindowSurface::pumpEvents(WindowEvents& events) {
  int handled = 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (translate(event, events)) ++handled;
  }
  // A window destroyed by another program ends the game as closing it does.
  if (!lossReported_ && x11WindowLost(x11Window_)) {
    lossReported_ = true;
    logLine("the window was destroyed by another program; closing");
    events.windowState(WindowState::Quit);
    ++handled;
  }
  return handled;
}

// Mouse coordinates are in window units, which differ from pixels on high-density screens.
float SdlWindowSurface::toPixelsX(int x) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? static_cast<float>(x) * pixelWidth() / w : static_cast<float>(x);
}

float SdlWindowSurface::toPixelsY(int y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? static_cast<float>(y) * pixelHeight() / h : static_cast<float>(y);
}

bool SdlWindowSurface::translate(const SDL_Event& event, WindowEvents& events) {
  const uint32_t id = windowId();
  // Events that carry a window id belong to this window when it is ours (0: no window named).
  auto mine = [id](uint32_t windowId) { return windowId == 0 || windowId == id; };
  constexpr int64_t kMouseDevice = -1;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (!mine(event.button.windowID) || event.button.which == SDL_TOUCH_MOUSEID ||
          event.button.button != SDL_BUTTON_LEFT)
        return false;
      events.pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, kMouseDevice,
                     0, toPixelsX(event.button.x), toPixelsY(event.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (!mine(event.motion.windowID) || event.motion.which == SDL_TOUCH_MOUSEID ||
          !(event.motion.state & SDL_BUTTON_LMASK))
        return false;
      events.pointer(PointerPhase::Move, kMouseDevice, 0, toPixelsX(event.motion.x),
                     toPixelsY(event.motion.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!mine(event.tfinger.windowID)) return false;
      PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                           : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                        : PointerPhase::Move;
      // Finger positions are fractions of the window.
      events.pointer(phase, event.tfinger.touchId, event.tfinger.fingerId, event.tfinger.x * pixelWidth(),
                     event.tfinger.y * pixelHeight());
      return true;
    }
    case SDL_TEXTINPUT:
      if (!mine(event.text.windowID)) return false;
      events.textInput(event.text.text);
      return true;
    case SDL_TEXTEDITING:
      if (!mine(event.edit.windowID)) return false;
      events.textEditing(event.edit.text);
      return true;
    case SDL_KEYDOWN:
      if (!mine(event.key.windowID) || !isTextInputActive()) return false;
      if (event.key.keysym.sym == SDLK_BACKSPACE) {
        events.editingKey(EditingKey::Backspace);
      } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
        events.editingKey(EditingKey::Return);
      } else {
        return false;
      }
      return true;
    case SDL_APP_LOWMEMORY:
      events.windowState(WindowState::LowMemory);
      return true;
    case SDL_QUIT:
      events.windowState(WindowState::Quit);
      return true;
    case SDL_WINDOWEVENT:
      if (!mine(event.window.windowID)) return false;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          events.windowState(WindowState::FocusGained);
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          events.windowState(WindowState::FocusLost);
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
          events.windowState(WindowState::Minimised);
          return true;
        case SDL_WINDOWEVENT_RESTORED:
          events.windowState(WindowState::Restored);
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          events.resized(pixelWidth(), pixelHeight());
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace host
