// Action base: interval timing, the speed wrapper, the empty filler action, copies, and the
// instant and call-function actions.
#include <cfloat>

#include "ActionTestKit.h"

using namespace canvas;
using actiontest::ActionTest;
using actiontest::Listener;
using actiontest::Probe;

namespace {

// Each row of the timing table feeds its dts to successive step calls after start. expected lists
// the progress t that each step passes to update.
struct TimingCase {
  const char* name;
  float duration;
  std::vector<float> dts;
  std::vector<float> expected;  // the t of every update, in order
  bool doneAfter;
};

}  // namespace

TEST_F(ActionTest, IntervalTimingTurnsElapsedSecondsIntoProgress) {
  // Worked rows: with duration 1 and dts 0, 0.75, 0.75, elapsed goes 0, 0.75, 1.5 and t is clamped
  // to 1. A zero duration becomes FLT_EPSILON, so a second dt of FLT_EPSILON gives t = 1 and done,
  // while a second dt of 0 gives 0 / FLT_EPSILON = 0 and not done. A first dt of 5 s still yields
  // t 0 and leaves the action running.
  const TimingCase cases[] = {
      {"first step discards its dt", 1.0f, {0.5f, 0.5f, 0.5f}, {0.0f, 0.5f, 1.0f}, true},
      {"long first step still starts at 0", 1.0f, {5.0f}, {0.0f}, false},
      {"overshoot is clamped to 1", 1.0f, {0.0f, 0.75f, 0.75f}, {0.0f, 0.75f, 1.0f}, true},
      {"negative dt never gives a negative t", 1.0f, {0.0f, -0.5f}, {0.0f, 0.0f}, false},
      {"zero duration: second step with any time is the end", 0.0f, {0.0f, FLT_EPSILON}, {0.0f, 1.0f}, true},
      {"zero duration: second step with dt 0 is not", 0.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, false},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Probe* probe = Probe::create(c.duration);
    start(probe);
    steps(probe, c.dts);
    EXPECT_EQ(probe->updates, c.expected);
    EXPECT_EQ(probe->isDone(), c.doneAfter);
  }
}

TEST_F(ActionTest, ZeroDurationBecomesEpsilonAndNegativeStaysAsGiven) {
  Probe* zero = Probe::create(0.0f);
  EXPECT_EQ(zero->getDuration(), FLT_EPSILON);
  Probe* negative = Probe::create(-2.0f);
  EXPECT_EQ(negative->getDuration(), -2.0f);
}

TEST_F(ActionTest, StartBindsBothTargetsAndStopKeepsTheOriginal) {
  Probe* probe = Probe::create(1.0f);
  // A new action has tag -1 and no target until it is started.
  EXPECT_EQ(probe->getTag(), -1);
  EXPECT_EQ(probe->getTarget(), nullptr);
  start(probe);
  EXPECT_EQ(probe->getTarget(), node);
  EXPECT_EQ(probe->getOriginalTarget(), node);
  probe->step(0.0f);
  probe->step(0.4f);
  probe->stop();
  EXPECT_EQ(probe->getTarget(), nullptr);
  // stop clears the current target but keeps the original target.
  EXPECT_EQ(probe->getOriginalTarget(), node);
  // Started again, it times from the beginning.
  start(probe);
  EXPECT_FLOAT_EQ(probe->getElapsed(), 0.0f);
  steps(probe, {0.9f, 0.4f});
  // Restarting resets elapsed to 0. Of the steps 0.9 and 0.4, the first records t 0 and the second
  // gives 0.4 of the one-second duration.
  EXPECT_FLOAT_EQ(probe->updates.back(), 0.4f);
}

TEST_F(ActionTest, PlainActionIsDoneAtOnce) {
  CCAction* action = new CCAction();
  start(action);
  action->step(0.1f);
  // A plain CCAction reports done after a single step.
  EXPECT_TRUE(action->isDone());
  action->release();
}

