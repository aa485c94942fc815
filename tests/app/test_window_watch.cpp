// A window of the program destroyed by another X client, in process on the test process's virtual
// screen: the program's next request about it shows it gone (a close, not Xlib's exit), and every
// later error about that window, whatever its code, is taken the same way instead of ending the
// process through Xlib's default handler.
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

TEST(WindowWatch, EveryErrorAboutAWindowKnownDestroyedIsTakenInsteadOfEndingTheProcess) {
  // The size the window-fit tests use: the screen is the process's.
  const std::string& display = apptest::processVirtualDisplay(800, 600);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::unique_ptr<host::WindowSurface> window = host::createWindowSurface("watched", 64, 48);
  ASSERT_TRUE(window);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  auto* surface = static_cast<host::SdlWindowSurface*>(window.get());
  ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GetWindowFromID(surface->windowId()), &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  Display* own = info.info.x11.display;
  const Window xWindow = info.info.x11.window;

  // Another client destroys it; the program's next request about it fails with BadWindow.
  Display* other = XOpenDisplay(display.c_str());
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, xWindow);
  XSync(other, False);
  XCloseDisplay(other);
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

}  // namespace
