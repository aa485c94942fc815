// The edit box's native field: opening and closing the keyboard on the key window, typing through
// synthesised SDL text events, the length limit in UTF-16 units, the return key ending editing
// and handing the text back, the keyboard traits, the padding and the design-to-native geometry.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/linux/EAGLView.h"
#include "extensions/canvas-extensions.h"
#include "host/host.h"
#include "host/ui/sdl/SdlTextInput.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

// Records what the controller asks of the implementation; the text lives in the native field.
class RecordingImpl : public CCEditBoxImpl {
 public:
  // Gives the base no owner; the controller pointer is filled in only after the controller is set
  // up, so the overrides that use it must not run before SetUp.
  RecordingImpl() : CCEditBoxImpl(nullptr) {}
  // Set in SetUp once initWithFrame has succeeded; isEditing, setText and getText all go through
  // it.
  EditBoxImplIOS* controller = nullptr;
  // -1 is the no-limit value in the length-limit table; that test writes this field directly
  // between cases.
  int maxLength = -1;
  // One entry per setText call, so a test can check exactly which text the controller handed back
  // and how many times.
  std::vector<std::string> setTexts;
  std::string textCopy;

  bool initWithSize(const CCExtent&) override { return true; }
  void setFont(const char*, int) override {}
  void setFontColor(const ccColor3B&) override {}
  void setPlaceholderFont(const char*, int) override {}
  void setPlaceholderFontColor(const ccColor3B&) override {}
  void setInputMode(int) override {}
  void setInputFlag(int) override {}
  void setMaxLength(int n) override { maxLength = n; }
  int getMaxLength() override { return maxLength; }
  void setReturnType(int) override {}
  bool isEditing() override { return controller->isEditState(); }
  void setText(const char* text) override {
    setTexts.push_back(text);
    // The text is forwarded to the native field, so the field stays the only place the text lives.
    controller->textField()->setText(text);
  }
  const char* getText() override {
    // The text is copied into a member so that the returned pointer stays valid until the next
    // getText call.
    textCopy = controller->textField()->text();
    return textCopy.c_str();
  }
  void setPlaceHolder(const char*) override {}
  void doAnimationWhenKeyboardMove(float, float) override {}
  void openKeyboard() override {}
  void closeKeyboard() override {}
  void setPosition(const CCPoint&) override {}
  void setVisible(bool) override {}
  void setContentSize(const CCExtent&) override {}
  void setAnchorPoint(const CCPoint&) override {}
  void visit() override {}
  void onEnter() override {}
};

struct FieldFixture : ::testing::Test {
  host::ManualClock clock;
  host::ScopedClock scoped{clock};
  // Held by shared_ptr so that a test can drop the only reference and run with no key window.
  std::shared_ptr<host::Window> window = std::make_shared<host::Window>(host::Rect(0, 0, 320, 480));
  // Declared before the controller so that it is destroyed after it, because the controller keeps
  // a pointer to it.
  RecordingImpl impl;
  EditBoxImplIOS controller;
  // Counts calls to the end-editing handler installed in SetUp.
  int ended = 0;

  static void SetUpTestSuite() {
    // Only the event subsystem is started, which is all that pushing and polling synthesised
    // events needs; the text-input bridge is installed once for the whole suite.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    host::SdlTextInput::install();
  }
  void SetUp() override {
    // The window must be key before any test opens the keyboard, because openKeyboard puts the
    // field on the key window.
    window->makeKeyAndVisible();
    ASSERT_TRUE(controller.initWithFrame(host::Rect(0, 0, 200, 30), &impl));
    impl.controller = &controller;
    controller.setEndEditingHandler([this] { ++ended; });
  }
  void TearDown() override {
    // Any editing a test left open is ended, and three turns of ten seconds let timed run-loop
    // work finish before the next test.
    controller.closeKeyboard();
    for (int i = 0; i < 3; ++i) tick(10);
  }
  void tick(double seconds) {
    // The manual clock moves first, so work timed on the run loop is due when the loop turns once.
    clock.advance(seconds);
    host::RunLoop::main().runOnce();
  }
  static void push(const SDL_Event& e) {
    // SDL_PushEvent takes a non-const pointer, so a local copy is pushed.
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
  }
  static void type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed buffer is cut off by SDL_strlcpy.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    // Each helper drains the queue at once, so the effect of a keystroke can be checked on the
    // very next line.
    push(e);
    pump();
  }
  static void key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    push(e);
    pump();
  }
  static void pump() {
    // Every queued event goes to the text-input bridge, which routes it to whatever field is first
    // responder.
    SDL_Event e;
    while (SDL_PollEvent(&e)) host::SdlTextInput::handleEvent(e);
  }
};

