// The GL view on a real window (SDL's offscreen driver): frames drawn by the director read back,
// SDL mouse and finger events reach a touch handler in design points, SDL text reaches the
// attached text delegate, keyboard frames are converted to design points per orientation, the
// view slides for the edit box, and accelerometer samples are turned for the device orientation.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "engine/canvas.h"
#include "PixelCheck.h"
#include "host/device/Accelerometer.h"
#include "host/device/DeviceProfile.h"
#include "host/ui/Keyboard.h"

using namespace canvas;

namespace {

// A touch handler that claims every touch and records it in design points (view space).
class TouchRecorder : public CCObject, public CCTouchDelegate {
 public:
  // Returning true claims the touch, so the later moved, ended or cancelled calls for the same
  // touch come back to this handler.
  bool ccTouchBegan(CCTouch* t, CCEvent*) override { return record("began", t); }
  void ccTouchMoved(CCTouch* t, CCEvent*) override { record("moved", t); }
  void ccTouchEnded(CCTouch* t, CCEvent*) override { record("ended", t); }
  void ccTouchCancelled(CCTouch* t, CCEvent*) override { record("cancelled", t); }
  std::vector<std::string> log;

 private:
  // Writes one line as "phase id@x,y" from the view-space location. %g keeps up to six significant
  // digits, so expected strings such as 318.578 are those rounded values. The true result is what
  // ccTouchBegan hands back.
  bool record(const char* what, CCTouch* t) {
    char line[80];
    std::snprintf(line, sizeof line, "%s %d@%g,%g", what, t->getID(), t->getLocationInView().x,
                  t->getLocationInView().y);
    log.push_back(line);
    return true;
  }
};

// A text field stand-in: attaches when asked and records what it receives.
class TextRecorder : public CCIMEDelegate {
 public:
  bool canAttachWithIME() override { return true; }
  bool canDetachWithIME() override { return true; }
  void insertText(const char* text, int len) override { log.push_back("insert " + std::string(text, len)); }
  void deleteBackward() override { log.push_back("deleteBackward"); }
  void keyboardWillShow(CCKeyboardNotificationInfo& i) override { record("willShow", i); }
  void keyboardDidShow(CCKeyboardNotificationInfo& i) override { record("didShow", i); }
  void keyboardWillHide(CCKeyboardNotificationInfo& i) override { record("willHide", i); }
  void keyboardDidHide(CCKeyboardNotificationInfo& i) override { record("didHide", i); }
  std::vector<std::string> log;
  // A copy of the latest keyboard notification, so tests can compare its rectangles exactly with
  // equals, where the log only holds %g text.
  CCKeyboardNotificationInfo last;

