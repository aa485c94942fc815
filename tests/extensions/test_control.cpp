// Control base: the target-action table (dispatch order, wildcard removal, event masks, changes
// made by a handler during a send), the enabled/selected/highlighted flags and the state, touch
// registration and the inside test.
#include <gtest/gtest.h>

#include "ControlTestKit.h"

using namespace canvas;
using namespace canvas::extension;
using controltest::ControlTest;
using controltest::Recorder;

namespace {

// A control that counts its layouts and can be made touchable.
class TestControl : public CCControl {
 public:
  // The control is autoreleased into whatever pool is on top, so a caller that needs it past the
  // next pool pop must retain it, as the fixture does.
  static TestControl* create() {
    TestControl* control = new TestControl();
    control->init();
    control->autorelease();
    return control;
  }
  // Counts every layout request. Init's three setters already bring this to 3, and each later flag
  // setter adds one, which is why FlagsAndState expects 3 + 4 after four setter calls.
  void needsLayout() override { ++layouts; }
  int layouts = 0;
};

// A handler that edits the list it is called from.
class Editor : public CCObject {
 public:
  // The sender is the control doing the send. The null action is a wildcard, so every TouchDown
  // entry of other goes, including entries later in the list being walked.
  void removeOther(CCObject* sender, CCControlEvent) {
    calls.push_back("removeOther");
    static_cast<CCControl*>(sender)->removeTargetWithActionForControlEvents(other, nullptr,
                                                                            CCControlEventTouchDown);
  }
  // Uses Recorder::second as the action, so other must be a Recorder. The entry is appended while
  // the TouchDown list is being sent.
  void addMore(CCObject* sender, CCControlEvent) {
    calls.push_back("addMore");
    static_cast<CCControl*>(sender)->addTargetWithActionForControlEvents(
        other, cccontrol_selector(Recorder::second), CCControlEventTouchDown);
  }
  // With cleanup, and with the parent holding the only reference, this can drop the control's last
  // reference while its own send is still running.
  void detach(CCObject* sender, CCControlEvent) {
    calls.push_back("detach");
    static_cast<CCNode*>(sender)->removeFromParentAndCleanup(true);
  }
  // The target that removeOther and addMore act on. It stays null until a test sets it.
  CCObject* other = nullptr;
  // Names of the handlers run, in call order.
  std::vector<std::string> calls;
};

struct ControlBaseTest : ControlTest {
  // The pool is pushed after the view opens, so everything a test autoreleases lands in a pool
  // that TearDown pops. The control is retained so it outlives that pop.
  void SetUp() override {
    openView(100, 100, false);
    CCPoolStack::sharedPoolStack()->push();
    control = TestControl::create();
    control->retain();
  }
  void TearDown() override {
    // Release before popping, so the pool's autorelease and this release are the control's last
    // two references and nothing outlives the test.
    control->release();
    CCPoolStack::sharedPoolStack()->pop();
  }
  TestControl* control = nullptr;
  Recorder a, b;
};

}  // namespace

// Recorder logs the event number after the colon. The single "first:32" is the stored
// TouchUpInside passed to the action, and it shows that the entries with a null target or a null
// action call nothing.
TEST(InvocationTest, CallsTheTargetWithTheStoredEventAndSkipsNullParts) {
  Recorder r;
  CCObject sender;
  CCInvocation full(&r, cccontrol_selector(Recorder::first), CCControlEventTouchUpInside);
  CCInvocation noTarget(nullptr, cccontrol_selector(Recorder::first), CCControlEventTouchDown);
  CCInvocation noAction(&r, nullptr, CCControlEventTouchDown);
  full.invoke(&sender);
  noTarget.invoke(&sender);
  noAction.invoke(&sender);
  EXPECT_EQ(r.calls, std::vector<std::string>{"first:32"});
  EXPECT_EQ(full.getTarget(), &r);
  EXPECT_EQ(full.getControlEvent(), CCControlEventTouchUpInside);
  EXPECT_TRUE(full.getAction() == cccontrol_selector(Recorder::first));
}

TEST_F(ControlBaseTest, InitialStateAndFlags) {
  EXPECT_EQ(control->getState(), CCControlStateNormal);
  EXPECT_TRUE(control->isEnabled());
  EXPECT_FALSE(control->isSelected());
  EXPECT_FALSE(control->isHighlighted());
  EXPECT_EQ(control->getTouchPriority(), 1);
  EXPECT_FALSE(control->isTouchEnabled());
  EXPECT_FALSE(control->isOpacityModifyRGB());
  EXPECT_EQ(control->layouts, 3);  // the three setters of init lay out through the subclass
}