TEST_F(ActionTest, CopyOfARunningActionIsUnstartedWithTheTag) {
  Probe* probe = Probe::create(2.0f);
  probe->setTag(7);
  start(probe);
  steps(probe, {0.0f, 1.0f});
  Probe* copy = static_cast<Probe*>(probe->copy());
  EXPECT_EQ(copy->getTag(), 7);
  EXPECT_EQ(copy->getTarget(), nullptr);
  EXPECT_EQ(copy->getOriginalTarget(), nullptr);
  EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
  // The copy has the source's tag and duration but no target and elapsed 0, although the source
  // was one second into its two.
  EXPECT_FLOAT_EQ(copy->getElapsed(), 0.0f);
  EXPECT_EQ(copy->retainCount(), 1u);
  // Count 1 with no pending autorelease means the caller owns the copy and must release it, as
  // done below.
  EXPECT_EQ(copy->autoreleaseCount, 0u);
  copy->release();
}

TEST_F(ActionTest, SpeedScalesTheInnerActionsTime) {
  struct Case {
    float speed;
    int stepsToDone;  // steps of 0.25 s after the first; -1: never within 20
  };
  // Each outer step of 0.25 s gives the inner action 0.25 × speed. At speed 2 that is 0.5, so two
  // steps after the first reach 1 s. At 0.5 it is 0.125, so eight steps are needed. At 0 the inner
  // time never moves, and the loop gives up after 20 steps.
  for (Case c : {Case{2.0f, 2}, Case{1.0f, 4}, Case{0.5f, 8}, Case{0.0f, -1}}) {
    SCOPED_TRACE(c.speed);
    Probe* inner = Probe::create(1.0f);
    CCSpeed* speed = CCSpeed::create(inner, c.speed);
    EXPECT_EQ(speed->getInnerAction(), inner);
    start(speed);
    EXPECT_EQ(inner->getTarget(), node);
    speed->step(0.25f);
    int taken = -1;
    for (int i = 1; i <= 20 && taken < 0; ++i) {
      speed->step(0.25f);
      if (speed->isDone()) taken = i;
    }
    EXPECT_EQ(taken, c.stepsToDone);
    speed->stop();
    // Stopping the wrapper stops the inner action once and unbinds the wrapper.
    EXPECT_EQ(inner->stops, 1);
    EXPECT_EQ(speed->getTarget(), nullptr);
  }
}

TEST_F(ActionTest, SpeedIsReadAtEachStepAndCopiesAndReversesDeeply) {
  Probe* inner = Probe::create(1.0f);
  CCSpeed* speed = CCSpeed::create(inner, 1.0f);
  start(speed);
  speed->step(0.0f);
  speed->setSpeed(3.0f);
  speed->step(0.1f);
  // The new speed applies from the next step on: 0.1 s at speed 3 moves the inner one-second
  // action to 0.3.
  EXPECT_FLOAT_EQ(inner->updates.back(), 0.3f);

  CCSpeed* copy = static_cast<CCSpeed*>(speed->copy());
  // The copy and the reverse each wrap a different inner action and keep speed 3.
  EXPECT_NE(copy->getInnerAction(), inner);
  EXPECT_FLOAT_EQ(copy->getSpeed(), 3.0f);
  copy->release();
  CCSpeed* reversed = speed->reverse();
  EXPECT_NE(reversed->getInnerAction(), inner);
  EXPECT_FLOAT_EQ(reversed->getSpeed(), 3.0f);
}

TEST_F(ActionTest, ExtraActionDoesNothingAndIsDone) {
  ExtraAction* extra = ExtraAction::create();
  // Its duration is 0, one step finishes it, and its copy and reverse are again ExtraAction
  // objects.
  EXPECT_EQ(extra->getDuration(), 0.0f);
  start(extra);
  extra->step(1.0f);
  EXPECT_TRUE(extra->isDone());
  CCObject* copy = extra->copy();
  EXPECT_NE(dynamic_cast<ExtraAction*>(copy), nullptr);
  copy->release();
  EXPECT_NE(dynamic_cast<ExtraAction*>(extra->reverse()), nullptr);
}

