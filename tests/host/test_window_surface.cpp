// The window surface under SDL's offscreen video driver: a cleared frame reads back, resizing,
// and SDL's mouse, finger, text, key and window events arriving as window events in pixels.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PixelCheck.h"
#include "host/gl/WindowSurface.h"
#include "host/gl/sdl/SdlWindowSurface.h"

namespace {

// Records every window event as one line.
class Recorder : public host::WindowEvents {
 public:
  // The phase's value indexes the names in order: down, move, up, cancel. The device and finger
  // come next, then the position cut to whole pixels.
  void pointer(host::PointerPhase phase, int64_t device, int64_t finger, float x, float y) override {
    static const char* names[] = {"down", "move", "up", "cancel"};
    log.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(device) + "/" +
                  std::to_string(finger) + " " + std::to_string(static_cast<int>(x)) + "," +
                  std::to_string(static_cast<int>(y)));
  }
  void textInput(const std::string& text) override { log.push_back("text " + text); }
  void textEditing(const std::string& text) override { log.push_back("editing " + text); }
  void editingKey(host::EditingKey key) override {
    log.push_back(key == host::EditingKey::Backspace ? "backspace" : "return");
  }
  // The state's value indexes the names in the enum's order.
  void windowState(host::WindowState state) override {
    static const char* names[] = {"focus gained", "focus lost", "minimised",
                                  "restored",     "low memory", "quit"};
    log.push_back(names[static_cast<int>(state)]);
  }
  void resized(int w, int h) override {
    log.push_back("resized " + std::to_string(w) + "x" + std::to_string(h));
  }
  std::vector<std::string> log;
};

struct WindowSurfaceTest : ::testing::Test {
  // Creates a 64x48 window. If that fails, the pointer stays empty and each test stops at its
  // ASSERT. The drain empties the events queued by opening the window, so each test's log starts
  // empty.
  WindowSurfaceTest() {
    window = host::createWindowSurface("test", 64, 48);
    if (window) {
      Recorder drain;
      window->pumpEvents(drain);  // what opening the window queued
    }
  }
  // Returns the SDL window id that is written into pushed events, so they count as this window's
  // events.
  uint32_t id() const { return static_cast<host::SdlWindowSurface*>(window.get())->windowId(); }
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // Motion events carry the held buttons as a mask in state, and a button of 0 means nothing is
  // held. Button events carry the single button instead.
  SDL_Event mouse(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id();
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = button ? SDL_BUTTON(button) : 0;
    } else {
      e.button.windowID = id();
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // Every finger comes from touch device 3, with its position given as fractions of the window.
  SDL_Event finger(uint32_t type, SDL_FingerID fingerId, float x, float y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = id();
    return e;
  }
  SDL_Event windowEvent(uint8_t which) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id();
    e.window.event = which;
    return e;
  }
  std::unique_ptr<host::WindowSurface> window;
  Recorder rec;
};

// Framebuffer 0 is the default one. The clear colour scaled to bytes is 255, 127.5 and 63.75, and
// pixelNear compares these against 255, 128 and 64.
TEST_F(WindowSurfaceTest, AClearedFrameReadsBack) {
  ASSERT_TRUE(window);
  EXPECT_EQ(window->pixelWidth(), 64);
  EXPECT_EQ(window->pixelHeight(), 48);
  EXPECT_EQ(window->framebuffer(), 0u);
  ASSERT_TRUE(window->makeCurrent());
  glClearColor(1.0f, 0.5f, 0.25f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(testsupport::pixelNear(*window, 0, 0, {255, 128, 64, 255}));
  EXPECT_TRUE(testsupport::pixelNear(*window, 63, 47, {255, 128, 64, 255}));
  EXPECT_TRUE(window->present());
  std::vector<uint8_t> rgba;
  // An 8x8 block at (60, 40) would reach x 67 and y 47 on a 64x48 surface.
  EXPECT_FALSE(window->readPixels(60, 40, 8, 8, rgba));  // leaves the surface
}

// A zero width is refused. A successful resize updates the sizes at once and also queues a resize
// event that shows up on the next pump.
TEST_F(WindowSurfaceTest, ResizeChangesTheDrawableAndReportsIt) {
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->resize(0, 10));
  ASSERT_TRUE(window->resize(100, 80));
  EXPECT_EQ(window->pixelWidth(), 100);
  EXPECT_EQ(window->pixelHeight(), 80);
  window->pumpEvents(rec);
  EXPECT_NE(std::find(rec.log.begin(), rec.log.end(), "resized 100x80"), rec.log.end());
}