TEST_F(FieldFixture, SetUpLeavesTheFieldHiddenOutOfTheTree) {
  auto field = controller.textField();
  EXPECT_TRUE(field->isHidden());
  EXPECT_EQ(field->superview(), nullptr);
  EXPECT_EQ(field->textColor(), host::Color::white());
  EXPECT_EQ(field->font().size, 20);
  EXPECT_EQ(field->delegate(), &controller);
  EXPECT_EQ(controller.editBox(), &impl);
  EXPECT_FALSE(controller.isEditState());

  // Position and content size map straight onto the native frame: (12, 34) and 150 by 40 give the
  // rect checked below.
  controller.setPosition(host::Point{12, 34});
  controller.setContentSize(host::Size{150, 40});
  EXPECT_EQ(field->frame(), host::Rect(12, 34, 150, 40));
}

TEST_F(FieldFixture, AFrameThatCannotHoldAFieldFailsSetUp) {
  EditBoxImplIOS other;
  // A negative width cannot hold a field, so setup fails and leaves no text field behind.
  EXPECT_FALSE(other.initWithFrame(host::Rect(0, 0, -1, 30), &impl));
  EXPECT_EQ(other.textField(), nullptr);
}

TEST_F(FieldFixture, TypingThenReturnEndsEditingAndHandsTheTextBack) {
  controller.openKeyboard();
  auto field = controller.textField();
  EXPECT_EQ(field->superview(), window.get());
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(controller.isEditState());
  EXPECT_TRUE(host::Keyboard::shared().isShown());

  type("Rex");
  // A space then é, two UTF-8 bytes; the backspace that follows removes the whole é, not one byte,
  // leaving "Rex ".
  type(" \xC3\xA9");
  key(SDLK_BACKSPACE);
  EXPECT_EQ(field->text(), "Rex ");
  EXPECT_EQ(ended, 0);

  // Return ends editing and hands the text to the implementation exactly once, which is what
  // setTexts and ended check.
  key(SDLK_RETURN);
  EXPECT_FALSE(controller.isEditState());
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_EQ(impl.setTexts, std::vector<std::string>{"Rex "});
  EXPECT_EQ(ended, 1);
  // After the return key the field stays on the window until the keyboard is closed.
  EXPECT_EQ(field->superview(), window.get());
  controller.closeKeyboard();
  EXPECT_EQ(field->superview(), nullptr);
}

TEST_F(FieldFixture, ClosingTheKeyboardEndsEditingAndLeavesTheTree) {
  controller.openKeyboard();
  type("a");
  // Closing ends editing even without return, and it also takes the field off the window.
  controller.closeKeyboard();
  EXPECT_FALSE(controller.isEditState());
  EXPECT_EQ(controller.textField()->superview(), nullptr);
  EXPECT_FALSE(host::Keyboard::shared().isShown());
  EXPECT_EQ(ended, 1);
  // With the field no longer first responder, typed text goes nowhere and "a" stays.
  type("b");  // no responder any more
  EXPECT_EQ(controller.textField()->text(), "a");
}

TEST_F(FieldFixture, OpeningWithoutAWindowDoesNotEdit) {
  // Dropping the last reference leaves no key window, so openKeyboard has nowhere to put the
  // field.
  window.reset();
  ASSERT_EQ(host::Window::keyWindow(), nullptr);
  controller.openKeyboard();
  EXPECT_FALSE(controller.isEditState());
  EXPECT_EQ(controller.textField()->superview(), nullptr);
}

