// Touch dispatch: targeted handlers by priority (last added first among equals), claiming and
// swallowing, standard handlers with what is left, and changes during a dispatch deferred.
#include <gtest/gtest.h>

#include <functional>

#include "DirectorFixture.h"
#include "EngineTestView.h"

using namespace canvas;
using enginetest::calls;

using Calls = std::vector<std::string>;

namespace {

// A delegate that records what it receives; began answers claim.
class Handler : public CCObject, public CCTouchDelegate {
 public:
  // By default the handler claims every touch it is offered in began.
  explicit Handler(std::string name, bool claim = true) : name_(std::move(name)), claim_(claim) {}
  bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
    calls().push_back(name_ + ".began" + std::to_string(touch->getID()));
    // This hook runs inside a dispatch, which lets tests add or remove delegates while the
    // dispatcher is iterating.
    if (onBegan) onBegan();
    return claim_;
  }
  void ccTouchMoved(CCTouch* touch, CCEvent*) override {
    calls().push_back(name_ + ".moved" + std::to_string(touch->getID()));
  }
  void ccTouchEnded(CCTouch* touch, CCEvent*) override {
    calls().push_back(name_ + ".ended" + std::to_string(touch->getID()));
  }
  void ccTouchCancelled(CCTouch* touch, CCEvent*) override {
    calls().push_back(name_ + ".cancelled" + std::to_string(touch->getID()));
  }
  void ccTouchesBegan(CCSet* touches, CCEvent*) override { record("Began", touches); }
  void ccTouchesMoved(CCSet* touches, CCEvent*) override { record("Moved", touches); }
  void ccTouchesEnded(CCSet* touches, CCEvent*) override { record("Ended", touches); }
  void ccTouchesCancelled(CCSet* touches, CCEvent*) override { record("Cancelled", touches); }
  std::function<void()> onBegan;

 private:
  void record(const char* phase, CCSet* touches) {
    std::string ids;
    // Builds the ids in the set's iteration order, for example "layer.touchesBegan1" for the set
    // {1}.
    for (CCObject* t : *touches) ids += std::to_string(static_cast<CCTouch*>(t)->getID());
    calls().push_back(name_ + ".touches" + phase + ids);
  }
  std::string name_;
  bool claim_;
};

struct TouchTest : enginetest::DirectorTest {
  // The dispatcher is the fixture's own, not the director's, and is released in the destructor.
  TouchTest() {
    dispatcher = new CCTouchDispatcher();
    dispatcher->init();
  }
  ~TouchTest() override {
    dispatcher->release();
    for (CCObject* o : owned) o->release();
    for (CCObject* t : touches) t->release();
  }
  Handler* make(const std::string& name, bool claim = true) {
    Handler* h = new Handler(name, claim);
    owned.push_back(h);
    return h;
  }
  // A set of touches by slot id (touches are created on first use and kept).
  CCSet* set(std::initializer_list<int> ids) {
    CCSet* s = new CCSet();
    s->autorelease();
    for (int id : ids) {
      while (touches.size() <= static_cast<size_t>(id)) {
        CCTouch* t = new CCTouch();
        t->setTouchInfo(static_cast<int>(touches.size()), 10.0f * touches.size(), 10);
        touches.push_back(t);
      }
      s->addObject(touches[id]);
    }
    return s;
  }
  CCTouchDispatcher* dispatcher;
  std::vector<CCObject*> owned;
  std::vector<CCTouch*> touches;
};

}  // namespace

TEST_F(TouchTest, TargetedHandlersRunByPriorityLastAddedFirstAmongEquals) {
  dispatcher->addTargetedDelegate(make("first0", false), 0, false);
  dispatcher->addTargetedDelegate(make("menu", false), -128, false);
  dispatcher->addTargetedDelegate(make("second0", false), 0, false);
  dispatcher->touchesBegan(set({0}), nullptr);
  // The handler at priority -128 runs first; among the two at priority 0, the one added later runs
  // first.
  EXPECT_EQ(calls(), (Calls{"menu.began0", "second0.began0", "first0.began0"}));
  // Declined touches get no later phases.
  calls().clear();
  // Nobody claimed touch 0, so its moved and ended phases have no recipient.
  dispatcher->touchesMoved(set({0}), nullptr);
  dispatcher->touchesEnded(set({0}), nullptr);
  EXPECT_TRUE(calls().empty());
}