// Dispatch walks event bits from low to high, and within one bit it runs entries in the order
// added, keeping duplicates. Bit 1 holds first, second, first, giving "first:1", "second:1",
// "first:1". Bit 32 holds only the first registration, giving "first:32" last, although that
// registration came first.
TEST_F(ControlBaseTest, HandlersRunLowerBitsFirstInTheOrderAdded) {
  control->addTargetWithActionForControlEvents(&a, cccontrol_selector(Recorder::first),
                                               CCControlEventTouchUpInside | CCControlEventTouchDown);
  control->addTargetWithActionForControlEvents(&a, cccontrol_selector(Recorder::second),
                                               CCControlEventTouchDown);
  control->addTargetWithActionForControlEvents(&a, cccontrol_selector(Recorder::first),
                                               CCControlEventTouchDown);
  control->sendActionsForControlEvents(CCControlEventTouchUpInside | CCControlEventTouchDown);
  EXPECT_EQ(a.calls, (std::vector<std::string>{"first:1", "second:1", "first:1", "first:32"}));
}

TEST_F(ControlBaseTest, OnlyBitsZeroToEightAreDispatched) {
  // An all-ones mask registers the action on every dispatchable bit. Adding it must not call it,
  // which the next line checks.
  control->addTargetWithActionForControlEvents(&a, cccontrol_selector(Recorder::first), 0xFFFFFFFFu);
  EXPECT_EQ(a.calls.size(), 0u);
  control->sendActionsForControlEvents(0xFFFFFFFFu);
  std::vector<std::string> expected;
  // One call per bit 0 to 8, each carrying its own bit as the event: first:1, first:2 … first:256.
  for (int bit = 0; bit < 9; ++bit) expected.push_back("first:" + std::to_string(1u << bit));
  EXPECT_EQ(a.calls, expected);
  a.calls.clear();
  // Bits 9 and 31 lie outside the dispatched range, so nothing runs even though the registration
  // mask covered them.
  control->sendActionsForControlEvents(1u << 9 | 1u << 31);
  EXPECT_TRUE(a.calls.empty());
}

// A send with no handlers still leaves an empty list behind for each sent bit, so the look-ups
// below return lists of count 0.
TEST_F(ControlBaseTest, SendingWithoutHandlersCreatesEmptyLists) {
  control->sendActionsForControlEvents(CCControlEventTouchCancel | CCControlEventTouchDragExit);
  EXPECT_EQ(control->dispatchListForControlEvent(CCControlEventTouchCancel)->count(), 0u);
  EXPECT_EQ(control->dispatchListForControlEvent(CCControlEventTouchDragExit)->count(), 0u);
}