// Only the left button counts, and it becomes device -1, finger 0. Hovering, other buttons and the
// mouse events SDL makes from touches give nothing. Six events are pushed, and pumpEvents returns
// 3, the number passed on.
TEST_F(WindowSurfaceTest, TheMouseIsOneFingerWhileItsButtonIsHeld) {
  ASSERT_TRUE(window);
  push(mouse(SDL_MOUSEMOTION, 5, 5, 0));  // hovering: nothing
  push(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  push(mouse(SDL_MOUSEMOTION, 12, 22));
  push(mouse(SDL_MOUSEBUTTONUP, 14, 24));
  push(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));  // other buttons: nothing
  SDL_Event fromTouch = mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
  fromTouch.button.which = SDL_TOUCH_MOUSEID;  // a finger's mouse echo: nothing
  push(fromTouch);
  EXPECT_EQ(window->pumpEvents(rec), 3);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down -1/0 10,20", "move -1/0 12,22", "up -1/0 14,24"}));
}

TEST_F(WindowSurfaceTest, FingersArriveInPixels) {
  ASSERT_TRUE(window);
  push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  push(finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
  push(finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
  window->pumpEvents(rec);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down 3/7 32,12", "move 3/7 48,24", "up 3/7 64,48"}));
}

// Editing keys are passed on only while text input is on. Letter keys are never passed on as keys,
// even then.
TEST_F(WindowSurfaceTest, TextAndEditingKeysWhileTextInputIsOn) {
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->isTextInputActive());
  SDL_Event key;
  SDL_zero(key);
  key.type = SDL_KEYDOWN;
  key.key.windowID = id();
  key.key.keysym.sym = SDLK_BACKSPACE;
  push(key);  // text input off: ignored
  window->pumpEvents(rec);
  EXPECT_TRUE(rec.log.empty());

  window->startTextInput();
  EXPECT_TRUE(window->isTextInputActive());
  SDL_Event text;
  SDL_zero(text);
  text.type = SDL_TEXTINPUT;
  text.text.windowID = id();
  // The text is copied byte for byte, and the log check expects the same bytes back.
  std::strcpy(text.text.text, "Rex\xC3\xA9");
  push(text);
  SDL_Event editing;
  SDL_zero(editing);
  editing.type = SDL_TEXTEDITING;
  editing.edit.windowID = id();
  std::strcpy(editing.edit.text, "ka");
  push(editing);
  push(key);
  key.key.keysym.sym = SDLK_RETURN;
  push(key);
  key.key.keysym.sym = SDLK_a;  // typed letters come as text, not keys
  push(key);
  window->pumpEvents(rec);
  window->stopTextInput();
  EXPECT_FALSE(window->isTextInputActive());
  EXPECT_EQ(rec.log, (std::vector<std::string>{"text Rex\xC3\xA9", "editing ka", "backspace", "return"}));
}

// Events for another window id are dropped. Low memory and quit carry no window id and always
// pass.
TEST_F(WindowSurfaceTest, WindowStates) {
  ASSERT_TRUE(window);
  for (uint8_t which : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                        SDL_WINDOWEVENT_FOCUS_GAINED})
    push(windowEvent(which));
  SDL_Event other = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  other.window.windowID = id() + 100;  // another window's: ignored
  push(other);
  SDL_Event low;
  SDL_zero(low);
  low.type = SDL_APP_LOWMEMORY;
  push(low);
  SDL_Event quit;
  SDL_zero(quit);
  quit.type = SDL_QUIT;
  push(quit);
  window->pumpEvents(rec);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"focus lost", "minimised", "restored", "focus gained",
                                               "low memory", "quit"}));
}

}  // namespace
