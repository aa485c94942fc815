// The edit box: the keyboard overlap rule with its 4-point margin and the slide back, the idle
// labels in the three states (bullets for a secure field), clipping at the box width minus 10,
// closing the keyboard when the box leaves the scene, and the editing events a script handler
// hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scale9Fixture.h"
#include "engine/platform/linux/CCEGLView.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/script/CCScriptEngineManager.h"
#include "extensions/editbox/CCEditBoxImplIOS.h"
#include "host/host.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

// Each test gets a 320 x 480 host window made key and visible after the base fixture's setup.
struct EditBoxTest : controltest::Scale9Test {
  std::shared_ptr<host::Window> window = std::make_shared<host::Window>(host::Rect(0, 0, 320, 480));

  void SetUp() override {
    Scale9Test::SetUp();
    window->makeKeyAndVisible();
  }
  // EXPECT_NE only records a failure and still returns the box, which may be null. Tests that go
  // on to use it assert first.
  CCEditBox* makeBox(float w, float h) {
    CCEditBox* box = CCEditBox::create(CCExtent(w, h), CCScale9Sprite::create(ninePath.c_str()));
    EXPECT_NE(box, nullptr);
    return box;
  }
  // The static_cast assumes the box's impl is CCEditBoxImplIOS.
  static CCEditBoxImplIOS* impl(CCEditBox* box) { return static_cast<CCEditBoxImplIOS*>(box->getEditBoxImpl()); }
  // Resigning the native field's first responder is the path that ends editing. The labels are
  // refreshed from the field on this path.
  static void endEditing(CCEditBox* box) { impl(box)->systemControl()->textField()->resignFirstResponder(); }
};

// With one background given, the highlighted state shares the normal sprite. The idle label sits 5
// points in from the left, at half the box height (30 / 2 = 15), and the native field stays hidden
// until editing.
TEST_F(EditBoxTest, CreationSetsTheBoxUp) {
  CCEditBox* box = makeBox(100, 30);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getContentSize().width, 100);
  EXPECT_EQ(box->getContentSize().height, 30);
  EXPECT_FALSE(box->getZoomOnTouchDown());
  EXPECT_STREQ(box->getText(), "");
  EXPECT_EQ(box->getBackgroundSpriteForState(CCControlStateHighlighted),
            box->getBackgroundSpriteForState(CCControlStateNormal));
  ASSERT_NE(impl(box)->label(), nullptr);
  EXPECT_EQ(impl(box)->label()->getParent(), box);
  EXPECT_EQ(impl(box)->label()->getPosition().x, 5);
  EXPECT_EQ(impl(box)->label()->getPosition().y, 15);
  EXPECT_TRUE(impl(box)->systemControl()->textField()->isHidden());
}

TEST_F(EditBoxTest, ANativeFieldThatCannotBeMadeFailsCreation) {
  // A negative width makes the native field fail to build, and create then returns null instead of
  // a half-made box.
  EXPECT_EQ(CCEditBox::create(CCExtent(-1, 30), CCScale9Sprite::create(ninePath.c_str())), nullptr);
}

TEST_F(EditBoxTest, GivenBackgroundsAreSetForTheirStates) {
  CCScale9Sprite* normal = CCScale9Sprite::create(ninePath.c_str());
  CCScale9Sprite* pressed = CCScale9Sprite::create(ninePath.c_str());
  CCScale9Sprite* disabled = CCScale9Sprite::create(ninePath.c_str());
  CCEditBox* box = CCEditBox::create(CCExtent(100, 30), normal, pressed, disabled);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getBackgroundSpriteForState(CCControlStateNormal), normal);
  EXPECT_EQ(box->getBackgroundSpriteForState(CCControlStateHighlighted), pressed);
  EXPECT_EQ(box->getBackgroundSpriteForState(CCControlStateDisabled), disabled);
}

