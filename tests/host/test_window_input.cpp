// The window's input mapping: touch ids and routing (view layer first, one finger at a time
// unless multiple touch is on), text to the keyboard's responder, life-cycle calls from window
// states, and the one keyboard: its notifications, its timing and the window's text input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/device/DeviceProfile.h"
#include "host/foundation/NotificationCenter.h"
#include "host/input/InputMapper.h"
#include "host/foundation/ManualClock.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/ScopedClock.h"
#include "host/input/TextInputControl.h"
#include "host/ui/Keyboard.h"

using namespace host;

namespace {

// Builds one log line from the label and each touch as "id@x,y", with the coordinates cut to whole
// numbers, so a touch with id 1 at (10.7, 20.2) becomes "began 1@10,20".
std::string describe(const char* what, const std::vector<TouchPoint>& touches) {
  std::string line = what;
  for (const TouchPoint& t : touches)
    line += " " + std::to_string(t.id) + "@" + std::to_string(static_cast<int>(t.x)) + "," +
            std::to_string(static_cast<int>(t.y));
  return line;
}

// Stands in for all three receivers at once and appends one string per call to a single log. The
// tests can then check the exact order across touch, text and life-cycle calls, for example a
// cancel coming before "resign".
struct Sinks : TouchSink, TextInputResponder, AppLifecycle {
  void touchesBegan(const std::vector<TouchPoint>& t) override { log.push_back(describe("began", t)); }
  void touchesMoved(const std::vector<TouchPoint>& t) override { log.push_back(describe("moved", t)); }
  void touchesEnded(const std::vector<TouchPoint>& t) override { log.push_back(describe("ended", t)); }
  void touchesCancelled(const std::vector<TouchPoint>& t) override {
    log.push_back(describe("cancelled", t));
  }
  void insertText(const std::string& text) override { log.push_back("insert " + text); }
  void deleteBackward() override { log.push_back("deleteBackward"); }
  void setMarkedText(const std::string& text) override { log.push_back("marked " + text); }
  void insertReturn() override { log.push_back("return"); }
  void willResignActive() override { log.push_back("resign"); }
  void didBecomeActive() override { log.push_back("active"); }
  void didEnterBackground() override { log.push_back("background"); }
  void willEnterForeground() override { log.push_back("foreground"); }
  void didReceiveMemoryWarning() override { log.push_back("memory"); }
  void willTerminate() override { log.push_back("terminate"); }
  std::vector<std::string> log;
};

// The mapper gets the sinks for touches and life-cycle calls only. Text has no sink here and
// reaches a responder only through the shared keyboard.
struct InputMapperTest : ::testing::Test {
  InputMapperTest() {
    mapper.setTouchSink(&sinks);
    mapper.setLifecycle(&sinks);
  }
  InputMapper mapper;
  Sinks sinks;
};

// With multiple touch off, only the first finger down is passed on and gets touch id 1. The mouse
// uses device -1 and finger 0. A second finger that goes down while the first is held is dropped
// for every event up to and including its Up.
TEST_F(InputMapperTest, OneFingerAtATimeByDefault) {
  mapper.pointer(PointerPhase::Down, -1, 0, 10, 20);
  mapper.pointer(PointerPhase::Down, 3, 7, 50, 50);  // a second finger: ignored for its life
  mapper.pointer(PointerPhase::Move, 3, 7, 55, 55);
  mapper.pointer(PointerPhase::Move, -1, 0, 11, 21);
  mapper.pointer(PointerPhase::Up, -1, 0, 12, 22);
  mapper.pointer(PointerPhase::Up, 3, 7, 60, 60);
  mapper.pointer(PointerPhase::Move, -1, 0, 1, 1);  // no longer down
  EXPECT_EQ(sinks.log, (std::vector<std::string>{"began 1@10,20", "moved 1@11,21", "ended 1@12,22"}));
  // The mapper no longer tracks any finger once both Ups have arrived, including the dropped
  // one's.
  EXPECT_EQ(mapper.touchesDown(), 0u);
}

// Ids are handed out from 1 in the order of the Downs. They are keyed on the device and finger
// pair, so (3,7), (3,8) and (4,7) become 1, 2 and 3. A Down for a pair that is already held
// changes nothing, and a Cancel becomes touchesCancelled.
TEST_F(InputMapperTest, MultipleTouchGivesEachFingerItsOwnId) {
  mapper.setMultipleTouchEnabled(true);
  mapper.pointer(PointerPhase::Down, 3, 7, 1, 1);
  mapper.pointer(PointerPhase::Down, 3, 8, 2, 2);
  mapper.pointer(PointerPhase::Down, 4, 7, 3, 3);  // same finger number, other device
  mapper.pointer(PointerPhase::Down, 3, 7, 9, 9);  // already down: ignored
  mapper.pointer(PointerPhase::Cancel, 3, 8, 4, 4);
  mapper.pointer(PointerPhase::Up, 3, 7, 5, 5);
  mapper.pointer(PointerPhase::Up, 4, 7, 6, 6);
  EXPECT_EQ(sinks.log, (std::vector<std::string>{"began 1@1,1", "began 2@2,2", "began 3@3,3",
                                                 "cancelled 2@4,4", "ended 1@5,5", "ended 3@6,6"}));
}

// The hit test sees each Down first. Phases show as numbers in its log: 0 is Down, 1 is Move, 2 is
// Up. A touch it accepts (id 1 at x 50) stays with it for every later event, even after moving to
// x 150. A touch it refuses (id 2) goes to the sink and is never offered to it again, even when it
// moves to x 50.
TEST_F(InputMapperTest, TheViewLayerIsAskedFirstAndKeepsWhatItTakes) {
  std::vector<std::string> viewLayer;
  mapper.setMultipleTouchEnabled(true);
  mapper.setHitTest([&](PointerPhase phase, const TouchPoint& t) {
    viewLayer.push_back(std::to_string(static_cast<int>(phase)) + ":" + std::to_string(t.id));
    return t.x < 100;  // a button along the left edge
  });
  mapper.pointer(PointerPhase::Down, 3, 1, 50, 0);   // taken by the view layer
  mapper.pointer(PointerPhase::Down, 3, 2, 150, 0);  // refused: the GL view's
  mapper.pointer(PointerPhase::Move, 3, 1, 150, 0);
  mapper.pointer(PointerPhase::Move, 3, 2, 50, 0);
  mapper.pointer(PointerPhase::Up, 3, 1, 150, 0);
  mapper.pointer(PointerPhase::Up, 3, 2, 50, 0);
  EXPECT_EQ(viewLayer, (std::vector<std::string>{"0:1", "0:2", "1:1", "2:1"}));
  EXPECT_EQ(sinks.log, (std::vector<std::string>{"began 2@150,0", "moved 2@50,0", "ended 2@50,0"}));
}

// Minimising cancels each held touch at its last position before the resign and background calls.
// The later Up finds no touch down and is dropped.
TEST_F(InputMapperTest, MinimisingCancelsTheFingersDown) {
  mapper.pointer(PointerPhase::Down, -1, 0, 10, 20);
  mapper.pointer(PointerPhase::Move, -1, 0, 30, 40);
  mapper.windowState(WindowState::Minimised);
  mapper.pointer(PointerPhase::Up, -1, 0, 30, 40);
  EXPECT_EQ(sinks.log, (std::vector<std::string>{"began 1@10,20", "moved 1@30,40", "cancelled 1@30,40",
                                                 "resign", "background"}));
}

// The expected fits follow from one scale, the smaller of the two drawable-to-picture ratios. For
// 640x1136 in 400x400 the scale is 400/1136. The width is 640 times that, 225.35, cut to 225, and
// x is (400 - 225) / 2 = 87.5, cut to 87. For 1000x2000 the scale is 1.5625, giving a height of
// 1775 and y of 112. A zero-sized drawable gives an all-zero fit.
TEST(PictureFitTest, TheLargestWholePixelSizeCentredWithBarsWhereTheAspectsDiffer) {
  struct Case {
    int pictureW, pictureH, drawableW, drawableH;
    int x, y, w, h;
  };
  const Case cases[] = {
      {640, 1136, 640, 1136, 0, 0, 640, 1136},    // the same: nothing to do
      {1536, 2048, 414, 552, 0, 0, 414, 552},     // a tablet on a small screen
      {640, 1136, 400, 400, 87, 0, 225, 400},     // bars left and right
      {640, 1136, 1000, 2000, 0, 112, 1000, 1775},  // bars above and below
      {320, 480, 700, 1050, 0, 0, 700, 1050},     // larger than the picture
      {640, 1136, 0, 300, 0, 0, 0, 0},            // no drawable (minimised)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawableW) + "x" + std::to_string(c.drawableH));
    const PictureFit f = PictureFit::fit(c.pictureW, c.pictureH, c.drawableW, c.drawableH);
    EXPECT_EQ(f.x, c.x);
    EXPECT_EQ(f.y, c.y);
    EXPECT_EQ(f.width, c.w);
    EXPECT_EQ(f.height, c.h);
    // The bottom bar is the drawable height minus y and the height. In the 1000x2000 case that is
    // 2000 - 112 - 1775 = 113, one more than the top bar, so the odd pixel goes below.
    EXPECT_EQ(f.bottomBar(), c.drawableH - c.y - c.h);
  }
  EXPECT_TRUE(PictureFit::fit(640, 1136, 640, 1136).isIdentity());
  const PictureFit bars = PictureFit::fit(640, 1136, 400, 400);
  // The picture covers x from 87 up to but not including 87 + 225 = 312. That is why 86.5 and 312
  // fall outside and 87 falls inside.
  EXPECT_FALSE(bars.inPicture(86.5f, 200));
  EXPECT_TRUE(bars.inPicture(87, 0));
  EXPECT_FALSE(bars.inPicture(312, 200));
  // Converting back undoes the offset and the scale: (x - 87) * 640 / 225. Edge 312 maps to 640
  // and y 400 to 1136, even though those edges lie outside the picture.
  EXPECT_FLOAT_EQ(bars.toPictureX(87), 0);
  EXPECT_FLOAT_EQ(bars.toPictureX(312), 640);
  EXPECT_FLOAT_EQ(bars.toPictureY(400), 1136);
}

// The fit is 50x100 at x 50 and y 0, with a scale of 0.5. A Down at x 10 lies on the left bar and
// is ignored up to its Up. The move to (130, 50) maps to ((130 - 50) * 2, 50 * 2) = (160, 100),
// past the picture's width, yet it is still passed on because the touch began inside the picture.
TEST_F(InputMapperTest, PointersComeBackToThePicturesPixelsAndTheBarsAreNoScreen) {
  // A 100 x 200 picture shown at half size in the middle of a 150 x 100 window.
  mapper.setPictureFit(PictureFit::fit(100, 200, 150, 100));
  mapper.pointer(PointerPhase::Down, -1, 0, 10, 50);  // on the left bar: ignored for its life
  mapper.pointer(PointerPhase::Up, -1, 0, 80, 50);
  mapper.pointer(PointerPhase::Down, -1, 0, 50, 0);  // the picture's top-left corner
  mapper.pointer(PointerPhase::Move, -1, 0, 130, 50);  // dragged onto the right bar: still the touch
  mapper.windowState(WindowState::Minimised);
  EXPECT_EQ(sinks.log, (std::vector<std::string>{"began 1@0,0", "moved 1@160,100", "cancelled 1@160,100",
                                                 "resign", "background"}));
}

// The shared keyboard is process-wide, and activate makes the sinks its responder. Editing text
// becomes marked text, and an empty editing string clears it with "marked ". Backspace becomes
// deleteBackward and Return becomes insertReturn. After resign, text is dropped.
TEST_F(InputMapperTest, TextGoesToTheKeyboardsResponder) {
  ManualClock clock;
  ScopedClock scoped(clock);
  Keyboard::shared().activate(&sinks);
  mapper.textEditing("ka");
  mapper.textInput("Rex");
  mapper.textEditing("");
  mapper.editingKey(EditingKey::Backspace);
  mapper.editingKey(EditingKey::Return);
  Keyboard::shared().resign(&sinks);
  mapper.textInput("dropped");
  EXPECT_EQ(sinks.log, (std::vector<std::string>{"marked ka", "insert Rex", "marked ", "deleteBackward", "return"}));
  // Advancing the installed manual clock and running the main loop once lets the keyboard's
  // delayed work from activate and resign run before the scoped clock is removed.
  clock.advance(1);
  RunLoop::main().runOnce();
}

// The cases show what the tracker keeps to. A repeated state makes no second call. Minimising or
// quitting while active resigns first. While minimised, focus changes call nothing, and Restored
// brings both "foreground" and "active". After Quit every state is ignored. Each case gets a fresh
// tracker and log.
TEST(LifecycleTrackerTest, WindowStatesBecomeLifeCycleCalls) {
  struct Case {
    const char* name;
    std::vector<WindowState> states;
    std::vector<std::string> calls;
  };
  using W = WindowState;
  const Case cases[] = {
      {"focus lost and regained",
       {W::FocusLost, W::FocusLost, W::FocusGained, W::FocusGained},
       {"resign", "active"}},
      {"minimise and restore with focus events",
       {W::FocusLost, W::Minimised, W::Restored, W::FocusGained},
       {"resign", "background", "foreground", "active"}},
      {"minimise and restore without focus events",
       {W::Minimised, W::Minimised, W::Restored, W::Restored},
       {"resign", "background", "foreground", "active"}},
      {"focus back before the restore",
       {W::Minimised, W::FocusLost, W::FocusGained, W::Restored},
       {"resign", "background", "foreground", "active"}},
      {"a restore while active calls nothing", {W::Restored}, {}},
      {"low memory, then a quit leaves through the background",
       {W::LowMemory, W::Quit},
       {"memory", "resign", "background", "terminate"}},
      {"a quit without the focus", {W::FocusLost, W::Quit}, {"resign", "background", "terminate"}},
      {"a quit while minimised", {W::Minimised, W::Quit}, {"resign", "background", "terminate"}},
      {"nothing after a quit",
       {W::Quit, W::Quit, W::Restored, W::FocusGained, W::LowMemory},
       {"resign", "background", "terminate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sinks sinks;
    LifecycleTracker tracker;
    tracker.setLifecycle(&sinks);
    for (W state : c.states) tracker.windowState(state);
    EXPECT_EQ(sinks.log, c.calls);
  }
}

// Sets the phone profile, puts in a control that records whether text input is on, and observes
// the four keyboard notifications. Each post becomes one line: the name, then the begin and end
// frames as whole numbers (x y width height), then the animation duration.
struct KeyboardTest : ::testing::Test {
  struct Control : TextInputControl {
    void startTextInput() override { on = true; }
    void stopTextInput() override { on = false; }
    bool on = false;
  };
  struct Responder : TextInputResponder {
    void insertText(const std::string& t) override { text += t; }
    void deleteBackward() override {}
    std::string text;
  };
  KeyboardTest() {
    DeviceProfile::setCurrent(DeviceProfile::phone());  // 320x568 points
    Keyboard::shared().setTextInputControl(&control);
    for (const char* name : {kKeyboardWillShowNotification, kKeyboardDidShowNotification,
                             kKeyboardWillHideNotification, kKeyboardDidHideNotification}) {
      NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification& n) {
        const Value& info = n.userInfo;
        std::string line = n.name;
        for (const char* key : {kKeyboardFrameBeginKey, kKeyboardFrameEndKey}) {
          line += " (";
          for (const Value& v : info[key].list()) line += std::to_string(static_cast<int>(v.doubleValue())) + " ";
          line += ")";
        }
        line += " " + std::to_string(info[kKeyboardAnimationDurationKey].doubleValue());
        posted.push_back(line);
      });
    }
  }
  // Resigns whichever responder holds the keyboard, then ticks so the hide finishes. It then
  // detaches the control and observer and puts back the phone profile, because the shared keyboard
  // and the current profile outlive the fixture.
  ~KeyboardTest() override {
    Keyboard::shared().resign(Keyboard::shared().responder());
    tick(1);
    Keyboard::shared().setTextInputControl(nullptr);
    NotificationCenter::defaultCenter().removeObserver(this);
    DeviceProfile::setCurrent(DeviceProfile::phone());
  }
  // Moves the manual clock forward, then runs the main loop once so that anything due by the new
  // time fires.
  void tick(double seconds) {
    clock.advance(seconds);
    RunLoop::main().runOnce();
  }
  // The clock is declared before the scoped clock that refers to it. That way it is built first
  // and destroyed last.
  ManualClock clock;
  ScopedClock scoped{clock};
  Control control;
  Responder field, glView;
  std::vector<std::string> posted;
};

// The begin frame sits just below the 568-point screen, and the end frame is raised by the
// 216-point keyboard height: 568 - 216 = 352. Activating a second responder while the keyboard is
// up posts no second will-show. The second tick shows that exactly one did-show follows the slide.
TEST_F(KeyboardTest, OneShowPostsWillShowAtOnceAndDidShowAfterTheSlide) {
  Keyboard::shared().activate(&field);
  EXPECT_TRUE(control.on);
  EXPECT_EQ(posted, (std::vector<std::string>{
                        "KeyboardWillShowNotification (0 568 320 216 ) (0 352 320 216 ) 0.250000"}));
  // Another responder while it is up: no second show.
  Keyboard::shared().activate(&glView);
  tick(Keyboard::kAnimationDuration);
  tick(Keyboard::kAnimationDuration);
  EXPECT_EQ(posted, (std::vector<std::string>{
                        "KeyboardWillShowNotification (0 568 320 216 ) (0 352 320 216 ) 0.250000",
                        "KeyboardDidShowNotification (0 568 320 216 ) (0 352 320 216 ) 0.250000"}));
  // Only the current responder takes the keyboard down.
  Keyboard::shared().resign(&field);
  // Resign from a responder other than the current one leaves the keyboard shown.
  EXPECT_TRUE(Keyboard::shared().isShown());
  Keyboard::shared().resign(&glView);
  // Text input stops at once on resign, while the did-hide waits for one animation duration. Both
  // hide notifications swap the begin and end frames of the show.
  EXPECT_FALSE(control.on);
  tick(Keyboard::kAnimationDuration);
  ASSERT_EQ(posted.size(), 4u);
  EXPECT_EQ(posted[2], "KeyboardWillHideNotification (0 352 320 216 ) (0 568 320 216 ) 0.250000");
  EXPECT_EQ(posted[3], "KeyboardDidHideNotification (0 352 320 216 ) (0 568 320 216 ) 0.250000");
}

// This mapper has no sinks at all. Its text still reaches whichever responder last activated the
// keyboard.
TEST_F(KeyboardTest, WindowTextReachesWhicheverResponderHasTheKeyboard) {
  InputMapper mapper;
  Keyboard::shared().activate(&field);
  mapper.textInput("Rex");
  Keyboard::shared().activate(&glView);
  mapper.textInput("!");
  EXPECT_EQ(field.text, "Rex");
  EXPECT_EQ(glView.text, "!");
}

// The landscape tablet is 1024 points wide and 768 high. The keyboard there is 352 high and ends
// at 768 - 352 = 416. The destructor puts the phone profile back.
TEST_F(KeyboardTest, TheKeyboardFollowsTheDeviceProfile) {
  DeviceProfile tablet = DeviceProfile::tablet();  // 768x1024 points
  tablet.orientation = InterfaceOrientation::LandscapeLeft;
  std::swap(tablet.pixelWidth, tablet.pixelHeight);
  DeviceProfile::setCurrent(tablet);
  Keyboard::shared().activate(&field);
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted[0], "KeyboardWillShowNotification (0 768 1024 352 ) (0 416 1024 352 ) 0.250000");
}

}  // namespace