TEST_F(TouchTest, SwallowedTouchesNeverReachLaterHandlers) {
  Handler* menu = make("menu");
  dispatcher->addStandardDelegate(make("layer"), 0);
  dispatcher->addTargetedDelegate(menu, -128, true);
  dispatcher->addTargetedDelegate(make("after", false), 0, false);
  // The menu claims and swallows every touch: neither the later targeted handler nor the layer sees one.
  dispatcher->touchesBegan(set({0}), nullptr);
  dispatcher->touchesBegan(set({1}), nullptr);
  // The swallowing menu keeps both the later targeted handler and the standard layer from seeing
  // either touch.
  EXPECT_EQ(calls(), (Calls{"menu.began0", "menu.began1"}));
  calls().clear();
  dispatcher->touchesMoved(set({0, 1}), nullptr);
  EXPECT_EQ(calls(), (Calls{"menu.moved0", "menu.moved1"}));
}

TEST_F(TouchTest, SecondFingerElsewhereStillReachesTheLayer) {
  // The menu claims only the touch with id 0.
  class Menu : public Handler {
   public:
    Menu() : Handler("menu") {}
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override {
      // Calls the base method so that began is recorded, then claims only touch 0.
      Handler::ccTouchBegan(touch, event);
      return touch->getID() == 0;
    }
  };
  Menu* menu = new Menu();
  owned.push_back(menu);
  dispatcher->addTargetedDelegate(menu, -128, true);
  dispatcher->addStandardDelegate(make("layer"), 0);
  dispatcher->touchesBegan(set({0, 1}), nullptr);
  // Touch 1 is not claimed by the menu, so the standard layer receives a set holding only touch 1.
  EXPECT_EQ(calls(), (Calls{"menu.began0", "menu.began1", "layer.touchesBegan1"}));
  calls().clear();
  dispatcher->touchesEnded(set({0, 1}), nullptr);
  // Ended goes to the handler that claimed each touch: touch 0 to the menu, touch 1 to the layer.
  EXPECT_EQ(calls(), (Calls{"menu.ended0", "layer.touchesEnded1"}));
  // An empty set reaches nobody.
  calls().clear();
  dispatcher->touchesCancelled(set({}), nullptr);
  EXPECT_TRUE(calls().empty());
}

TEST_F(TouchTest, ClaimingWithoutSwallowingLetsTheNextHandlerClaimToo) {
  dispatcher->addTargetedDelegate(make("b"), 0, false);
  dispatcher->addTargetedDelegate(make("a"), -1, false);
  dispatcher->touchesBegan(set({0}), nullptr);
  dispatcher->touchesMoved(set({0}), nullptr);
  dispatcher->touchesCancelled(set({0}), nullptr);
  dispatcher->touchesMoved(set({0}), nullptr);  // no longer claimed by anyone
  // "a" at -1 runs before "b" at 0; both claim, the cancel ends both claims, so the final moved
  // produces no call.
  EXPECT_EQ(calls(), (Calls{"a.began0", "b.began0", "a.moved0", "b.moved0", "a.cancelled0", "b.cancelled0"}));
}

TEST_F(TouchTest, ChangesDuringADispatchApplyAfterItRemovalFirst) {
  Handler* self = make("self");
  Handler* newcomer = make("new");
  self->onBegan = [&] {
    dispatcher->removeDelegate(self);
    dispatcher->addTargetedDelegate(newcomer, -5, false);
  };
  dispatcher->addTargetedDelegate(self, 0, false);
  dispatcher->addTargetedDelegate(make("other", false), 1, false);
  dispatcher->touchesBegan(set({0}), nullptr);
  // "other" still sees touch 0 because the removal is deferred, and "new" is not called during
  // this dispatch.
  EXPECT_EQ(calls(), (Calls{"self.began0", "other.began0"}));
  calls().clear();
  dispatcher->touchesBegan(set({1}), nullptr);
  // After the dispatch "self" is gone and "new" at -5 runs before "other" at 1.
  EXPECT_EQ(calls(), (Calls{"new.began1", "other.began1"}));
}