 private:
  // Logs the begin rectangle, end rectangle and duration in one line, then keeps the whole info in
  // last.
  void record(const char* what, const CCKeyboardNotificationInfo& i) {
    char line[160];
    std::snprintf(line, sizeof line, "%s (%g %g %g %g) (%g %g %g %g) %g", what, i.begin.origin.x,
                  i.begin.origin.y, i.begin.size.width, i.begin.size.height, i.end.origin.x, i.end.origin.y,
                  i.end.size.width, i.end.size.height, i.duration);
    log.push_back(line);
    last = i;
  }
};

// A phone of 320x568 points at scale 2 (640x1136 pixels) unless a test changes it first.
struct GLViewTest : enginetest::DirectorTest {
  // Sets the profile first because the view's frame is built from its point size, and the surface
  // kind must be chosen before viewWithFrame creates the view. An offscreen view has no input
  // mapper (see ConvertsPixelFormatNamesAndViewRectangles), so pumping the events queued by
  // opening the window is skipped for it. After open, the director draws through the shared GL
  // view.
  void open(CCSurfaceKind kind, host::DeviceProfile profile = host::DeviceProfile::phone()) {
    host::DeviceProfile::setCurrent(profile);
    EAGLView::setSurfaceKind(kind);
    CCRectangle frame(0, 0, profile.pointWidth(), profile.pointHeight());
    view = EAGLView::viewWithFrame(frame, EAGLView::kEAGLColorFormatRGBA8, 0x81A5, false, nullptr, false, 0);
    ASSERT_NE(view, nullptr);
    glView = CCEGLView::sharedOpenGLView();
    director()->setOpenGLView(glView);
    if (view->inputMapper()) view->pumpEvents();  // what opening the window queued
  }
  // Closes the keyboard while the view still exists, and tears the director down before deleting
  // the view it draws into. It then restores the window surface kind and the default phone
  // profile, so the next test starts from the defaults.
  ~GLViewTest() override {
    if (view) CCEGLView::sharedOpenGLView()->setIMEKeyboardState(false);
    tearDownDirector();  // deletes the engine's GL view
    delete view;
    EAGLView::setSurfaceKind(CCSurfaceKind::Window);
    host::DeviceProfile::setCurrent(host::DeviceProfile::phone());
  }
  // SDL_PushEvent returns 1 when the event was queued; anything else fails the test with SDL's
  // error text.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  EAGLView* view = nullptr;
  CCEGLView* glView = nullptr;
};

// The default phone at scale 2 gives a 640x1136 pixel window. The GL view reports that as its
// frame size and draws into the default framebuffer 0.
TEST_F(GLViewTest, AWindowShowsTheDirectorsClearedFrame) {
  open(CCSurfaceKind::Window);
  ASSERT_NE(view->inputMapper(), nullptr);
  EXPECT_EQ(view->getWidth(), 640);
  EXPECT_EQ(view->getHeight(), 1136);
  EXPECT_EQ(glView->getFrameSize().width, 640);
  EXPECT_EQ(glView->getFrameSize().height, 1136);
  EXPECT_TRUE(glView->isOpenGLReady());
  EXPECT_EQ(view->renderer()->defaultFrameBuffer(), 0u);
  glView->setDesignResolutionSize(320, 568, kResolutionNoBorder);
  director()->runWithScene(CCScene::create());
  // Each channel times 255 gives the expected read-back (0.2 to 51, 0.4 to 102, 0.6 to 153), so
  // both opposite corners must show the cleared colour.
  glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
  director()->drawScene();
  EXPECT_TRUE(testsupport::pixelNear(*view->context(), 0, 0, {51, 102, 153, 255}));
  EXPECT_TRUE(testsupport::pixelNear(*view->context(), 639, 1135, {51, 102, 153, 255}));
}

TEST_F(GLViewTest, AResizedWindowShowsTheWholeFrameScaledWithBarsAndMapsTheMouseBack) {
  open(CCSurfaceKind::Window);
  glView->setDesignResolutionSize(320, 568, kResolutionNoBorder);
  CCScene* scene = CCScene::create();
  scene->addChild(CCLayerColor::create(ccColor4B{255, 0, 0, 255}));
  director()->runWithScene(scene);
  TouchRecorder* handler = new TouchRecorder();
  // Priority 0. The handler is a CCObject made with new, so it is taken off the dispatcher before
  // release drops it at the end of the test.
  director()->getTouchDispatcher()->addTargetedDelegate(handler, 0, true);

  // A square window: the 640 x 1136 frame is drawn 225 x 400, centred, between two bars.
  ASSERT_TRUE(view->context()->resize(400, 400));
  glClearColor(0, 0, 1, 1);
  view->pumpEvents();  // the resize lays the view out and draws a frame
  // The fit keeps the frame's aspect: 400 * 640 / 1136 is 225.35, giving 225 wide, and (400 - 225)
  // / 2 = 87.5 gives x 87. The frame therefore covers columns 87 to 311, with the bars on either
  // side.
  const host::PictureFit& fit = view->pictureFit();
  EXPECT_EQ(fit.x, 87);
  EXPECT_EQ(fit.y, 0);
  EXPECT_EQ(fit.width, 225);
  EXPECT_EQ(fit.height, 400);
  EXPECT_EQ(glView->getFrameSize().width, 640);  // the game keeps the device's frame
  for (int y : {0, 200, 399}) {
    EXPECT_TRUE(testsupport::pixelNear(*view->context(), 43, y, {0, 0, 255, 255})) << y;   // left bar
    EXPECT_TRUE(testsupport::pixelNear(*view->context(), 88, y, {255, 0, 0, 255})) << y;   // the frame
    EXPECT_TRUE(testsupport::pixelNear(*view->context(), 310, y, {255, 0, 0, 255})) << y;  // the frame
    EXPECT_TRUE(testsupport::pixelNear(*view->context(), 356, y, {0, 0, 255, 255})) << y;  // right bar
  }

  // The window's pixels back to design points: the frame's corners; a press on a bar is no touch.
  SDL_Event e;
  // Window pixels map back through the fit. (87,0) is the frame's top-left, design (0,0).
  // (311,399) gives 224/225*320 = 318.578 and 399/400*568 = 566.58. (20,200) lies on the left bar
  // and produces no log line.
  for (auto [x, y] : {std::pair{87, 0}, std::pair{311, 399}, std::pair{20, 200}}) {
    // SDL_zero resets the whole event union each round, so only the button fields set below are in
    // the event.
    SDL_zero(e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
  }
  view->pumpEvents();
  EXPECT_EQ(handler->log, (std::vector<std::string>{"began 0@0,0", "ended 0@0,0", "began 0@318.578,566.58",
                                                    "ended 0@318.578,566.58"}));
  director()->getTouchDispatcher()->removeDelegate(handler);
  handler->release();
}

TEST_F(GLViewTest, ConvertsPixelFormatNamesAndViewRectangles) {
  // An offscreen surface gets no input mapper; the conversions below only depend on the scale of
  // 2.
  open(CCSurfaceKind::Offscreen);
  EXPECT_EQ(view->inputMapper(), nullptr);
  EXPECT_EQ(EAGLView::convertPixelFormat("EAGLColorFormat565"), 0x8D62u);
  EXPECT_EQ(EAGLView::convertPixelFormat("EAGLColorFormatRGBA8"), 0x8058u);
  // An unrecognised name falls back to the same value as RGBA8.
  EXPECT_EQ(EAGLView::convertPixelFormat("anything"), 0x8058u);
  EXPECT_TRUE(view->convertPointFromViewToSurface(CCPoint(10, 20)).equals(CCPoint(20, 40)));
  EXPECT_TRUE(view->convertRectFromViewToSurface(CCRectangle(1, 2, 3, 4)).equals(CCRectangle(2, 4, 6, 8)));
}

TEST_F(GLViewTest, SdlMouseAndFingerEventsArriveAsDesignPointTouches) {
  open(CCSurfaceKind::Window);
  glView->setDesignResolutionSize(160, 284, kResolutionExactFit);  // 4 pixels per point
  TouchRecorder* handler = new TouchRecorder();
  director()->getTouchDispatcher()->addTargetedDelegate(handler, 0, true);

  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // At 4 pixels per point the press at (100,200) is (25,50) in design points, and the motion and
  // release at (120,240) give (30,60).
  e.button.x = 100;
  e.button.y = 200;
  push(e);
  e.type = SDL_MOUSEMOTION;
  // The motion carries the held left button in its state, and it arrives as the touch's move.
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = 120;
  e.motion.y = 240;
  push(e);
  // Cleared again because motion and button share SDL's event union, so no motion fields remain
  // under the button fields.
  SDL_zero(e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 120;
  e.button.y = 240;
  push(e);
  SDL_zero(e);
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 42;
  // Finger coordinates are fractions of the window: 0.5 * 640 = 320 and 0.25 * 1136 = 284 pixels,
  // which is (80,71) in design points. The finger still reports ID 0 because the mouse touch had
  // ended and freed the first slot.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  push(e);
  e.type = SDL_FINGERUP;
  push(e);
  view->pumpEvents();
  EXPECT_EQ(handler->log, (std::vector<std::string>{"began 0@25,50", "moved 0@30,60", "ended 0@30,60",
                                                    "began 0@80,71", "ended 0@80,71"}));
  director()->getTouchDispatcher()->removeDelegate(handler);
  handler->release();
}

TEST_F(GLViewTest, MoreThanTenTouchesInOneEventAreCut) {
  open(CCSurfaceKind::Offscreen);
  TouchRecorder* handler = new TouchRecorder();
  director()->getTouchDispatcher()->addTargetedDelegate(handler, 0, true);
  std::vector<host::TouchPoint> many;
  // Twelve touches with different first fields arrive in one call; the log shows that only five of
  // them get slots.
  for (int i = 0; i < 12; ++i) many.push_back({100 + i, 2.0f * i, 0});
  view->touchesBegan(many);
  view->touchesEnded(many);
  EXPECT_EQ(handler->log.size(), 10u);  // five slots: five began, five ended
  director()->getTouchDispatcher()->removeDelegate(handler);
  handler->release();
}

TEST_F(GLViewTest, SdlTextReachesTheAttachedDelegate) {
  open(CCSurfaceKind::Window);
  glView->setDesignResolutionSize(320, 568, kResolutionNoBorder);
  TextRecorder field;
  // Attaching makes this field the delegate that receives inserted text and the keyboard
  // notifications logged below.
  ASSERT_TRUE(field.attachWithIME());
  glView->setIMEKeyboardState(true);
  EXPECT_TRUE(view->isFirstResponder());
  EXPECT_TRUE(host::Keyboard::shared().isShown());
  // After refresh(16) the slide is over: isKeyboardShown is true and the log already holds
  // didShow.
  refresh(16);  // the keyboard's slide
  EXPECT_TRUE(view->isKeyboardShown());
  EXPECT_TRUE(SDL_IsTextInputActive());

  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_TEXTEDITING;
  // SDL_TEXTEDITING makes "R" the marked text. The following SDL_TEXTINPUT commits "Rex" and
  // leaves no marked text behind, as the check after the pump shows.
  std::strcpy(e.edit.text, "R");
  push(e);
  SDL_zero(e);
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "Rex");
  push(e);
  SDL_zero(e);
  e.type = SDL_KEYDOWN;
  // Backspace reaches the field as deleteBackward, not as text.
  e.key.keysym.sym = SDLK_BACKSPACE;
  push(e);
  view->pumpEvents();
  EXPECT_FALSE(view->markedText().has_value());
  view->setMarkedText("x");
  view->unmarkText();    // marked text is committed
  view->unmarkText();    // nothing left: nothing happens
  view->insertText("");  // reaches the dispatcher, which drops it

  glView->setIMEKeyboardState(false);
  EXPECT_FALSE(SDL_IsTextInputActive());
  refresh(16);
  EXPECT_FALSE(view->isKeyboardShown());
  // Showing moves the 216-point keyboard from y -216 to y 0 in design points over 0.25 seconds,
  // and hiding swaps the two rectangles. The empty insert left no entry.
  EXPECT_EQ(field.log,
            (std::vector<std::string>{
                "willShow (0 -216 320 216) (0 0 320 216) 0.25", "didShow (0 -216 320 216) (0 0 320 216) 0.25",
                "insert Rex", "deleteBackward", "insert x", "willHide (0 0 320 216) (0 -216 320 216) 0.25",
                "didHide (0 0 320 216) (0 -216 320 216) 0.25"}));
}

TEST_F(GLViewTest, WhileTheKeyboardIsUpATouchOnlyEndsEditing) {
  open(CCSurfaceKind::Offscreen);
  TouchRecorder* handler = new TouchRecorder();
  director()->getTouchDispatcher()->addTargetedDelegate(handler, 0, true);
  // Counts end-editing calls through a capture by reference.
  int ended = 0;
  view->setEndEditingHandler([&] { ++ended; });
  glView->setIMEKeyboardState(true);
  refresh(16);  // the keyboard is up once its slide is over
  // With the keyboard up, this touch calls the end-editing handler once, and the dispatcher hears
  // neither its began nor its ended.
  view->touchesBegan({{1, 10, 10}});
  view->touchesEnded({{1, 10, 10}});
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(handler->log.empty());
  director()->getTouchDispatcher()->removeDelegate(handler);
  handler->release();
}

TEST_F(GLViewTest, KeyboardFramesBecomeDesignPointsPerOrientation) {
  using O = host::InterfaceOrientation;
  // Each case gives the converted keyboard rectangle and the caret's expected y. The raw frame
  // (10,20,300,100) has its origin at the top. Portrait flips y: 568 - 20 - 100 = 448. Upside down
  // keeps the rectangle. Both landscapes swap x with y and width with height. At version 8 the
  // portrait result is used whatever the orientation. caretY is the view's extent (568, or 320 in
  // landscape) minus the keyboard's far edge minus 12.
  struct Case {
    const char* name;
    const char* version;
    O orientation;
    CCRectangle expected;
    float caretY;
  };
  // The view is 320x568 points, design 320x568 no-border (scale 2 both ways).
  const Case cases[] = {
      {"portrait", "7.0", O::Portrait, {10, 448, 300, 100}, 568 - (448 + 100 + 12)},
      {"upside down", "7.0", O::PortraitUpsideDown, {10, 20, 300, 100}, 568 - (20 + 100 + 12)},
      {"landscape right", "7.0", O::LandscapeRight, {20, 10, 100, 300}, 320 - (10 + 300 + 12)},
      {"landscape left", "7.0", O::LandscapeLeft, {20, 10, 100, 300}, 320 - (10 + 300 + 12)},
      {"from version 8 portrait is assumed",
       "8.0",
       O::LandscapeLeft,
       {10, 448, 300, 100},
       568 - (448 + 100 + 12)},
  };
  open(CCSurfaceKind::Offscreen);
  glView->setDesignResolutionSize(320, 568, kResolutionNoBorder);
  TextRecorder field;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::DeviceProfile p = host::DeviceProfile::phone();
    p.systemVersion = c.version;
    p.orientation = c.orientation;
    host::DeviceProfile::setCurrent(p);
    // Begin and end get the same raw rectangle, so both converted rectangles must equal the
    // expected one.
    host::Value rect(host::Value::List{10.0, 20.0, 300.0, 100.0});
    host::Value::Dictionary info{{host::kKeyboardFrameBeginKey, rect},
                                 {host::kKeyboardFrameEndKey, rect},
                                 {host::kKeyboardAnimationDurationKey, 0.3}};
    // The notification carries its name, an empty second value and the info dictionary. Did-show
    // marks the keyboard shown and places a zero-height caret.
    view->onUIKeyboardNotification(
        {host::kKeyboardDidShowNotification, host::Value(), host::Value(info)});
    EXPECT_TRUE(field.last.end.equals(c.expected));
    EXPECT_TRUE(field.last.begin.equals(c.expected));
    EXPECT_FLOAT_EQ(field.last.duration, 0.3f);
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_FLOAT_EQ(view->caretRect().origin.y, c.caretY);
    EXPECT_FLOAT_EQ(view->caretRect().size.height, 0);
    // Did-hide clears the shown flag and resets the caret rectangle to zero.
    view->onUIKeyboardNotification(
        {host::kKeyboardDidHideNotification, host::Value(), host::Value(info)});
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_TRUE(view->caretRect().equals(CCRectangleZero));
  }
}

TEST_F(GLViewTest, AViewportCutAtTheBottomGrowsTheKeyboard) {
  host::DeviceProfile p = host::DeviceProfile::phone();
  // 960 pixels at scale 2 make the view 480 points tall.
  p.pixelHeight = 960;  // 320x480 points
  open(CCSurfaceKind::Offscreen, p);
  glView->setDesignResolutionSize(320, 568, kResolutionNoBorder);  // viewport y -88
  TextRecorder field;
  // The raw frame rests on the bottom of the 480-point screen (264 + 216 = 480). No border draws
  // the 568-point design 1136 pixels tall on 960 pixels, so 88 pixels (44 points) hang below the
  // screen. The converted keyboard is therefore 216 + 44 = 260 high, with begin at y -44 and end
  // at y 0.
  host::Value rect(host::Value::List{0.0, 264.0, 320.0, 216.0});
  host::Value::Dictionary info{{host::kKeyboardFrameBeginKey, rect},
                               {host::kKeyboardFrameEndKey, rect}};
  view->onUIKeyboardNotification(
      {host::kKeyboardWillShowNotification, host::Value(), host::Value(info)});
  EXPECT_TRUE(field.last.begin.equals(CCRectangle(0, -44, 320, 260)));
  EXPECT_TRUE(field.last.end.equals(CCRectangle(0, 0, 320, 260)));
  // The stored will-show is what the re-focus below sends again.
  ASSERT_TRUE(view->keyboardShowNotification().has_value());

  // Another edit box taking focus hears the same will-show again.
  field.log.clear();
  // The fixture observes will-show and forwards it to the view, so the re-sent notification
  // reaches the field. It is removed right after because the lambda captures the fixture's view by
  // reference.
  host::NotificationCenter::defaultCenter().addObserver(
      this, host::kKeyboardWillShowNotification,
      [&](const host::Notification& n) { view->onUIKeyboardNotification(n); });
  view->doAnimationWhenAnotherEditBeClicked();
  host::NotificationCenter::defaultCenter().removeObserver(this);
  // At least one entry arrives, and the field's last end frame is the same 260-high rectangle as
  // before.
  EXPECT_GE(field.log.size(), 1u);
  EXPECT_TRUE(field.last.end.equals(CCRectangle(0, 0, 320, 260)));
}

TEST_F(GLViewTest, TheViewSlidesOverTheKeyboardsTime) {
  using O = host::InterfaceOrientation;
  struct Case {
    O orientation;
    CCPoint shifted;
  };
  const Case cases[] = {{O::Portrait, {0, -100}},
                        {O::PortraitUpsideDown, {0, 100}},
                        {O::LandscapeRight, {100, 0}},
                        {O::LandscapeLeft, {-100, 0}}};
  open(CCSurfaceKind::Offscreen);
  glView->setDesignResolutionSize(320, 568, kResolutionNoBorder);  // design scale 2, content scale 2
  for (const Case& c : cases) {
    host::DeviceProfile p = host::DeviceProfile::phone();
    p.systemVersion = "7.1";
    p.orientation = c.orientation;
    host::DeviceProfile::setCurrent(p);
    // Half of the 0.25-second duration gives exactly half the shift, so the slide is checked to be
    // linear at its midpoint. The negative distance then brings the origin back to zero over
    // another 0.25 seconds.
    view->doAnimationWhenKeyboardMoveWithDuration(0.25f, 100);
    clock.advance(0.125);
    EXPECT_TRUE(view->frame().origin.equals(CCPoint(c.shifted.x / 2, c.shifted.y / 2)));
    clock.advance(0.125);
    EXPECT_TRUE(view->frame().origin.equals(c.shifted));
    view->doAnimationWhenKeyboardMoveWithDuration(0.25f, -100);  // back
    clock.advance(0.25);
    EXPECT_TRUE(view->frame().origin.equals(CCPointZero));
  }
}

TEST_F(GLViewTest, ThePictureFollowsTheSlideFromTheNextFrame) {
  open(CCSurfaceKind::Offscreen);
  glView->setDesignResolutionSize(320, 568, kResolutionNoBorder);  // 2 pixels per point
  CCScene* scene = CCScene::create();
  scene->addChild(CCLayerColor::create(ccColor4B{255, 0, 0, 255}));
  director()->runWithScene(scene);
  glClearColor(0, 0, 1, 1);
  auto drawTwice = [&] {  // the frame that notices the slide, then the first drawn with it
    director()->drawScene();
    director()->drawScene();
  };
  drawTwice();
  EXPECT_TRUE(testsupport::pixelNear(*view->context(), 10, 10, {255, 0, 0, 255}));

  view->doAnimationWhenKeyboardMoveWithDuration(0, 50);  // 50 points up at once
  drawTwice();
  // Read-back rows count from the bottom. 50 points at 2 pixels per point lift the picture 100
  // pixels, so rows 10 and 98 show the blue clear colour and row 101 is red.
  EXPECT_TRUE(testsupport::pixelNear(*view->context(), 10, 10, {0, 0, 255, 255})) << "uncovered below";
  EXPECT_TRUE(testsupport::pixelNear(*view->context(), 10, 98, {0, 0, 255, 255}));
  EXPECT_TRUE(testsupport::pixelNear(*view->context(), 10, 101, {255, 0, 0, 255})) << "moved up 100 pixels";

  view->doAnimationWhenKeyboardMoveWithDuration(0, -50);  // back
  drawTwice();
  EXPECT_TRUE(testsupport::pixelNear(*view->context(), 10, 10, {255, 0, 0, 255}));
}

TEST_F(GLViewTest, TouchesOnASlidViewLandWhereTheViewIs) {
  open(CCSurfaceKind::Offscreen);
  glView->setDesignResolutionSize(320, 568, kResolutionNoBorder);
  TouchRecorder* handler = new TouchRecorder();
  director()->getTouchDispatcher()->addTargetedDelegate(handler, 0, true);
  view->doAnimationWhenKeyboardMoveWithDuration(0, 50);  // 50 points up at once
  // Pixel (100,100) at 2 pixels per point is (50,50). The view sits 50 points higher, so the touch
  // lands at design y 100.
  view->touchesBegan({{1, 100, 100}});                   // window pixels
  view->touchesEnded({{1, 100, 100}});
  EXPECT_EQ(handler->log, (std::vector<std::string>{"began 0@50,100", "ended 0@50,100"}));
  director()->getTouchDispatcher()->removeDelegate(handler);
  handler->release();
}

TEST_F(GLViewTest, TheContentScaleIsSetBeforeTheDesignResolutionAndLaysTheViewOut) {
  open(CCSurfaceKind::Offscreen);
  director()->runWithScene(CCScene::create());
  // Counted before the scale change, so the single frame the layout draws on the next run-loop
  // pass shows up as one more.
  unsigned framesBefore = director()->getTotalFrames();
  EXPECT_TRUE(glView->setContentScaleFactor(2));
  EXPECT_EQ(glView->getScaleX(), 2);
  EXPECT_EQ(glView->getScaleY(), 2);
  host::RunLoop::main().runOnce();  // the layout draws one frame
  EXPECT_EQ(director()->getTotalFrames(), framesBefore + 1);
  EXPECT_EQ(view->surfaceSize().width, 640);
  glView->setDesignResolutionSize(320, 568, kResolutionNoBorder);
  // The threadsafe death-test style re-runs the test binary in the child instead of forking this
  // process with its live engine state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(glView->setContentScaleFactor(1), "");  // an assertion: the scale must come first
}

TEST(AccelerometerTest, InjectedSamplesAreTurnedForTheDeviceOrientation) {
  struct Recorder : CCAccelerometerDelegate {
    void didAccelerate(CCAcceleration* a) override {
      last = *a;
      ++count;
    }
    // A copy of the last sample and the number delivered; the count is checked after the delegate
    // is removed.
    CCAcceleration last;
    int count = 0;
  } recorder;
  using O = host::InterfaceOrientation;
  struct Case {
    O orientation;
    double x, y;
  };
  // Input (0.5, 0.25): portrait passes it as is, upside down gives (-y, -x), landscape right gives
  // (-y, x) and landscape left gives (y, -x). z and the timestamp pass through unchanged.
  const Case cases[] = {{O::Portrait, 0.5, 0.25},
                        {O::PortraitUpsideDown, -0.25, -0.5},
                        {O::LandscapeRight, -0.25, 0.5},
                        {O::LandscapeLeft, 0.25, -0.5}};
  CCAccelerometerBridge bridge;
  bridge.setDelegate(&recorder);
  bridge.setAccelerometerInterval(0.05f);
  // The interval set on the bridge reaches the shared accelerometer. Both sides hold 0.05f widened
  // to double, so they compare equal.
  EXPECT_DOUBLE_EQ(host::Accelerometer::shared().updateInterval(), 0.05f);
  for (const Case& c : cases) {
    host::DeviceProfile p = host::DeviceProfile::phone();
    p.orientation = c.orientation;
    host::DeviceProfile::setCurrent(p);
    // inject returns true while a delegate is set, and the sample has reached didAccelerate by the
    // time last is checked.
    EXPECT_TRUE(host::Accelerometer::shared().inject({0.5, 0.25, -1, 12.5}));
    EXPECT_EQ(recorder.last.x, c.x);
    EXPECT_EQ(recorder.last.y, c.y);
    EXPECT_EQ(recorder.last.z, -1);
    EXPECT_EQ(recorder.last.timestamp, 12.5);
  }
  bridge.setDelegate(nullptr);
  // Without a delegate inject returns false and delivers nothing, leaving the count at the four
  // cases.
  EXPECT_FALSE(host::Accelerometer::shared().inject({1, 1, 1, 13}));
  EXPECT_EQ(recorder.count, 4);
  // Restores the default profile, since this test has no fixture destructor to do it.
  host::DeviceProfile::setCurrent(host::DeviceProfile::phone());
}

}  // namespace