TEST_F(EditBoxTest, LabelsFollowTheThreeStates) {
  CCEditBox* box = makeBox(200, 30);
  CCEditBoxImplIOS* i = impl(box);
  box->setPlaceHolder("Email");
  // A null placeholder leaves the previous one in place.
  box->setPlaceHolder(nullptr);
  EXPECT_STREQ(i->placeholderLabel()->getString(), "Email");

  struct Case {
    const char* text;
    bool editing;
    bool label, placeholder, fieldHidden;
  };
  // Idle and empty shows only the placeholder. Idle with text shows only the label. Editing hides
  // both and unhides the native field.
  const Case cases[] = {
      {"", false, false, true, true},
      {"bob", false, true, false, true},
      {"bob", true, false, false, false},
      {"", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.editing ? " editing" : " idle"));
    i->setText(c.text);
    if (c.editing) box->onTouchUpInside(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(i->isEditing(), c.editing);
    EXPECT_EQ(i->label()->isVisible(), c.label);
    EXPECT_EQ(i->placeholderLabel()->isVisible(), c.placeholder);
    EXPECT_EQ(i->systemControl()->textField()->isHidden(), c.fieldHidden);
    // Closing the keyboard ends editing so the next case starts idle.
    if (c.editing) box->getEditBoxImpl()->closeKeyboard();
  }
}

TEST_F(EditBoxTest, EditingEndsWithTheLabelsUpToDate) {
  CCEditBox* box = makeBox(200, 30);
  CCEditBoxImplIOS* i = impl(box);
  box->onTouchUpInside(nullptr, CCControlEventTouchUpInside);
  // While editing, setText reaches only the native field. The label keeps its old string until
  // editing ends.
  i->setText("late");  // while editing only the field changes
  EXPECT_FALSE(i->label()->isVisible());
  EXPECT_STRNE(i->label()->getString(), "late");
  endEditing(box);
  EXPECT_FALSE(i->isEditing());
  EXPECT_TRUE(i->label()->isVisible());
  EXPECT_FALSE(i->placeholderLabel()->isVisible());
  EXPECT_STREQ(i->label()->getString(), "late");
  EXPECT_STREQ(box->getText(), "late");
}

TEST_F(EditBoxTest, SecureFieldShowsOneBulletPerByte) {
  CCEditBox* box = makeBox(200, 30);
  CCEditBoxImplIOS* i = impl(box);
  // With input flag 0, the idle label shows bullets rather than the text itself.
  i->setInputFlag(0);
  struct Case {
    const char* text;
    int bullets;
  };
  // Bullets are counted per byte, not per character, so the two-byte string gives two bullets.
  const Case cases[] = {{"abc", 3}, {"\xC3\xA9", 2}, {"", 0}};
  for (const Case& c : cases) {
    i->setText(c.text);
    std::string expected;
    // Appends the three-byte bullet sequence once per expected bullet.
    for (int n = 0; n < c.bullets; ++n) expected += "\xE2\x97\x8F";
    EXPECT_EQ(std::string(i->label()->getString()), expected) << c.text;
  }
}

// The box is 60 wide, so the label is clipped at 60 - 10 = 50. A short text stays narrower than
// that, and a long one is cut to exactly 50.
TEST_F(EditBoxTest, IdleTextIsClippedAtTheWidthMinusTen) {
  CCEditBox* box = makeBox(60, 30);
  CCEditBoxImplIOS* i = impl(box);
  i->setText("i");
  float narrow = i->label()->getTextureRect().size.width;
  EXPECT_GT(narrow, 0);
  EXPECT_LT(narrow, 50);
  i->setText("a long line of text that is far wider than the box");
  EXPECT_FLOAT_EQ(i->label()->getTextureRect().size.width, 50);
}

TEST_F(EditBoxTest, LeavingTheSceneClosesTheKeyboard) {
  CCEditBox* box = makeBox(100, 30);
  // Retained so the box survives removeChild with cleanup and can still be inspected. Released at
  // the end.
  box->retain();
  CCNode* holder = CCNode::create();
  holder->addChild(box);
  show(holder);
  refresh();
  box->onTouchUpInside(nullptr, CCControlEventTouchUpInside);
  host::TextField* field = impl(box)->systemControl()->textField().get();
  ASSERT_TRUE(field->isFirstResponder());
  ASSERT_NE(field->superview(), nullptr);
  // Leaving the scene while editing resigns the field, takes it out of its superview and ends
  // editing.
  holder->removeChild(box, true);
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_EQ(field->superview(), nullptr);
  EXPECT_FALSE(impl(box)->isEditing());
  box->release();
}