TEST_F(ControlBaseTest, RemovalMatchesTargetsAndActionsWithWildcards) {
  struct Case {
    const char* name;
    CCObject* target;
    SEL_CCControlHandler action;
    std::vector<std::string> left;  // the entries still called, in list order
  };
  // Each case starts from the list a.first, a.first, a.second, b.first, b.first, b.second. The two
  // equal first entries sit next to each other, so a removal that skipped the element after a
  // removed one would leave one behind. Null target and null action are each wildcards.
  const Case cases[] = {
      {"both null empties the list", nullptr, nullptr, {}},
      {"target and action",
       &a,
       cccontrol_selector(Recorder::first),
       {"a.second", "b.first", "b.first", "b.second"}},
      {"null target, given action", nullptr, cccontrol_selector(Recorder::first), {"a.second", "b.second"}},
      {"given target, null action", &a, nullptr, {"b.first", "b.first", "b.second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both wildcards empty the TouchDown list, so each case starts from the same six entries.
    control->removeTargetWithActionForControlEvents(nullptr, nullptr, CCControlEventTouchDown);
    a.calls.clear();
    b.calls.clear();
    // Matching entries stand next to each other: first twice, then second, for a then b.
    for (Recorder* r : {&a, &b}) {
      control->addTargetWithActionForControlEvents(r, cccontrol_selector(Recorder::first),
                                                   CCControlEventTouchDown);
      control->addTargetWithActionForControlEvents(r, cccontrol_selector(Recorder::first),
                                                   CCControlEventTouchDown);
      control->addTargetWithActionForControlEvents(r, cccontrol_selector(Recorder::second),
                                                   CCControlEventTouchDown);
    }
    // The mask also names TouchUpInside, which has no entries. Removal from that bit must leave
    // the TouchDown result unaffected.
    control->removeTargetWithActionForControlEvents(c.target, c.action,
                                                    CCControlEventTouchDown | CCControlEventTouchUpInside);
    control->sendActionsForControlEvents(CCControlEventTouchDown);
    std::vector<std::string> seen;
    // Strips the ":event" suffix so only target and handler names are compared. Listing a's calls
    // before b's matches list order only because a's entries were added first.
    for (const std::string& call : a.calls) seen.push_back("a." + call.substr(0, call.find(':')));
    for (const std::string& call : b.calls) seen.push_back("b." + call.substr(0, call.find(':')));
    EXPECT_EQ(seen, c.left);
  }
}

// The add registered both bits, but removal with the TouchDown mask clears only that bit's list,
// so the TouchUpInside entry still runs as "first:32".
TEST_F(ControlBaseTest, RemovalOnlyTouchesTheBitsOfTheMask) {
  control->addTargetWithActionForControlEvents(&a, cccontrol_selector(Recorder::first),
                                               CCControlEventTouchDown | CCControlEventTouchUpInside);
  control->removeTargetWithActionForControlEvents(&a, nullptr, CCControlEventTouchDown);
  control->sendActionsForControlEvents(CCControlEventTouchDown | CCControlEventTouchUpInside);
  EXPECT_EQ(a.calls, std::vector<std::string>{"first:32"});
}

TEST_F(ControlBaseTest, HandlersMayEditTheListBeingSent) {
  Editor editor;
  editor.other = &a;
  // The first handler removes a's entry before it is reached: a is not called.
  control->addTargetWithActionForControlEvents(&editor, cccontrol_selector(Editor::removeOther),
                                               CCControlEventTouchDown);
  control->addTargetWithActionForControlEvents(&a, cccontrol_selector(Recorder::first),
                                               CCControlEventTouchDown);
  // The editor entry runs first and removes a's entry before the walk reaches it.
  control->sendActionsForControlEvents(CCControlEventTouchDown);
  EXPECT_TRUE(a.calls.empty());
  // An entry added during a send runs from the next send on.
  control->removeTargetWithActionForControlEvents(nullptr, nullptr, CCControlEventTouchDown);
  control->addTargetWithActionForControlEvents(&editor, cccontrol_selector(Editor::addMore),
                                               CCControlEventTouchDown);
  // The first send appends a.second, but it does not run in that send. The second send runs that
  // entry once. Editor appends another a.second during the second send, but that one does not run
  // yet, so exactly one "second:1" is seen.
  control->sendActionsForControlEvents(CCControlEventTouchDown);
  EXPECT_TRUE(a.calls.empty());
  control->sendActionsForControlEvents(CCControlEventTouchDown);
  EXPECT_EQ(a.calls, std::vector<std::string>{"second:1"});
}

TEST_F(ControlBaseTest, AHandlerMayReleaseTheControl) {
  Editor editor;
  CCNode* parent = CCNode::create();
  parent->retain();
  TestControl* child = TestControl::create();
  parent->addChild(child);
  child->addTargetWithActionForControlEvents(&editor, cccontrol_selector(Editor::detach),
                                             CCControlEventTouchDown);
  child->addTargetWithActionForControlEvents(&a, cccontrol_selector(Recorder::first),
                                             CCControlEventTouchDown);
  // Popping drains the pool the child was autoreleased into, leaving the parent as its only owner.
  // Pushing again keeps TearDown's pop balanced.
  CCPoolStack::sharedPoolStack()->pop();  // the parent now holds the only reference
  CCPoolStack::sharedPoolStack()->push();
  // The detach handler drops the child's last reference during the send. The send still reaches
  // a's entry afterwards and goes on to the TouchUpInside bit.
  child->sendActionsForControlEvents(CCControlEventTouchDown | CCControlEventTouchUpInside);
  EXPECT_EQ(editor.calls, std::vector<std::string>{"detach"});
  EXPECT_EQ(a.calls, std::vector<std::string>{"first:1"});
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  parent->release();
}

// Highlighting leaves the state alone. Disabling yields Disabled whatever selected or highlighted
// say, and re-enabling yields Normal even with both flags still set. Each of the four setters here
// lays out once.
TEST_F(ControlBaseTest, FlagsAndState) {
  control->setHighlighted(true);
  EXPECT_TRUE(control->isHighlighted());
  EXPECT_EQ(control->getState(), CCControlStateNormal);  // the base leaves the state alone
  control->setEnabled(false);
  EXPECT_TRUE(control->isHighlighted());
  EXPECT_EQ(control->getState(), CCControlStateDisabled);
  control->setSelected(true);
  EXPECT_TRUE(control->isSelected());
  EXPECT_EQ(control->getState(), CCControlStateDisabled);
  control->setEnabled(true);
  EXPECT_EQ(control->getState(), CCControlStateNormal);
  EXPECT_EQ(control->layouts, 3 + 4);
}

// Three kinds of child: one with colour, a plain node and a nested control. The call must get past
// the plain node, and the nested control takes on the flag.
TEST_F(ControlBaseTest, OpacityModifyRGBReachesColourAwareChildren) {
  CCNodeRGBA* tinted = CCNodeRGBA::create();
  CCNode* plain = CCNode::create();
  TestControl* inner = TestControl::create();
  control->addChild(tinted);
  control->addChild(plain);
  control->addChild(inner);
  control->setOpacityModifyRGB(true);
  EXPECT_TRUE(control->isOpacityModifyRGB());
  EXPECT_TRUE(inner->isOpacityModifyRGB());
}

// With no parent the answer is true. Only ancestors count: hiding the root hides the control,
// while hiding the control itself does not.
TEST_F(ControlBaseTest, VisibleParents) {
  EXPECT_TRUE(control->hasVisibleParents());
  CCNode* root = CCNode::create();
  CCNode* mid = CCNode::create();
  root->addChild(mid);
  mid->addChild(control);
  EXPECT_TRUE(control->hasVisibleParents());
  root->setVisible(false);
  EXPECT_FALSE(control->hasVisibleParents());
  root->setVisible(true);
  control->setVisible(false);
  EXPECT_TRUE(control->hasVisibleParents());  // the control itself does not count
}

// The parent at (10, 20) shifts the box (5, 5)-(35, 25) to (15, 25)-(45, 45) in the world. Both
// edges count as inside, so (15, 25) and (45, 45) hit, while one point past any edge misses.
TEST_F(ControlBaseTest, TouchInsideCountsEdgesAndUsesTheParentSpace) {
  CCNode* parent = CCNode::create();
  parent->setPosition(CCPoint(10, 20));
  control->setContentSize(CCExtent(30, 20));
  control->setPosition(CCPoint(5, 5));  // a layer ignores its anchor: box (5, 5)-(35, 25) in the parent
  parent->addChild(control);
  struct Case {
    float x, y;
    bool inside;
  } cases[] = {{15, 25, true},  {45, 45, true},  {30, 35, true},
               {14, 25, false}, {46, 30, false}, {30, 46, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(control->isTouchInside(touchAt(0, c.x, c.y)), c.inside);
  }
  // Returns the point in the control's own space: (16 - 15, 27 - 25) = (1, 2).
  CCPoint local = control->getTouchLocation(touchAt(0, 16, 27));
  EXPECT_NEAR(local.x, 1, 1e-4);
  EXPECT_NEAR(local.y, 2, 1e-4);
}

TEST_F(ControlBaseTest, RegistersAsATargetedSwallowingHandlerWhileRunning) {
  // Enabling touch does not add a handler by itself; the handler shows up once show runs the
  // control. It is targeted, uses the default priority 1 and swallows touches.
  control->setTouchEnabled(true);
  show(control);
  CCArray* handlers = dispatcher()->getTargetedHandlers();
  ASSERT_EQ(handlers->count(), 1u);
  CCTargetedTouchHandler* handler = static_cast<CCTargetedTouchHandler*>(handlers->objectAtIndex(0));
  EXPECT_EQ(handler->getDelegate(), static_cast<CCTouchDelegate*>(control));
  EXPECT_EQ(handler->getPriority(), 1);
  EXPECT_TRUE(handler->isSwallowsTouches());
  // Changing the priority while registered must be reflected in the dispatcher. The handler is
  // read again from the dispatcher rather than through the old pointer.
  control->setTouchPriority(-5);
  handler = static_cast<CCTargetedTouchHandler*>(dispatcher()->getTargetedHandlers()->objectAtIndex(0));
  EXPECT_EQ(handler->getPriority(), -5);
}
