// A window of the program destroyed by another X client, in process on the test process's virtual
// screen: the program's next request about it shows it gone (a close, not Xlib's exit), and every
// later error about that window, whatever its code, is taken the same way instead of ending the
// process through Xlib's default handler; the frames drawn into it before the close notices leave
// the GL driver whole, as it reads the gone window's size as empty.
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "VirtualScreen.h"
#include "host/gl/WindowSurface.h"
#include "host/gl/sdl/SdlWindowSurface.h"
#include "host/gl/sdl/X11WindowWatch.h"

// Last: Xlib defines macros (None, True, Status, ...) that the headers above must not see.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

// Counts the quits a window reports.
class Quits : public host::WindowEvents {
 public:
  void pointer(host::PointerPhase, int64_t, int64_t, float, float) override {}
  void textInput(const std::string&) override {}
  void textEditing(const std::string&) override {}
  void editingKey(host::EditingKey) override {}
  void windowState(host::WindowState state) override { count += state == host::WindowState::Quit; }
  void resized(int, int) override {}
  int count = 0;
};

// The process's virtual screen, for the windows of these tests; empty when Xvfb did not start.
const std::string& virtualDisplay() {
  // The size the window-fit tests use: the screen is the process's.
  const std::string& display = apptest::processVirtualDisplay(800, 600);
  if (!display.empty()) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  return display;
}

// The X display and window under a window surface.
struct XWindowOf {
  Display* display = nullptr;
  Window window = 0;
};
XWindowOf xWindowOf(host::WindowSurface& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  auto& surface = static_cast<host::SdlWindowSurface&>(window);
  if (!SDL_GetWindowWMInfo(SDL_GetWindowFromID(surface.windowId()), &info) || info.subsystem != SDL_SYSWM_X11)
    return {};
  return {info.info.x11.display, info.info.x11.window};
}

// What a window tool's "close" does: another client destroys the window.
void destroyFromOutside(const std::string& display, Window window) {
  Display* other = XOpenDisplay(display.c_str());
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, window);
  XSync(other, False);
  XCloseDisplay(other);
}

TEST(WindowWatch, EveryErrorAboutAWindowKnownDestroyedIsTakenInsteadOfEndingTheProcess) {
  const std::string& display = virtualDisplay();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  std::unique_ptr<host::WindowSurface> window = host::createWindowSurface("watched", 64, 48);
  ASSERT_TRUE(window);
  const XWindowOf x = xWindowOf(*window);
  ASSERT_NE(x.display, nullptr);
  Display* own = x.display;
  const Window xWindow = x.window;

  // Another client destroys it; the program's next request about it fails with BadWindow.
  destroyFromOutside(display, xWindow);
  XMapRaised(own, xWindow);
  XSync(own, False);
  EXPECT_TRUE(host::x11WindowLost(xWindow));
  Quits quits;
  window->pumpEvents(quits);
  EXPECT_EQ(quits.count, 1);

  // Errors of other codes about the same window, as Xlib hands them to the process's handler
  // (a focus, a property, an extension's request): taken, where Xlib's own handler would print
  // the error and exit.
  const XErrorHandler handler = XSetErrorHandler(nullptr);
  XSetErrorHandler(handler);
  ASSERT_NE(handler, nullptr);
  struct Case {
    unsigned char code, request;
  };
  for (const Case c : {Case{BadMatch, X_SetInputFocus}, Case{BadValue, X_ChangeProperty}, Case{BadAccess, 0},
                       Case{BadImplementation, 0}}) {
    XErrorEvent error{};
    error.type = 0;
    error.display = own;
    error.resourceid = xWindow;
    error.serial = NextRequest(own);
    error.error_code = c.code;
    error.request_code = c.request;
    EXPECT_EQ(handler(own, &error), 0) << int(c.code);
  }
  EXPECT_TRUE(host::x11WindowLost(xWindow));
  window->pumpEvents(quits);
  EXPECT_EQ(quits.count, 1);  // reported once
  window.reset();             // its own destroy of the gone window is taken too
  XSync(own, False);
}

// One frame: the drawable cleared by the rasteriser's threads, presented.
void drawFrame(host::WindowSurface& window, float red) {
  glClearColor(red, 0.5f, 0.25f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  window.present();
}

TEST(WindowWatch, FramesDrawnIntoAWindowDestroyedFromOutsideLeaveTheProcessWhole) {
  const std::string& display = virtualDisplay();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::unique_ptr<host::WindowSurface> window = host::createWindowSurface("destroyed", 64, 48);
    ASSERT_TRUE(window);
    const XWindowOf x = xWindowOf(*window);
    ASSERT_NE(x.display, nullptr);
    drawFrame(*window, 0.1f);
    destroyFromOutside(display, x.window);
    // The frames that follow before the close notices: the driver asks the gone window its size.
    for (int frame = 0; frame < 3; ++frame) drawFrame(*window, 0.2f * frame);
    // Its size, asked as the driver asks it: a failure that reads as empty, not as what lay about.
    Window root = 1;
    int left = -1, top = -1;
    unsigned width = 12345, height = 12345, border = 1, depth = 1;
    EXPECT_EQ(XGetGeometry(x.display, x.window, &root, &left, &top, &width, &height, &border, &depth), 0);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 0u);
    Quits quits;
    window->pumpEvents(quits);
    EXPECT_EQ(quits.count, 1);
    window.reset();
    XSync(x.display, False);
  }
}

}  // namespace
