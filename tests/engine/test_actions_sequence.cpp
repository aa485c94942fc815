// Sequences, repeats, repeat-forever and delays: how they drive their inner actions through
// start, update and stop, and how time carries across boundaries.
#include <cfloat>

#include "ActionTestKit.h"

using namespace canvas;
using actiontest::ActionTest;
using actiontest::Listener;
using actiontest::Probe;

TEST_F(ActionTest, SequenceOfTwoHandsOverAtTheSplit) {
  Probe* a = Probe::create(1.0f);
  Probe* b = Probe::create(1.0f);
  CCSequence* seq = CCSequence::createWithTwoActions(a, b);
  EXPECT_FLOAT_EQ(seq->getDuration(), 2.0f);
  start(seq);
  EXPECT_EQ(a->starts, 0);  // the first update starts the first action
  // The split lies at 0.5 of the two-second total. Updates 0 and 0.25 reach a as 0 and 0.5. At
  // 0.75 the split is crossed, so a gets 1 and stops, then b starts and gets (0.75 - 0.5) / 0.5 =
  // 0.5. Finally 1.0 gives b 1.
  for (float t : {0.0f, 0.25f, 0.75f, 1.0f}) seq->update(t);
  EXPECT_EQ(a->events, (std::vector<std::string>{"start", "update", "update", "update", "stop"}));
  EXPECT_EQ(a->updates, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(b->events, (std::vector<std::string>{"start", "update", "update"}));
  EXPECT_EQ(b->updates, (std::vector<float>{0.5f, 1.0f}));
  seq->stop();
  // b sits at t 1 until the sequence itself stops it.
  EXPECT_EQ(b->stops, 1);
}

TEST_F(ActionTest, SequenceFirstUpdatePastTheSplitRunsTheFirstWhole) {
  Probe* a = Probe::create(1.0f);
  Probe* b = Probe::create(3.0f);
  CCSequence* seq = CCSequence::createWithTwoActions(a, b);
  start(seq);
  // With durations 1 and 3 the split is at 0.25. The first update, at 0.5, is already past it, so
  // a starts, gets 1 and stops in one go. b then starts at (0.5 - 0.25) / 0.75 = 1/3.
  seq->update(0.5f);
  EXPECT_EQ(a->events, (std::vector<std::string>{"start", "update", "stop"}));
  EXPECT_EQ(a->updates, (std::vector<float>{1.0f}));
  EXPECT_EQ(b->starts, 1);
  EXPECT_FLOAT_EQ(b->updates.at(0), 1.0f / 3.0f);
}

TEST_F(ActionTest, SequenceRunningBackIntoTheFirstHalfUndoesTheSecond) {
  Probe* a = Probe::create(1.0f);
  Probe* b = Probe::create(1.0f);
  CCSequence* seq = CCSequence::createWithTwoActions(a, b);
  start(seq);
  seq->update(0.75f);
  // The first update runs a whole and takes b to 0.5. Going back to 0.25 sends b to 0 and stops
  // it, and a gets 0.25 / 0.5 = 0.5.
  seq->update(0.25f);
  EXPECT_EQ(b->events, (std::vector<std::string>{"start", "update", "update", "stop"}));
  EXPECT_EQ(b->updates.back(), 0.0f);
  EXPECT_FLOAT_EQ(a->updates.back(), 0.5f);
}

TEST_F(ActionTest, SequenceOfManyIsNestedFromTheLeftAndRunsInOrder) {
  std::vector<Probe*> probes;
  for (int i = 0; i < 4; ++i) probes.push_back(Probe::create(0.5f));
  CCSequence* seq = CCSequence::create(probes[0], probes[1], probes[2], probes[3], nullptr);
  // Four actions of 0.5 s give 2 s in total.
  EXPECT_FLOAT_EQ(seq->getDuration(), 2.0f);
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    probes[i]->onUpdate = [&order, i](float) {
      // Records a probe's index only when it differs from the last one recorded, so the list shows
      // the order of hand-overs.
      if (order.empty() || order.back() != i) order.push_back(i);
    };
  }
  manager->addAction(seq, node, false);
  frames(1, 0.0f);
  // A first frame of 0 and then 20 frames of 0.125 s (2.5 s) cover the whole 2 s.
  for (int i = 0; i < 20; ++i) frames(1, 0.125f);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  for (Probe* p : probes) {
    EXPECT_EQ(p->starts, 1);
    EXPECT_EQ(p->stops, 1);
    // Each inner action is started and stopped once and ends at t 1.
    EXPECT_EQ(p->updates.back(), 1.0f);
  }
  // An empty list yields no sequence.
  EXPECT_EQ(CCSequence::create(nullptr), nullptr);
}

