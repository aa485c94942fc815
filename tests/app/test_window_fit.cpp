// The program's window on a small screen: a virtual X server (Xvfb) of 800 x 600 started by the
// test, the tablet launched in a window on it, the whole window on the screen, and clicks made
// through the X server (XTest) in the window's corners reaching the game at its screen's corners;
// a small phone that fits opens at its own size; a script plays in the scaled window on the game's
// clock at its real pace.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "HangLimit.h"
#include "VirtualScreen.h"
#include "engine/platform/linux/EAGLView.h"
#include "host/gl/sdl/SdlWindowSurface.h"

// Last: Xlib defines macros (None, True, Status, ...) that the headers above must not see.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace canvas;

namespace {

constexpr int kScreenWidth = 800, kScreenHeight = 600;

// The test process's one virtual screen: the video system keeps its connection to it between
// tests (the window watch's test opens its window there too).
const std::string& virtualDisplay() { return apptest::processVirtualDisplay(kScreenWidth, kScreenHeight); }

// Claims every touch before the game's own handlers and keeps where each began, in design points
// (y down).
class FirstTouches : public CCObject, public CCTouchDelegate {
 public:
  bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
    began.push_back(touch->getLocationInView());
    return true;
  }
  std::vector<CCPoint> began;
};

struct WindowFitTest : apptest::AppTest {
  ~WindowFitTest() override {
    launcher.reset();
    if (x11) XCloseDisplay(x11);
  }

  // The device in a window on the virtual screen, as the program launches it.
  bool launchInWindow(const host::DeviceProfile& device, Script script = Script()) {
    const std::string& display = virtualDisplay();
    if (display.empty()) return false;
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The first click moves the pointer in and gives the window the focus at once: SDL would
    // take it for a click that only focuses the window.
    setenv("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1", 1);
    CommandLine options;
    options.device = device;
    options.home = home.path().string();
    if (!script.events().empty()) options.script = "visit.txt";
    launcher = std::make_unique<Launcher>(options, std::move(script));
    if (!launcher->launch()) return false;
    x11 = XOpenDisplay(display.c_str());
    return x11 != nullptr;
  }
  SDL_Window* sdlWindow() {
    auto* surface = static_cast<host::SdlWindowSurface*>(controller().glView()->renderer()->window());
    return SDL_GetWindowFromID(surface->windowId());
  }
  // The X window and where its inside lies on the screen.
  Window xWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(sdlWindow(), &info) ? info.info.x11.window : 0;
  }
  void geometry(int& x, int& y, int& width, int& height) {
    XWindowAttributes attributes;
    XGetWindowAttributes(x11, xWindow(), &attributes);
    Window child;
    XTranslateCoordinates(x11, xWindow(), DefaultRootWindow(x11), 0, 0, &x, &y, &child);
    width = attributes.width;
    height = attributes.height;
  }
  // A click through the X server at a point of the screen, then the window's events until the
  // touch has arrived (the X server hands them to the game's own connection) or the hang limit.
  void click(int screenX, int screenY, FirstTouches& touches) {
    const size_t before = touches.began.size();
    XTestFakeMotionEvent(x11, DefaultScreen(x11), screenX, screenY, CurrentTime);
    XTestFakeButtonEvent(x11, 1, True, CurrentTime);
    XTestFakeButtonEvent(x11, 1, False, CurrentTime);
    XSync(x11, False);
    const auto limit = std::chrono::steady_clock::now() + testsupport::kHangLimit;
    while (touches.began.size() == before && std::chrono::steady_clock::now() < limit) {
      SDL_WaitEventTimeout(nullptr, 100);
      controller().glView()->pumpEvents();
    }
  }

  Display* x11 = nullptr;
};

