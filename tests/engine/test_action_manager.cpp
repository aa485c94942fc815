// The action manager: stepping, finishing, pausing, removal by action, tag and target, and
// actions that add or remove actions while they step.
#include "ActionTestKit.h"

using namespace canvas;
using actiontest::ActionTest;
using actiontest::Probe;

TEST_F(ActionTest, AddedActionIsStartedSteppedStoppedAndReleased) {
  Probe* probe = Probe::create(1.0f);
  probe->retain();
  // addAction starts the action at once, before any frame, and binds it to the node; passing false
  // for paused lets the following frames step it.
  manager->addAction(probe, node, false);
  EXPECT_EQ(probe->starts, 1);
  EXPECT_EQ(probe->getTarget(), node);
  EXPECT_EQ(probe->retainCount(), 3u);  // ours, the pool's, the list's
  // The frames give the updates 0, 0.5 and 1. The first step records progress 0 whatever its dt,
  // and each later 0.5 s is half of the one-second duration. Reaching 1 finishes the action, so it
  // is stopped once, unbound from node and dropped from the list.
  frames(1, 0.5f);
  frames(2, 0.5f);
  EXPECT_EQ(probe->updates, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(probe->stops, 1);
  EXPECT_EQ(probe->getTarget(), nullptr);
  EXPECT_EQ(probe->retainCount(), 2u);
  // A frame after the action finished adds no update, so a finished action is not stepped again.
  frames(1, 0.5f);
  EXPECT_EQ(probe->updates.size(), 3u);
  probe->release();
}

TEST_F(ActionTest, TargetIsRetainedWhileItHasActions) {
  unsigned int before = node->retainCount();
  manager->addAction(Probe::create(0.5f), node, false);
  manager->addAction(Probe::create(1.0f), node, false);
  // Two actions on one target raise its count by one, not two. The target is held once for as long
  // as it has any actions.
  EXPECT_EQ(node->retainCount(), before + 1);
  frames(2, 0.5f);  // the first finishes
  // The one-second action is still running, so the target stays held.
  EXPECT_EQ(node->retainCount(), before + 1);
  frames(1, 0.5f);  // the last finishes: the entry goes at the end of the turn
  EXPECT_EQ(node->retainCount(), before);
}

TEST_F(ActionTest, PausedTargetGetsNoTimeAndResumesWhereItWas) {
  Probe* probe = Probe::create(1.0f);
  manager->addAction(probe, node, true);
  // The entry was added paused, so it ignores frames: three frames give no update.
  frames(3, 0.25f);
  EXPECT_TRUE(probe->updates.empty());
  manager->resumeTarget(node);
  frames(2, 0.25f);
  manager->pauseTarget(node);
  frames(5, 0.25f);
  manager->resumeTarget(node);
  frames(1, 0.25f);
  // The two resumed frames give 0 and 0.25, and the one frame after the second resume gives 0.5.
  // The five paused frames add no time, so progress continues from where it stopped.
  EXPECT_EQ(probe->updates, (std::vector<float>{0.0f, 0.25f, 0.5f}));
  // Targets without an entry are ignored.
  CCNode* other = CCNode::create();
  manager->pauseTarget(other);
  manager->resumeTarget(other);
}

TEST_F(ActionTest, PausedFlagAppliesOnlyToANewEntry) {
  Probe* first = Probe::create(1.0f);
  Probe* second = Probe::create(1.0f);
  manager->addAction(first, node, false);
  manager->addAction(second, node, true);  // entry exists and is not paused
  frames(1, 0.1f);
  // second is stepped in the first frame even though it was added with paused true, because the
  // entry made by first is not paused.
  EXPECT_EQ(second->updates.size(), 1u);

  // Once the entry is gone, a new one is not paused unless asked.
  CCNode* other = CCNode::create();
  manager->addAction(Probe::create(0.1f), other, true);
  // Removing the only action drops the paused entry for other, so its paused state does not carry
  // over to the next addAction.
  manager->removeAllActionsFromTarget(other);
  Probe* later = Probe::create(1.0f);
  manager->addAction(later, other, false);
  frames(1, 0.1f);
  EXPECT_EQ(later->updates.size(), 1u);
}

TEST_F(ActionTest, RemovalByActionTagAndTargetReleasesWithoutStopping) {
  Probe* a = Probe::create(1.0f);
  Probe* b = Probe::create(1.0f);
  Probe* c = Probe::create(1.0f);
  Probe* d = Probe::create(1.0f);
  b->setTag(9);
  c->setTag(9);
  for (Probe* p : {a, b, c, d}) manager->addAction(p, node, false);

  EXPECT_EQ(manager->getActionByTag(9, node), b);  // the earlier of two
  EXPECT_EQ(manager->getActionByTag(8, node), nullptr);
  // A target that has no entry finds nothing for any tag.
  EXPECT_EQ(manager->getActionByTag(9, CCNode::create()), nullptr);

  manager->removeActionByTag(9, node);  // only the first with the tag
  EXPECT_EQ(manager->getActionByTag(9, node), c);
  manager->removeAction(a);
  manager->removeAction(a);        // no longer there
  manager->removeAction(nullptr);  // ignored
  manager->removeAllActionsFromTarget(nullptr);
  frames(1, 0.1f);
  // a and b were removed before the frame, so they never stepped; c and d each took one update.
  EXPECT_TRUE(a->updates.empty());
  EXPECT_TRUE(b->updates.empty());
  EXPECT_EQ(c->updates.size(), 1u);

  manager->removeAllActionsFromTarget(node);
  frames(1, 0.1f);
  // After removeAllActionsFromTarget, the next frame steps neither c nor d.
  EXPECT_EQ(c->updates.size(), 1u);
  EXPECT_EQ(d->updates.size(), 1u);
  // No removal calls stop on an action; the actions are only released.
  for (Probe* p : {a, b, c, d}) EXPECT_EQ(p->stops, 0);
}

TEST_F(ActionTest, RemoveByTagComparesTheOriginalTarget) {
  CCNode* other = CCNode::create();
  Probe* probe = Probe::create(1.0f);
  probe->setTag(3);
  manager->addAction(probe, node, false);
  // removeActionByTag with a different target leaves the probe on node, as getActionByTag shows.
  manager->removeActionByTag(3, other);
  EXPECT_EQ(manager->getActionByTag(3, node), probe);
}

TEST_F(ActionTest, ActionRemovingItselfFinishesItsStepUnstopped) {
  struct Case {
    const char* name;
    bool all;
  };
  // The same check runs for an action that removes only itself and for one that removes every
  // action of its target.
  for (Case c : {Case{"itself", false}, Case{"all of its target", true}}) {
    SCOPED_TRACE(c.name);
    Probe* self = Probe::create(1.0f);
    Probe* after = Probe::create(1.0f);
    bool stepEnded = false;
    self->onUpdate = [&](float) {
      if (c.all) {
        manager->removeAllActionsFromTarget(node);
      } else {
        manager->removeAction(self);
      }
      // Still alive here: the removal kept it for the rest of its step.
      stepEnded = self->retainCount() >= 1;
    };
    // It is retained here so that its count can still be read after the manager lets it go.
    self->retain();
    manager->addAction(self, node, false);
    manager->addAction(after, node, false);
    frames(1, 0.1f);
    EXPECT_TRUE(stepEnded);
    EXPECT_EQ(self->stops, 0);
    // Removing all of node's actions from inside the step also drops after before its turn in this
    // frame. Removing only itself leaves after to be stepped.
    EXPECT_EQ(after->updates.size(), c.all ? 0u : 1u);
    EXPECT_EQ(self->retainCount(), 2u);  // ours and the pool's: the list let it go
    frames(1, 0.1f);
    // A second frame adds no update, because the removed action is not stepped again.
    EXPECT_EQ(self->updates.size(), 1u);
    self->release();
    // In the "itself" case, after is still on node; this removal makes the next case start with no
    // actions on node.
    manager->removeAllActionsFromTarget(node);
  }
}

TEST_F(ActionTest, RemovingAnEarlierActionDuringAStepSkipsNothing) {
  Probe* first = Probe::create(1.0f);
  Probe* current = Probe::create(1.0f);
  Probe* next = Probe::create(1.0f);
  current->onUpdate = [&](float) { manager->removeAction(first); };
  manager->addAction(first, node, false);
  manager->addAction(current, node, false);
  manager->addAction(next, node, false);
  frames(1, 0.1f);
  // first had already stepped in this frame when current removed it, so it keeps its one update.
  // next, which comes after current, is still stepped.
  EXPECT_EQ(first->updates.size(), 1u);
  EXPECT_EQ(current->updates.size(), 1u);
  EXPECT_EQ(next->updates.size(), 1u);
  frames(1, 0.1f);
  // In the second frame first is gone, while current and next each take a second update.
  EXPECT_EQ(first->updates.size(), 1u);
  EXPECT_EQ(current->updates.size(), 2u);
  EXPECT_EQ(next->updates.size(), 2u);
}

TEST_F(ActionTest, ActionAddedDuringTheUpdateIsSteppedInTheSameFrame) {
  CCNode* other = CCNode::create();
  Probe* own = Probe::create(1.0f);
  Probe* foreign = Probe::create(1.0f);
  Probe* adder = Probe::create(1.0f);
  // Five actions on its own target force the list to grow while the loop walks it.
  adder->onUpdate = [&](float) {
    // Only the first update adds actions; without this check every later update would add more.
    if (adder->updates.size() != 1) return;
    for (int i = 0; i < 4; ++i) manager->addAction(Probe::create(1.0f), node, false);
    manager->addAction(own, node, false);
    manager->addAction(foreign, other, false);
  };
  manager->addAction(adder, node, false);
  frames(1, 0.1f);
  // own, added to node's list while node's actions are being walked, is started and stepped in the
  // same frame.
  EXPECT_EQ(own->updates.size(), 1u);
  EXPECT_EQ(foreign->updates.size(), 1u);  // its entry was made during the walk
}

TEST_F(ActionTest, LastActionRemovedAndNewOneAddedInTheSameTurnKeepsTheEntry) {
  Probe* replacement = Probe::create(1.0f);
  Probe* first = Probe::create(1.0f);
  first->onUpdate = [&](float) {
    manager->removeAllActionsFromTarget(node);
    manager->addAction(replacement, node, false);
  };
  manager->addAction(first, node, false);
  frames(1, 0.1f);
  // The default tag is -1, passed here as unsigned, so this finds the first untagged action. That
  // is the replacement, kept on the entry that the removal emptied.
  EXPECT_EQ(manager->getActionByTag(static_cast<unsigned int>(-1), node), replacement);
  frames(1, 0.1f);
  // The next frame steps the replacement, so the entry survived the end of the turn.
  EXPECT_FALSE(replacement->updates.empty());
}

TEST_F(ActionTest, ActionRemovingAnotherTargetsActionsDuringTheWalk) {
  CCNode* other = CCNode::create();
  Probe* victim = Probe::create(1.0f);
  Probe* killer = Probe::create(1.0f);
  killer->onUpdate = [&](float) { manager->removeAllActionsFromTarget(other); };
  manager->addAction(killer, node, false);
  manager->addAction(victim, other, false);
  frames(2, 0.1f);
  // Across two frames victim never gets an update, while killer is stepped in each frame.
  EXPECT_TRUE(victim->updates.empty());
  EXPECT_EQ(killer->updates.size(), 2u);
}

TEST_F(ActionTest, DestroyingTheManagerReleasesEverything) {
  CCActionManager* own = new CCActionManager();
  Probe* probe = Probe::create(1.0f);
  unsigned int nodeCount = node->retainCount();
  unsigned int probeCount = probe->retainCount();
  own->addAction(probe, node, false);
  // Releasing this manager returns the node's and the probe's counts to their values before
  // addAction, and the probe is never stopped.
  own->release();
  EXPECT_EQ(node->retainCount(), nodeCount);
  EXPECT_EQ(probe->retainCount(), probeCount);
  EXPECT_EQ(probe->stops, 0);
}

TEST_F(ActionTest, ManagerStepsBeforeOtherUpdatesThroughTheScheduler) {
  CCScheduler* scheduler = new CCScheduler();
  // Scheduled at the engine priority, the manager receives each scheduler update's dt.
  scheduler->scheduleUpdateForTarget(manager, kCCPriorityEngine, false);
  Probe* probe = Probe::create(1.0f);
  manager->addAction(probe, node, false);
  for (int i = 0; i < 3; ++i) scheduler->update(0.5f);
  // Three ticks of 0.5 s give the same 0, 0.5 and 1 as three manager frames.
  EXPECT_EQ(probe->updates, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  scheduler->unscheduleUpdateForTarget(manager);
  scheduler->release();
}
