// The X error handler that turns errors about a watched window into "lost" for that window.
#include "host/gl/sdl/X11WindowWatch.h"

#include <SDL2/SDL_syswm.h>

#include <map>
#include <mutex>

namespace host {
namespace {

// GLX's error numbers for a drawable or window that does not exist, after the extension's error
// base (the GLX protocol's own numbering).
constexpr int kGlxBadDrawable = 2;
constexpr int kGlxBadWindow = 12;

std::mutex watchMutex;
std::map<unsigned long, bool> watched;  // X window -> lost
int glxErrorBase = -1;                  // -1: GLX not on the display
XErrorHandler previousHandler = nullptr;
bool handlerInstalled = false;

bool namesAMissingWindow(const XErrorEvent& error) {
  if (error.error_code == BadWindow || error.error_code == BadDrawable) return true;
  return glxErrorBase >= 0 && (error.error_code == glxErrorBase + kGlxBadDrawable ||
                               error.error_code == glxErrorBase + kGlxBadWindow);
}

// Called by Xlib (which forbids requests here) on the thread that read the error.
int onXError(Display* display, XErrorEvent* error) {
  {
    std::lock_guard<std::mutex> lock(watchMutex);
    // An error naming a missing window shows a watched window gone. Once it is known gone, every
    // error about it is taken, whatever its code: the requests that made them (a swap, a focus, a
    // property, an extension's) only follow from the window being gone.
    auto found = watched.find(error->resourceid);
    if (found != watched.end() && (found->second || namesAMissingWindow(*error))) {
      found->second = true;
      return 0;
    }
  }
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

unsigned long watchX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  const unsigned long xWindow = info.info.x11.window;
  int opcode = 0, firstEvent = 0, firstError = 0;
  const bool glx = XQueryExtension(info.info.x11.display, "GLX", &opcode, &firstEvent, &firstError);
  std::lock_guard<std::mutex> lock(watchMutex);
  watched[xWindow] = false;
  if (glx) glxErrorBase = firstError;
  if (!handlerInstalled) {
    // Installed once for the process, after the first window exists, so SDL's own temporary
    // handlers (which put back what they found) keep it.
    previousHandler = XSetErrorHandler(onXError);
    handlerInstalled = true;
  }
  return xWindow;
}

bool x11WindowLost(unsigned long window) {
  std::lock_guard<std::mutex> lock(watchMutex);
  auto found = watched.find(window);
  return found != watched.end() && found->second;
}

void forgetX11Window(unsigned long window) {
  std::lock_guard<std::mutex> lock(watchMutex);
  auto found = watched.find(window);
  if (found != watched.end() && !found->second) watched.erase(found);
}

}  // namespace host