TEST_F(ActionTest, SequenceOfOneIsPairedWithTheEmptyAction) {
  CCSequence* single = CCSequence::create(Probe::create(0.75f), nullptr);
  // A single action is paired with a zero-length filler, so the duration stays 0.75.
  EXPECT_FLOAT_EQ(single->getDuration(), 0.75f);
  Listener* listener = new Listener();
  CCSequence* instant =
      CCSequence::create(CCCallFunc::create(listener, callfunc_selector(Listener::ping)), nullptr);
  // Both parts of this sequence last 0, and the total of 0 becomes FLT_EPSILON.
  EXPECT_EQ(instant->getDuration(), FLT_EPSILON);
  manager->addAction(instant, node, false);
  frames(3, 0.1f);
  // Over three frames the callback runs only once.
  EXPECT_EQ(listener->pings, 1);
  listener->release();
}

TEST_F(ActionTest, CallbacksInASequenceRunOnceAndReachTheirNode) {
  Listener* listener = new Listener();
  Probe* wait = Probe::create(1.0f);
  // An instant first action (split 0) and a call-back at the end.
  CCSequence* seq =
      CCSequence::create(CCCallFunc::create(listener, callfunc_selector(Listener::ping)), wait,
                         CCCallFuncN::create(listener, callfuncN_selector(Listener::pingNode)), nullptr);
  manager->addAction(seq, node, false);
  frames(1, 0.0f);
  // The first action is instant, so its split is 0. The first frame, with dt 0, runs it and starts
  // wait.
  EXPECT_EQ(listener->pings, 1);
  EXPECT_EQ(wait->starts, 1);
  frames(10, 0.25f);
  EXPECT_EQ(listener->pings, 1);
  ASSERT_EQ(listener->nodes.size(), 1u);
  // Ten frames of 0.25 s go 2.5 s, past the 1 s wait. That runs pingNode once with node, while
  // ping stays at one.
  EXPECT_EQ(listener->nodes[0], node);
  listener->release();
}

TEST_F(ActionTest, CallbackCanRunNewActionsOnItsNode) {
  // A scene's call-back that starts the next animation on the node that finished.
  struct Chainer : CCObject {
    // This runs inside the sequence's last step, so the manager receives the new action while it
    // is walking node's actions.
    void next(CCNode* n) { n->runAction(CCMoveBy::create(1.0f, CCPoint(0, 50))); }
  };
  Chainer* chainer = new Chainer();
  CCActionManager* director = CCDirector::sharedDirector()->getActionManager();
  // Entering first keeps the actions from being held paused, as they are for a node that is not
  // running.
  node->onEnter();
  node->runAction(CCSequence::create(CCMoveBy::create(1.0f, CCPoint(10, 0)),
                                     CCCallFuncN::create(chainer, callfuncN_selector(Chainer::next)),
                                     nullptr));
  // Of the twelve frames of 0.25 s, the first records t 0, and four more finish the one-second
  // move right and run next. The new one-second move up finishes within the remaining frames.
  for (int i = 0; i < 12; ++i) director->update(0.25f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 50.0f);
  node->onExit();
  chainer->release();
}