// Each case counts UTF-16 units, for example 54 x plus "yz" would make 56 units against a limit of
// 55, so the whole paste is refused, while the dog emoji is a surrogate pair, so "a" plus the
// emoji needs 3 units.
TEST_F(FieldFixture, LengthLimitCountsUtf16Units) {
  const std::string fiftyFive(55, 'x');
  struct Case {
    int max;
    std::string start;
    const char* typed;
    std::string expected;
  } cases[] = {
      {55, std::string(54, 'x'), "y", std::string(54, 'x') + "y"},
      {55, fiftyFive, "y", fiftyFive},                        // 56 units: refused
      {55, std::string(54, 'x'), "yz", std::string(54, 'x')},  // a paste that would overflow is refused whole
      {-1, fiftyFive, "yz", fiftyFive + "yz"},                 // no limit
      {0, "", "a", ""},                                        // nothing can be typed
      {2, "a", "\xF0\x9F\x90\xB6", "a"},                       // a dog emoji is two units
      {3, "a", "\xF0\x9F\x90\xB6", "a\xF0\x9F\x90\xB6"},
      {2, "a", "\xC3\xA9", "a\xC3\xA9"},                      // two UTF-8 bytes, one unit
  };
  controller.openKeyboard();
  // The keyboard stays open across cases; only the limit and the starting text change.
  for (const Case& c : cases) {
    impl.maxLength = c.max;
    // The starting text is set on the field directly, so it does not pass through the limit.
    controller.textField()->setText(c.start);
    type(c.typed);
    EXPECT_EQ(controller.textField()->text(), c.expected) << "max " << c.max << " typed " << c.typed;
  }
}

TEST_F(FieldFixture, WithTheKeyboardUpAnotherBoxRemeasuresAndATapOnTheGlViewEndsEditing) {
  // An offscreen surface lets the GL view be built without a real window; the kind is set back to
  // Window at the end.
  EAGLView::setSurfaceKind(CCSurfaceKind::Offscreen);
  std::unique_ptr<EAGLView> view(EAGLView::viewWithFrame(CCRectangle(0, 0, 320, 480)));
  ASSERT_NE(view, nullptr);
  int willShow = 0;
  // Keyed by this, so that removeObserver at the end drops only this observer.
  host::NotificationCenter::defaultCenter().addObserver(this, host::kKeyboardWillShowNotification,
                                                        [&](const host::Notification&) { ++willShow; });
  RecordingImpl otherImpl;
  EditBoxImplIOS other;
  ASSERT_TRUE(other.initWithFrame(host::Rect(0, 40, 200, 30), &otherImpl));
  otherImpl.controller = &other;

  controller.openKeyboard();
  // Ticking the full animation time lets the slide finish, so the view reports the keyboard as
  // shown.
  tick(host::Keyboard::kAnimationDuration);
  ASSERT_TRUE(view->isKeyboardShown());
  EXPECT_EQ(willShow, 1);

  // A second box takes over while the keyboard is up: the first box stops editing, and the
  // will-show notice is posted again only on the next run-loop turn.
  other.openKeyboard();  // the keyboard stays up; the slide is measured again on the next turn
  EXPECT_EQ(willShow, 1);
  host::RunLoop::main().runOnce();
  EXPECT_EQ(willShow, 2);
  EXPECT_FALSE(controller.isEditState());
  // Only the first controller has the end-editing handler, so one call shows that it was the box
  // that lost editing.
  EXPECT_EQ(ended, 1);

  // A touch on the GL view ends whatever box is editing.
  view->touchesBegan({{1, 10, 10}});
  EXPECT_FALSE(other.isEditState());
  EXPECT_FALSE(other.textField()->isFirstResponder());

  other.closeKeyboard();
  // A long tick lets the keyboard's closing run out before the surface kind is reset.
  tick(10);
  host::NotificationCenter::defaultCenter().removeObserver(this);
  EAGLView::setSurfaceKind(CCSurfaceKind::Window);
}