// A script engine that records the events it is sent.
struct RecordingScriptEngine : CCScriptEngine {
  // One executeEvent call: the handler id, the event name and the object passed.
  struct Event {
    int32_t handler;
    std::string name;
    CCObject* object;
  };
  std::vector<Event> events;
  // Handler ids passed to removeScriptHandler, in order.
  std::vector<int32_t> removed;
  ccScriptType getScriptType() override { return kScriptTypeHandlerBased; }
  void removeScriptObjectByCCObject(CCObject*) override {}
  void removeScriptHandler(int32_t handler) override { removed.push_back(handler); }
  int32_t executeNodeEvent(CCNode*, int32_t) override { return 0; }
  int32_t executeMenuItemEvent(CCMenuItem*) override { return 0; }
  int32_t executeNotificationEvent(CCNotificationCenter*, const char*) override { return 0; }
  int32_t executeCallFuncActionEvent(CCCallFunc*, CCObject*) override { return 0; }
  int32_t executeSchedule(int32_t, float, CCNode*) override { return 0; }
  int32_t executeLayerTouchEvent(CCLayer*, int32_t, CCTouch*) override { return 0; }
  int32_t executeLayerTouchesEvent(CCLayer*, int32_t, CCSet*) override { return 0; }
  int32_t executeLayerKeypadEvent(CCLayer*, int32_t) override { return 0; }
  int32_t executeAccelerometerEvent(CCLayer*, CCAcceleration*) override { return 0; }
  int32_t executeEvent(int32_t handler, const char* name, CCObject* object) override {
    events.push_back({handler, name, object});
    return 0;
  }
  std::string names() const {
    std::string out;
    // Joins the event names with single spaces in arrival order.
    for (const Event& e : events) out += (out.empty() ? "" : " ") + e.name;
    return out;
  }
};

TEST_F(EditBoxTest, AScriptHandlerHearsTheEditingEvents) {
  RecordingScriptEngine engine;
  // The engine is a local, so removeScriptEngine at the end must run before it goes out of scope.
  CCScriptEngineManager::sharedManager()->setScriptEngine(&engine);
  CCEditBox* box = makeBox(200, 30);
  host::TextField* field = impl(box)->systemControl()->textField().get();
  auto edit = [&] {
    box->onTouchUpInside(nullptr, CCControlEventTouchUpInside);
    field->insertText("hi");
    endEditing(box);
  };
  edit();
  EXPECT_TRUE(engine.events.empty()) << "no handler, no events";

  // Once registered, one edit yields began, changed, ended and return, each with handler 7 and the
  // box as object. Registering 8 removes 7 first, and unregistering removes 8, giving {7, 8}.
  box->registerScriptEditBoxHandler(7);
  edit();
  EXPECT_EQ(engine.names(), "began changed ended return");
  for (const auto& e : engine.events) {
    EXPECT_EQ(e.handler, 7);
    EXPECT_EQ(e.object, box);
  }
  box->registerScriptEditBoxHandler(8);
  box->unregisterScriptEditBoxHandler();
  EXPECT_EQ(engine.removed, (std::vector<int32_t>{7, 8}));
  engine.events.clear();
  edit();
  EXPECT_TRUE(engine.events.empty());
  CCScriptEngineManager::sharedManager()->removeScriptEngine();
}

struct SlideTest : EditBoxTest {
  std::unique_ptr<EAGLView> view;
  // The surface kind must be Offscreen before the view is built. TearDown restores Window. The
  // fixture's surface is made current again after the view is created.
  void SetUp() override {
    EditBoxTest::SetUp();
    EAGLView::setSurfaceKind(CCSurfaceKind::Offscreen);
    view.reset(EAGLView::viewWithFrame(CCRectangle(0, 0, 320, 480)));
    ASSERT_NE(view, nullptr);
    if (surface) surface->makeCurrent();
  }
  void TearDown() override {
    view.reset();
    EAGLView::setSurfaceKind(CCSurfaceKind::Window);
  }
  // How far the view has slid up, in design points.
  float slid() {
    // Converts the frame shift from view points to design points. With scaleY 2 and content scale
    // 2 the factor is 1, so a 120-point shift reads as 120.
    float pointsPerDesignPoint = CCEGLView::sharedOpenGLView()->getScaleY() / view->contentScaleFactor();
    return (view->originalRect().origin.y - view->frame().origin.y) / pointsPerDesignPoint;
  }
  // The field starts editing without a real keyboard, so only the given notifications arrive.
  static void beginEditing(CCEditBox* box) {
    // Calls the delegate hook directly, so no keyboard notifications arrive and the test supplies
    // them itself.
    EditBoxImplIOS* control = impl(box)->systemControl();
    control->textFieldShouldBeginEditing(*control->textField());
  }
  static void finishEditing(CCEditBox* box) {
    EditBoxImplIOS* control = impl(box)->systemControl();
    control->textFieldShouldEndEditing(*control->textField());
  }
};