TEST_F(ActionTest, SequenceReverseAndCopy) {
  CCSequence* seq = CCSequence::create(CCMoveBy::create(1.0f, CCPoint(10, 0)),
                                       CCMoveBy::create(1.0f, CCPoint(0, 20)), nullptr);
  seq->setTag(2);
  CCSequence* copy = static_cast<CCSequence*>(seq->copy());
  EXPECT_EQ(copy->getTag(), 2);
  EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
  manager->addAction(copy, node, false);
  // The manager holds the copy, so the copy is released here.
  copy->release();
  // The reverse runs on a separate node, so only the copy moves node.
  manager->addAction(seq->reverse(), CCNode::create(), false);
  frames(1, 0.0f);
  frames(4, 0.5f);
  // A first frame and then four of 0.5 s cover the 2 s copy, so x reaches 10 and y reaches 20.
  EXPECT_FLOAT_EQ(node->getPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 20.0f);
}

TEST_F(ActionTest, RepeatKeepsTheInnerProgressContinuousAcrossBoundaries) {
  Probe* inner = Probe::create(1.0f);
  CCRepeat* repeat = CCRepeat::create(inner, 3);
  EXPECT_FLOAT_EQ(repeat->getDuration(), 3.0f);
  start(repeat);
  // 0.3 of three seconds is 0.9 s into the first one-second pass.
  repeat->update(0.3f);
  EXPECT_FLOAT_EQ(inner->updates.back(), 0.9f);
  repeat->update(0.5f);  // crosses the first boundary
  ASSERT_EQ(inner->updates.size(), 3u);
  EXPECT_EQ(inner->updates[1], 1.0f);
  // update(0.5) is 1.5 s: the first pass ends with 1 and stop, and the second pass starts and gets
  // 0.5.
  EXPECT_NEAR(inner->updates[2], 0.5f, 1e-5f);
  EXPECT_EQ(inner->stops, 1);
  EXPECT_EQ(inner->starts, 2);
  repeat->update(0.51f);
  // 0.51 × 3 = 1.53 s, which is 0.53 into the second pass.
  EXPECT_NEAR(inner->updates.back(), 0.53f, 1e-5f);
  EXPECT_FALSE(repeat->isDone());
  repeat->update(1.0f);
  EXPECT_TRUE(repeat->isDone());
  EXPECT_EQ(inner->updates.back(), 1.0f);
  EXPECT_EQ(inner->stops, 3);
  // update(1.0) ends the last pass at 1, after each of the three passes was started and stopped
  // once.
  EXPECT_EQ(inner->starts, 3);
}

TEST_F(ActionTest, RepeatedMoveNeverJumpsBackAndEndsAtTimesTheDelta) {
  struct Case {
    float duration;
    unsigned int times;
  };
  // Some counts make the boundary sums fall just short of 1.
  for (Case c : {Case{1.0f, 3}, Case{0.3f, 7}, Case{1.0f, 12}, Case{0.5f, 1}}) {
    SCOPED_TRACE(c.times);
    CCNode* mover = CCNode::create();
    manager->addAction(CCRepeat::create(CCMoveBy::create(c.duration, CCPoint(10, 0)), c.times), mover, false);
    frames(1, 0.0f);
    float previous = 0.0f;
    bool monotonic = true;
    // The loop ends when no untagged action remains on mover. It allows up to 400 frames of 0.037
    // s (14.8 s), more than the longest case of 12 s.
    for (int i = 0; i < 400 && manager->getActionByTag(static_cast<unsigned int>(-1), mover); ++i) {
      frames(1, 0.037f);
      // Any drop in x of more than 0.001 counts as jumping back.
      if (mover->getPosition().x < previous - 1e-3f) monotonic = false;
      previous = mover->getPosition().x;
    }
    EXPECT_TRUE(monotonic);
    // Each pass moves 10, so the end position is 10 × times.
    EXPECT_NEAR(mover->getPosition().x, 10.0f * static_cast<float>(c.times), 1e-3f);
  }
}