TEST(EditBoxTraits, TablesMapValuesAndFallBackToDefaults) {
  using host::KeyboardType;
  using host::ReturnKeyType;
  // Input modes 0 to 5 each map to their own keyboard type; 6 and -1 fall outside the table and
  // get Default.
  const std::pair<int, KeyboardType> modes[] = {{0, KeyboardType::Default},       {1, KeyboardType::EmailAddress},
                                                {2, KeyboardType::NumbersAndPunctuation}, {3, KeyboardType::PhonePad},
                                                {4, KeyboardType::URL},           {5, KeyboardType::DecimalPad},
                                                {6, KeyboardType::Default},       {-1, KeyboardType::Default}};
  for (const auto& [mode, type] : modes) EXPECT_EQ(EditBoxTraits::keyboardTypeForInputMode(mode), type) << mode;
  // Return types 0 to 4 map one to one; 5 falls back to Default.
  const std::pair<int, ReturnKeyType> returns[] = {{0, ReturnKeyType::Default}, {1, ReturnKeyType::Done},
                                                   {2, ReturnKeyType::Send},    {3, ReturnKeyType::Search},
                                                   {4, ReturnKeyType::Go},      {5, ReturnKeyType::Default}};
  for (const auto& [value, type] : returns) EXPECT_EQ(EditBoxTraits::returnKeyTypeForReturnType(value), type) << value;

  struct FlagCase {
    int flag;
    bool secure;
    host::AutocorrectionType correction;
    host::AutocapitalizationType capitals;
  } flags[] = {
      {0, true, host::AutocorrectionType::Default, host::AutocapitalizationType::None},
      {1, false, host::AutocorrectionType::No, host::AutocapitalizationType::None},
      {2, false, host::AutocorrectionType::Default, host::AutocapitalizationType::Words},
      {3, false, host::AutocorrectionType::Default, host::AutocapitalizationType::Sentences},
      {4, false, host::AutocorrectionType::Default, host::AutocapitalizationType::AllCharacters},
      {5, false, host::AutocorrectionType::Default, host::AutocapitalizationType::None},
  };
  // A fresh field for each flag, so settings from one case cannot carry into the next.
  for (const FlagCase& c : flags) {
    host::TextField field;
    // Flag 0 turns on secure entry, 1 turns off autocorrection, 2 to 4 pick the capitalisation,
    // and 5 changes none of the defaults.
    EditBoxTraits::applyInputFlag(field, c.flag);
    EXPECT_EQ(field.isSecureTextEntry(), c.secure) << c.flag;
    EXPECT_EQ(field.autocorrectionType(), c.correction) << c.flag;
    EXPECT_EQ(field.autocapitalizationType(), c.capitals) << c.flag;
  }
}

TEST(CustomUITextField, TextIsInsetByThePaddingOnEverySide) {
  CustomUITextField field(host::Rect(0, 0, 100, 40));
  field.setPadding(2.5f);
  // The padding of 2.5 comes off each side, so 100 by 40 becomes 95 by 35 starting at (2.5, 2.5).
  EXPECT_EQ(field.textRectForBounds(host::Rect(0, 0, 100, 40)), host::Rect(2.5f, 2.5f, 95, 35));
  // The inset is added to the bounds' own origin, so x 10 becomes 12.5.
  EXPECT_EQ(field.editingRectForBounds(host::Rect(10, 0, 100, 40)), host::Rect(12.5f, 2.5f, 95, 35));
}

// Worked through for contentScale 2: (100, 200) times design scale 2 plus the viewport (10, 20)
// gives pixel (210, 420); flipped in the 960-pixel view that is (210, 540), and divided by 2 it
// becomes (105, 270).
TEST(EditBoxScreenMetrics, DesignPointsBecomeNativePointsByTheRealContentScale) {
  struct Case {
    float contentScale;
    CCExtent size;
    CCPoint screen;
    float padding;
  } cases[] = {
      // design scale 2, viewport (10, 20), view 960 pixels high; design point (100, 200)
      {1, CCExtent(200, 60), CCPoint(210, 960 - 420), 10},
      {2, CCExtent(100, 30), CCPoint(105, 270), 5},
      {3, CCExtent(200.f / 3, 20), CCPoint(70, 180), 10.f / 3},
      {0, CCExtent(200, 60), CCPoint(210, 540), 10},  // no scale known: pixels are points
  };
  for (const Case& c : cases) {
    EditBoxScreenMetrics m;
    m.scaleX = m.scaleY = 2;
    m.viewPortOrigin = CCPoint(10, 20);
    m.viewHeight = 960;
    m.contentScale = c.contentScale;
    // A design size of 100 by 30 doubles to 200 by 60 pixels and is then divided by the content
    // scale; a scale of 0 leaves it in pixels.
    CCExtent size = m.nativeSize(CCExtent(100, 30));
    EXPECT_FLOAT_EQ(size.width, c.size.width) << c.contentScale;
    EXPECT_FLOAT_EQ(size.height, c.size.height) << c.contentScale;
    CCPoint p = m.convertDesignCoordToScreenCoord(CCPoint(100, 200));
    EXPECT_FLOAT_EQ(p.x, c.screen.x) << c.contentScale;
    EXPECT_FLOAT_EQ(p.y, c.screen.y) << c.contentScale;
    // The expected padding is ten pixels divided by the content scale, again with 0 treated as 1.
    EXPECT_FLOAT_EQ(m.nativePadding(), c.padding) << c.contentScale;
  }
}

}  // namespace
