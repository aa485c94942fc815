// Text fields: becoming first responder by a tap, the imitated keyboard's notifications on the
// host clock, typing through SDL text events, the delegate's refusals (a limit in UTF-16 units)
// and handing the keyboard from one field to another.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "host/device/DeviceProfile.h"
#include "host/host.h"
#include "host/ui/sdl/SdlTextInput.h"

using namespace host;

namespace {

struct Recorder : TextFieldDelegate {
  std::vector<std::string> calls;
  std::size_t maxUnits = 100;
  bool allowEnd = true;
  bool textFieldShouldBeginEditing(TextField&) override { calls.push_back("shouldBegin"); return true; }
  void textFieldDidBeginEditing(TextField&) override { calls.push_back("didBegin"); }
  bool textFieldShouldEndEditing(TextField&) override { calls.push_back("shouldEnd"); return allowEnd; }
  void textFieldDidEndEditing(TextField&) override { calls.push_back("didEnd"); }
  bool shouldChangeCharacters(TextField& f, std::size_t, std::size_t length, const std::string& r) override {
    return TextField::utf16Length(f.text()) - length + TextField::utf16Length(r) <= maxUnits;
  }
  bool textFieldShouldReturn(TextField& f) override {
    calls.push_back("return");
    f.resignFirstResponder();
    return false;
  }
};

struct KeyboardFixture : uitest::ClockFixture {
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 320, 480));
  std::vector<std::string> notes;
  Value lastInfo;
  KeyboardFixture() {
    // A phone of 320x480 points, as the window.
    DeviceProfile phone = DeviceProfile::phone();
    phone.pixelHeight = 960;
    DeviceProfile::setCurrent(phone);
    window->makeKeyAndVisible();
    for (const char* name : {kKeyboardWillShowNotification, kKeyboardDidShowNotification,
                             kKeyboardWillHideNotification, kKeyboardDidHideNotification})
      NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification& n) {
        notes.push_back(n.name);
        lastInfo = n.userInfo;
      });
  }
  ~KeyboardFixture() {
    NotificationCenter::defaultCenter().removeObserver(this);
    DeviceProfile::setCurrent(DeviceProfile::phone());
  }
};

void pushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

void pumpSdl() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) SdlTextInput::handleEvent(e);
}

}  // namespace

TEST(TextField, TypingThroughSdlTextEventsWithKeyboardNotifications) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SdlTextInput::install();
  KeyboardFixture f;
  auto field = std::make_shared<TextField>(Rect(10, 10, 200, 30));
  Recorder delegate;
  field->setDelegate(&delegate);
  int changes = 0;
  field->addAction(kControlEventEditingChanged, [&](Control&) { ++changes; });
  f.window->addSubview(field);

  f.window->sendTouch(TouchPhase::Began, 1, Point{20, 20});
  f.window->sendTouch(TouchPhase::Ended, 1, Point{20, 20});
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(TextField::current(), field.get());
  EXPECT_TRUE(SDL_IsTextInputActive());
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"shouldBegin", "didBegin"}));
  EXPECT_EQ(f.notes, std::vector<std::string>{kKeyboardWillShowNotification});
  // The keyboard slides up from below the screen's bottom edge (a phone keyboard is 216 points tall).
  EXPECT_EQ(f.lastInfo[kKeyboardFrameEndKey].list()[1].doubleValue(), 480 - 216);
  EXPECT_EQ(f.lastInfo[kKeyboardFrameBeginKey].list()[1].doubleValue(), 480);
  EXPECT_EQ(f.lastInfo[kKeyboardAnimationDurationKey].doubleValue(), Keyboard::kAnimationDuration);
  f.tick(Keyboard::kAnimationDuration);
  EXPECT_EQ(f.notes.back(), kKeyboardDidShowNotification);

  pushText("h\xC3\xA9");
  pushText("y");
  pushKey(SDLK_BACKSPACE);
  pushKey(SDLK_a);  // not text: ignored
  pumpSdl();
  EXPECT_EQ(field->text(), "h\xC3\xA9");
  EXPECT_EQ(changes, 3);

  // A change that would pass the limit is refused whole; counting is in UTF-16 units.
  delegate.maxUnits = 3;
  pushText("\xF0\x9F\x98\x80");  // one character, two units
  pumpSdl();
  EXPECT_EQ(field->text(), "h\xC3\xA9");
  pushText("!");
  pumpSdl();
  EXPECT_EQ(field->text(), "h\xC3\xA9!");

  // Return: the delegate ends editing and the keyboard goes down.
  delegate.calls.clear();
  pushKey(SDLK_RETURN);
  pumpSdl();
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"return", "shouldEnd", "didEnd"}));
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(f.notes.back(), kKeyboardWillHideNotification);
  f.tick(Keyboard::kAnimationDuration);
  EXPECT_EQ(f.notes.back(), kKeyboardDidHideNotification);
  pushText("x");
  pumpSdl();
  EXPECT_EQ(field->text(), "h\xC3\xA9!");  // nobody takes input now
  SDL_Quit();
}

TEST(TextField, RefusalsAndHandingTheKeyboardOn) {
  KeyboardFixture f;
  auto first = std::make_shared<TextField>(Rect(0, 0, 100, 30));
  auto second = std::make_shared<TextField>(Rect(0, 40, 100, 30));
  auto offscreen = std::make_shared<TextField>(Rect(0, 0, 100, 30));
  Recorder d1, d2;
  first->setDelegate(&d1);
  second->setDelegate(&d2);
  f.window->addSubview(first);
  f.window->addSubview(second);
  EXPECT_FALSE(offscreen->becomeFirstResponder());

  ASSERT_TRUE(first->becomeFirstResponder());
  f.tick(1);
  f.notes.clear();
  d1.allowEnd = false;
  EXPECT_FALSE(second->becomeFirstResponder());
  EXPECT_TRUE(first->isFirstResponder());
  EXPECT_FALSE(first->resignFirstResponder());

  d1.allowEnd = true;
  ASSERT_TRUE(second->becomeFirstResponder());
  EXPECT_FALSE(first->isEditing());
  EXPECT_EQ(Keyboard::shared().responder(), second.get());
  EXPECT_TRUE(Keyboard::shared().isShown());
  f.tick(1);
  EXPECT_TRUE(f.notes.empty());  // the keyboard stayed up
  Keyboard::shared().insertText("ok");
  EXPECT_EQ(second->text(), "ok");
  EXPECT_EQ(first->text(), "");

  second->setSecureTextEntry(true);
  second->setKeyboardType(KeyboardType::EmailAddress);
  EXPECT_EQ(second->keyboardType(), KeyboardType::EmailAddress);
  // A field that leaves the window stops editing and takes the keyboard down.
  second->removeFromSuperview();
  EXPECT_FALSE(second->isEditing());
  EXPECT_EQ(Keyboard::shared().responder(), nullptr);
  EXPECT_FALSE(Keyboard::shared().isShown());
  EXPECT_EQ(d2.calls.back(), "didEnd");
}