TEST_F(SlideTest, OverlapRuleKeepsAFourPointMarginAndSlidesBack) {
  struct Case {
    float boxY;      // bottom edge of the box (design points)
    float expected;  // slide after the keyboard (top edge at 216) is shown
  };
  // The box bottom minus 4 is compared with the keyboard top at 216, and equality counts as
  // overlap. The slide is 216 - (boxY - 4). For boxY 100 that is 216 - 96 = 120. For boxY 220 it
  // is 0.
  const Case cases[] = {
      {300, 0},   // far above
      {221, 0},   // 221 - 4 = 217 > 216: clear of the keyboard
      {220, 0},   // 216 touches 216: counts as overlapping, by 0
      {210, 10},  // 216 - (210 - 4)
      {100, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxY);
    CCEditBox* box = makeBox(100, 30);
    box->retain();
    // With anchor (0, 0) the position is the box's bottom-left corner, so boxY is its bottom edge.
    box->setAnchorPoint(CCPoint(0, 0));
    box->setPosition(CCPoint(10, c.boxY));
    beginEditing(box);
    ASSERT_TRUE(box->getEditBoxImpl()->isEditing());
    CCKeyboardNotificationInfo info;
    info.end = CCRectangle(0, 0, 320, 216);
    info.duration = 0.25f;
    box->keyboardWillShow(info);
    // Advances the clock so the 0.25-second slide completes before it is measured.
    refresh(30);
    EXPECT_NEAR(slid(), c.expected, 0.01);
    box->keyboardWillHide(info);
    refresh(30);
    EXPECT_NEAR(slid(), 0, 0.01);
    finishEditing(box);
    box->release();
  }
}

TEST_F(SlideTest, ABoxNotBeingEditedDoesNotSlideTheView) {
  CCEditBox* box = makeBox(100, 30);
  box->setAnchorPoint(CCPoint(0, 0));
  box->setPosition(CCPoint(10, 100));
  CCKeyboardNotificationInfo info;
  info.end = CCRectangle(0, 0, 320, 216);
  info.duration = 0.25f;
  // The box never began editing, so the keyboard notice leaves the view where it was.
  box->keyboardWillShow(info);
  refresh(30);
  EXPECT_NEAR(slid(), 0, 0.01);
}

}  // namespace

namespace {

TEST_F(SlideTest, TheNativeFieldLiesOverTheBoxInViewPoints) {
  CCEditBox* box = makeBox(100, 30);
  box->setAnchorPoint(CCPoint(0, 0));
  box->setPosition(CCPoint(10, 100));
  CCEGLView* gl = CCEGLView::sharedOpenGLView();
  float cs = view->contentScaleFactor();
  host::Rect frame = impl(box)->systemControl()->textField()->frame();
  // Design x is scaled and shifted by the viewport origin, then divided by the content scale to
  // get view points.
  EXPECT_FLOAT_EQ(frame.origin.x, (10 * gl->getScaleX() + gl->getViewPortRect().origin.x) / cs);
  // View y runs down from the top. The box's top edge is 100 + 30 = 130 in design points, so the
  // frame's origin is that edge's screen y measured from the view height.
  EXPECT_FLOAT_EQ(frame.origin.y, (view->getHeight() - (130 * gl->getScaleY() + gl->getViewPortRect().origin.y)) / cs);
  EXPECT_FLOAT_EQ(frame.size.width, 100 * gl->getScaleX() / cs);
  EXPECT_FLOAT_EQ(frame.size.height, 30 * gl->getScaleY() / cs);
}

}  // namespace