TEST_F(WindowFitTest, ATabletWindowFitsASmallScreenAndItsCornersAreTheGamesCorners) {
  ASSERT_TRUE(launchInWindow(host::DeviceProfile::tablet())) << "no window on " << virtualDisplay();
  EAGLView* glView = controller().glView();
  // The game keeps the tablet's own frame and design.
  EXPECT_EQ(CCEGLView::sharedOpenGLView()->getFrameSize().width, 1536);
  EXPECT_FLOAT_EQ(director()->getWinSize().width, 384);
  EXPECT_FLOAT_EQ(director()->getWinSize().height, 512);

  int x = 0, y = 0, width = 0, height = 0;
  geometry(x, y, width, height);
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
  EXPECT_LE(x + width, kScreenWidth);
  EXPECT_LE(y + height, kScreenHeight);
  // As large as the screen allows, with the tablet's aspect, and drawn at that size.
  EXPECT_GE(height, kScreenHeight * 8 / 10);
  EXPECT_NEAR(double(width) / height, 1536.0 / 2048.0, 0.01);
  EXPECT_EQ(glView->surfaceSize().width, width);
  EXPECT_EQ(glView->surfaceSize().height, height);

  FirstTouches* touches = new FirstTouches();
  director()->getTouchDispatcher()->addTargetedDelegate(touches, -1000, true);
  click(x, y, *touches);
  click(x + width - 1, y + height - 1, *touches);
  director()->getTouchDispatcher()->removeDelegate(touches);
  const std::vector<CCPoint> began = touches->began;
  touches->release();
  ASSERT_EQ(began.size(), 2u);
  // The corner pixels' own corners, to within half a window pixel (this many design points).
  const float pixel = 384.0f / width;
  EXPECT_NEAR(began[0].x, 0, pixel / 2);
  EXPECT_NEAR(began[0].y, 0, pixel / 2);
  EXPECT_NEAR(began[1].x, 384 - pixel, pixel / 2);
  EXPECT_NEAR(began[1].y, 512 - pixel, pixel / 2);
}

TEST_F(WindowFitTest, ADeviceScreenThatFitsOpensAtItsOwnSize) {
  host::DeviceProfile phone = host::DeviceProfile::phone();
  phone.pixelWidth = 320;
  phone.pixelHeight = 480;
  phone.scale = 1;
  ASSERT_TRUE(launchInWindow(phone)) << "no window on " << virtualDisplay();
  int x = 0, y = 0, width = 0, height = 0;
  geometry(x, y, width, height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 480);
  EXPECT_TRUE(controller().glView()->pictureFit().isIdentity());
}

TEST_F(WindowFitTest, AScriptPlaysInTheScaledWindowOnTheGamesClockAtItsRealPace) {
  Script script;
  std::string error;
  ASSERT_TRUE(Script::parse("0.5 down 100 700\n0.6 up 100 700\n", "visit.txt", script, error)) << error;
  ASSERT_TRUE(launchInWindow(host::DeviceProfile::tablet(), std::move(script)));
  ASSERT_FALSE(controller().glView()->pictureFit().isIdentity());  // the tablet is shrunk to fit
  FirstTouches* touches = new FirstTouches();
  director()->getTouchDispatcher()->addTargetedDelegate(touches, -1000, true);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(launcher->runLoop(), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  director()->getTouchDispatcher()->removeDelegate(touches);
  const std::vector<CCPoint> began = touches->began;
  touches->release();

  // One second past the last event, one frame every 1/60 s of the real clock.
  EXPECT_EQ(launcher->framesDrawn(), launcher->frameCount());
  EXPECT_GE(seconds, launcher->frameCount() / 60.0 - 0.05);
  // The script's screen point, in design points (the tablet's 768 points wide to its 384-wide design).
  ASSERT_EQ(began.size(), 1u);
  const float designPerPoint = director()->getWinSize().width / 768.0f;
  EXPECT_NEAR(began[0].x, 100 * designPerPoint, 1);
  EXPECT_NEAR(began[0].y, 700 * designPerPoint, 1);
}

}  // namespace