TEST_F(ActionTest, CallFuncRunsOncePerStepAndIsDone) {
  Listener* listener = new Listener();
  CCCallFunc* call = CCCallFunc::create(listener, callfunc_selector(Listener::ping));
  EXPECT_EQ(listener->retainCount(), 2u);  // kept alive by the action
  EXPECT_EQ(call->getDuration(), 0.0f);
  start(call);
  call->step(0.0f);
  // One step runs the callback once and finishes the zero-duration action.
  EXPECT_EQ(listener->pings, 1);
  EXPECT_TRUE(call->isDone());

  // The reverse and a copy call the same function on the same object.
  CCFiniteTimeAction* reversed = call->reverse();
  ASSERT_NE(dynamic_cast<CCCallFunc*>(reversed), nullptr);
  reversed->startWithTarget(node);
  reversed->step(0.0f);
  EXPECT_EQ(listener->pings, 2);
  call->setTag(3);
  unsigned int held = listener->retainCount();
  CCCallFunc* copy = static_cast<CCCallFunc*>(call->copy());
  EXPECT_EQ(copy->getTag(), 3);
  EXPECT_EQ(listener->retainCount(), held + 1);  // the copy keeps the object alive too
  // Calling update directly, without start, still runs the callback.
  copy->update(0.0f);
  EXPECT_EQ(listener->pings, 3);
  copy->release();
  listener->release();
}

TEST_F(ActionTest, CallFuncWithoutCallbackDoesNothing) {
  // With no target and no selector, the step runs nothing and the action still finishes.
  CCCallFunc* call = CCCallFunc::create(nullptr, nullptr);
  start(call);
  call->step(0.0f);
  EXPECT_TRUE(call->isDone());
}

TEST_F(ActionTest, CallFuncNPassesTheRunningNodeAndCopiesKeepTheCallback) {
  Listener* listener = new Listener();
  CCCallFuncN* call = CCCallFuncN::create(listener, callfuncN_selector(Listener::pingNode));
  start(call);
  call->step(0.0f);
  ASSERT_EQ(listener->nodes.size(), 1u);
  // The callback receives the node that the action was started on.
  EXPECT_EQ(listener->nodes[0], node);

  CCCallFuncN* copy = static_cast<CCCallFuncN*>(call->copy());
  CCNode* other = CCNode::create();
  copy->startWithTarget(other);
  copy->step(0.0f);
  ASSERT_EQ(listener->nodes.size(), 2u);
  EXPECT_EQ(listener->nodes[1], other);
  // The copy, started on another node, passes that node. ping is never called, so this variant
  // calls only its node callback.
  EXPECT_EQ(listener->pings, 0);
  copy->release();
  listener->release();
}

TEST_F(ActionTest, CallFuncNTypeIdIsTheHashOfItsTypeName) {
  CCCallFuncN* call = CCCallFuncN::create(nullptr, nullptr);
  // FNV-style: h = h * 16777619 ^ upper(c), 32-bit.
  uint32_t h = 0;
  // Each character is upper-cased before the xor. For the first, 'N' (78), h becomes 0 × 16777619
  // ^ 78 = 78.
  for (const char* c = "N6canvas10CCCallFuncE"; *c; ++c) {
    h = (h * 16777619u) ^ static_cast<uint32_t>(toupper(*c));
  }
  EXPECT_EQ(call->getClassTypeInfo(), static_cast<int64_t>(h));
  TypeInfo* info = call;
  // The value is the same when read through a TypeInfo pointer.
  EXPECT_EQ(info->getClassTypeInfo(), static_cast<int64_t>(h));
}

TEST_F(ActionTest, NodeForwardsItsActionsToTheDirectorsManager) {
  CCActionManager* director = CCDirector::sharedDirector()->getActionManager();
  EXPECT_EQ(node->getActionManager(), director);
  Listener* listener = new Listener();
  CCCallFunc* call = CCCallFunc::create(listener, callfunc_selector(Listener::ping));
  call->setTag(4);
  // Not running: the action waits paused until the node enters the running scene.
  EXPECT_EQ(node->runAction(call), call);
  EXPECT_EQ(node->getActionByTag(4), call);
  director->update(0.1f);
  // The node is not running, so a director update leaves the call unrun.
  EXPECT_EQ(listener->pings, 0);
  node->onEnter();
  director->update(0.1f);
  EXPECT_EQ(listener->pings, 1);
  // Once the node enters, one update runs the call, and the finished action is gone from the
  // node's list.
  EXPECT_EQ(node->getActionByTag(4), nullptr);

  node->runAction(CCDelayTime::create(1.0f))->setTag(5);
  node->stopActionByTag(5);
  // stopActionByTag removes the delay before it ever runs.
  EXPECT_EQ(node->getActionByTag(5), nullptr);
  node->onExit();
  listener->release();
}