TEST_F(ActionTest, RepeatOfAnInstantActionRunsExactlyTimes) {
  for (unsigned int times : {1u, 2u, 5u}) {
    SCOPED_TRACE(times);
    Listener* listener = new Listener();
    CCRepeat* repeat =
        CCRepeat::create(CCCallFunc::create(listener, callfunc_selector(Listener::ping)), times);
    manager->addAction(repeat, node, false);
    frames(4, 0.1f);
    // Four frames of 0.1 s run the callback exactly times times, and the repeat is then gone from
    // node.
    EXPECT_EQ(listener->pings, static_cast<int>(times));
    EXPECT_EQ(manager->getActionByTag(static_cast<unsigned int>(-1), node), nullptr);
    // Copies and reverses keep the count.
    CCRepeat* copy = static_cast<CCRepeat*>(repeat->copy());
    manager->addAction(copy, node, false);
    copy->release();
    manager->addAction(repeat->reverse(), node, false);
    frames(2, 0.1f);
    // The copy and the reverse each add times more pings, 3 × times in all.
    EXPECT_EQ(listener->pings, 3 * static_cast<int>(times));
    listener->release();
  }
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextPass) {
  Probe* inner = Probe::create(1.0f);
  CCRepeatForever* forever = CCRepeatForever::create(inner);
  EXPECT_EQ(forever->getInnerAction(), inner);
  start(forever);
  // The first step records 0, so the inner elapsed goes 0, 0.6, 1.2. The 0.2 past one second
  // starts a second pass at elapsed 0.2.
  steps(forever, {0.0f, 0.6f, 0.6f});
  EXPECT_EQ(inner->starts, 2);
  EXPECT_NEAR(inner->getElapsed(), 0.2f, 1e-6f);
  EXPECT_NEAR(inner->updates.back(), 0.2f, 1e-6f);
  steps(forever, {0.6f});
  // Another 0.6 s takes the second pass to 0.8.
  EXPECT_NEAR(inner->updates.back(), 0.8f, 1e-6f);
  EXPECT_FALSE(forever->isDone());
  forever->stop();
  EXPECT_EQ(inner->stops, 0);  // left as it is
  EXPECT_EQ(forever->getTarget(), nullptr);

  CCRepeatForever* copy = static_cast<CCRepeatForever*>(forever->copy());
  EXPECT_NE(copy->getInnerAction(), inner);
  copy->release();
  EXPECT_NE(forever->reverse()->getInnerAction(), nullptr);
}

TEST_F(ActionTest, RepeatForeverOfARotationKeepsTurning) {
  manager->addAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 90.0f)), node, false);
  frames(1, 0.0f);
  frames(10, 0.25f);
  // A zero frame and then ten of 0.25 s give 2.5 s at 90 degrees per second, which is 225 degrees,
  // and the action is still on node.
  EXPECT_NEAR(node->getRotationX(), 225.0f, 1e-3f);
  EXPECT_NE(manager->getActionByTag(static_cast<unsigned int>(-1), node), nullptr);
}

TEST_F(ActionTest, DelayWaitsItsDuration) {
  struct Case {
    float duration;
    int stepsToDone;  // including the first step
  };
  // Duration 0 becomes FLT_EPSILON, so the step after the first finishes it: 2 steps. For 1 s the
  // first step adds nothing and four more of 0.25 s reach 1 s: 5 steps.
  for (Case c : {Case{0.0f, 2}, Case{1.0f, 5}}) {
    SCOPED_TRACE(c.duration);
    CCDelayTime* delay = CCDelayTime::create(c.duration);
    start(delay);
    int taken = 0;
    while (!delay->isDone() && taken < 10) {
      delay->step(0.25f);
      ++taken;
    }
    EXPECT_EQ(taken, c.stepsToDone);
    CCDelayTime* reversed = delay->reverse();
    // The reverse of a delay has the same duration as the delay.
    EXPECT_FLOAT_EQ(reversed->getDuration(), delay->getDuration());
  }
  // A delay then a call-back: nothing happens before the delay ends.
  Listener* listener = new Listener();
  manager->addAction(
      CCSequence::create(CCDelayTime::create(1.0f),
                         CCCallFunc::create(listener, callfunc_selector(Listener::ping)), nullptr),
      node, false);
  frames(1, 0.0f);
  frames(3, 0.3f);
  // After a zero frame, three frames of 0.3 s make 0.9 s, short of the 1 s delay.
  EXPECT_EQ(listener->pings, 0);
  frames(1, 0.3f);
  // The fourth frame reaches 1.2 s, past the delay, and the callback runs once.
  EXPECT_EQ(listener->pings, 1);
  listener->release();
}