TEST_F(TouchTest, AddRemoveAndRemoveAddInsideOneDispatch) {
  Handler* trigger = make("trigger", false);
  Handler* fresh = make("fresh");
  Handler* old = make("old", false);
  dispatcher->addTargetedDelegate(old, 5, false);
  trigger->onBegan = [&] {
    dispatcher->addTargetedDelegate(fresh, 0, false);  // added, then removed: never registered
    dispatcher->removeDelegate(fresh);
    dispatcher->removeDelegate(old);  // removed, then added: the removal is cancelled
    dispatcher->addTargetedDelegate(old, -50, false);
  };
  dispatcher->addTargetedDelegate(trigger, 0, false);
  dispatcher->touchesBegan(set({0}), nullptr);
  trigger->onBegan = nullptr;
  calls().clear();
  dispatcher->touchesBegan(set({1}), nullptr);
  // trigger at 0 runs before old at 5, so the re-add at -50 did not take effect.
  EXPECT_EQ(calls(), (Calls{"trigger.began1", "old.began1"}));  // old kept its priority 5
  // fresh was never registered, which leaves trigger and old.
  EXPECT_EQ(dispatcher->getTargetedHandlers()->count(), 2u);
}

TEST_F(TouchTest, DispatchOffDropsTouchesAndRemoveAllEmptiesBothLists) {
  Handler* layer = make("layer");
  dispatcher->addStandardDelegate(layer, 0);
  dispatcher->addStandardDelegate(layer, 3);  // already registered: ignored
  // The second add with priority 3 is ignored, so the list still holds one handler.
  EXPECT_EQ(dispatcher->getStandardHandlers()->count(), 1u);
  CCPoolStack::sharedPoolStack()->pop();  // the dropped handler goes
  // The two references are the fixture's and the one held by the handler.
  EXPECT_EQ(layer->retainCount(), 2u);    // the handler retains its delegate
  dispatcher->setDispatchEvents(false);
  dispatcher->touchesBegan(set({0}), nullptr);
  EXPECT_TRUE(calls().empty());
  dispatcher->setDispatchEvents(true);
  // Removing a null delegate does nothing.
  dispatcher->removeDelegate(nullptr);
  dispatcher->removeAllDelegates();
  EXPECT_EQ(dispatcher->getStandardHandlers()->count(), 0u);
  // After removeAllDelegates only the fixture's reference remains.
  EXPECT_EQ(layer->retainCount(), 1u);
}

TEST_F(TouchTest, TouchKeepsStartAndPreviousPointsAndConvertsToGL) {
  // The view is 320 x 480, which sets the height used to flip y below.
  director()->setOpenGLView(new testsupport::EngineTestView(nullptr, 320, 480));
  director()->setProjection(kCCDirectorProjection2D);
  CCTouch* touch = new CCTouch();
  touch->setTouchInfo(2, 10, 20);
  // A second setTouchInfo on the same touch keeps the start point and moves the first point into
  // previous.
  touch->setTouchInfo(2, 30, 40);
  EXPECT_EQ(touch->getID(), 2);
  EXPECT_TRUE(touch->getStartLocationInView().equals(CCPoint(10, 20)));
  EXPECT_TRUE(touch->getPreviousLocationInView().equals(CCPoint(10, 20)));
  CCPoint gl = touch->getLocation();
  EXPECT_NEAR(gl.x, 30, 1e-3);
  // y is flipped against the 480-high view: 480 - 40 = 440, while x stays 30.
  EXPECT_NEAR(gl.y, 440, 1e-3);
  touch->release();
}
