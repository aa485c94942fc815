// The action manager: target table, per-frame stepping and removal during the step.
#include "engine/actions/CCActionManager.h"

#include <cstdlib>

#include "engine/actions/CCAction.h"
#include "engine/actions/ccActionTargetEntry.h"
#include "engine/base/CCLog.h"
#include "engine/nodes/CCNode.h"

namespace canvas {

namespace {
// The first action list of a target holds this many; reserveActionSlot doubles it each time it
// fills, so capacities run 4, 8, 16.
constexpr unsigned int kInitialActionCapacity = 4;

// Looks the target up by its address, the key addAction stores; null when the table is empty or
// the target has no entry.
ccActionTargetEntry* findEntry(ccActionTargetEntry* table, const CCObject* target) {
  ccActionTargetEntry* entry = nullptr;
  HASH_FIND_PTR(table, &target, entry);
  return entry;
}
}  // namespace

CCActionManager::CCActionManager()
    : targets_(nullptr), currentTarget_(nullptr), currentTargetSalvaged_(false) {}

// Everything still held is let go here: each entry's actions and its retained target.
CCActionManager::~CCActionManager() { removeAllActions(); }

void CCActionManager::removeAllActions() {
  // Each pass takes the head entry; removing it advances targets_, so the loop ends once the table
  // is empty.
  while (targets_) {
    ccActionTargetEntry* entry = targets_;
    removeAllActionsFromTarget(entry->target);
    // An entry without actions (possible only mid-update) would otherwise stay.
    if (targets_ == entry) deleteTargetEntry(entry);
  }
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
  if (!action || !target) {
    CCLog("Actions: addAction needs an action and a target; nothing is added");
    return;
  }
  // A target that already has an entry keeps its own paused flag; the argument is then ignored.
  ccActionTargetEntry* entry = findEntry(targets_, target);
  if (!entry) {
    // calloc leaves every field zeroed (no action list, no current action, flags false) before the
    // few set below.
    entry = static_cast<ccActionTargetEntry*>(std::calloc(1, sizeof(ccActionTargetEntry)));
    if (!entry) {
      CCLog("Actions: out of memory for a target entry; the action is not added");
      return;
    }
    entry->paused = paused;
    // The target is retained for as long as its entry exists; deleteTargetEntry releases it.
    target->retain();
    entry->target = target;
    HASH_ADD_PTR(targets_, target, entry);
  }
  // On failure the action is neither stored nor started.
  if (!reserveActionSlot(entry)) return;
  ccObjectArrayAppend(entry->actions, action);
  action->startWithTarget(target);
}

bool CCActionManager::reserveActionSlot(ccActionTargetEntry* entry) {
  if (!entry->actions) {
    entry->actions = ccObjectArrayNew(kInitialActionCapacity);
    if (!entry->actions) {
      CCLog("Actions: out of memory for an action list; the action is not added");
      return false;
    }
  } else if (entry->actions->count == entry->actions->capacity) {
    // Example: a full list of 4 grows to 8 before the fifth action is appended.
    if (!ccObjectArrayDoubleCapacity(entry->actions)) return false;
  }
  return true;
}

void CCActionManager::update(float dt) {
  // Entries are visited in the order they were made; pausing a target skips its actions but keeps
  // its entry.
  for (ccActionTargetEntry* entry = targets_; entry;) {
    currentTarget_ = entry;
    currentTargetSalvaged_ = false;
    if (!entry->paused) {
      // The list and its count are re-read on every pass: the step may add or remove actions.
      for (entry->actionIndex = 0; entry->actions && entry->actionIndex < entry->actions->count;
           ++entry->actionIndex) {
        entry->currentAction = static_cast<CCAction*>(entry->actions->items[entry->actionIndex]);
        // A null slot is skipped.
        if (!entry->currentAction) continue;
        entry->currentActionSalvaged = false;
        // The step may add or remove actions of this or any target; removeActionAtIndex corrects
        // actionIndex and the salvage flags keep the objects alive.
        entry->currentAction->step(dt);
        if (entry->currentActionSalvaged) {
          // Removed during its own step: the removal kept it alive until now.
          entry->currentAction->release();
        } else if (entry->currentAction->isDone()) {
          // A finished action is stopped before it leaves the list, while it still has its target.
          entry->currentAction->stop();
          CCAction* action = entry->currentAction;
          // Cleared first so that removing it does not salvage it.
          entry->currentAction = nullptr;
          removeAction(action);
        }
        entry->currentAction = nullptr;
      }
    }
    // Read before the entry may be freed below.
    ccActionTargetEntry* next = static_cast<ccActionTargetEntry*>(entry->hh.next);
    // An entry emptied during its own turn was only flagged; it is freed here, where the loop no
    // longer touches it. If actions were added back meanwhile it stays.
    if (currentTargetSalvaged_ && (!entry->actions || entry->actions->count == 0)) deleteTargetEntry(entry);
    entry = next;
  }
  currentTarget_ = nullptr;
}

void CCActionManager::removeActionAtIndex(unsigned int index, ccActionTargetEntry* entry) {
  // Removing the action being stepped retains it once, so the list's removal cannot free it under
  // step(); update releases it afterwards.
  CCObject* action = entry->actions->items[index];
  if (action == entry->currentAction && !entry->currentActionSalvaged) {
    entry->currentAction->retain();
    entry->currentActionSalvaged = true;
  }
  // Example: stepping index 2 when index 1 is removed, actionIndex drops to 1 and the loop's
  // increment lands on 2, which now holds the former index 3.
  ccObjectArrayRemoveAt(entry->actions, index, true);
  // Keeps the stepping loop on the action that moved into the freed place (0 wraps and the
  // loop's increment brings it back).
  if (entry->actionIndex >= index) entry->actionIndex--;
  // An empty entry is freed now, unless update is inside it; then it is only flagged and update
  // frees it after its turn.
  if (entry->actions->count == 0) {
    if (currentTarget_ == entry) {
      currentTargetSalvaged_ = true;
    } else {
      deleteTargetEntry(entry);
    }
  }
}

void CCActionManager::deleteTargetEntry(ccActionTargetEntry* entry) {
  // Unlinked first: releasing actions or the target may call back into the manager.
  HASH_DEL(targets_, entry);
  if (entry->actions) ccObjectArrayFree(entry->actions);
  // The target is released last, after the entry is out of the table and its actions are gone.
  entry->target->release();
  std::free(entry);
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
  if (!target) return;
  ccActionTargetEntry* entry = findEntry(targets_, target);
  if (!entry) return;
  if (entry->actions) {
    // The current action is retained only while it is still in the list, so update's later release
    // matches a real removal.
    if (entry->currentAction && !entry->currentActionSalvaged &&
        ccObjectArrayContains(entry->actions, entry->currentAction)) {
      entry->currentAction->retain();
      entry->currentActionSalvaged = true;
    }
    ccObjectArrayRemoveAll(entry->actions);
  }
  // Same rule as removeActionAtIndex: the entry being stepped is only flagged.
  if (currentTarget_ == entry) {
    currentTargetSalvaged_ = true;
  } else {
    deleteTargetEntry(entry);
  }
}

void CCActionManager::removeAction(CCAction* action) {
  if (!action) return;
  // An action never added, or added to another target, gives no entry or kInvalidIndex, and
  // nothing happens.
  ccActionTargetEntry* entry = findEntry(targets_, action->getOriginalTarget());
  if (!entry || !entry->actions) return;
  unsigned int index = ccObjectArrayIndexOf(entry->actions, action);
  if (index != kInvalidIndex) removeActionAtIndex(index, entry);
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* target) {
  ccActionTargetEntry* entry = findEntry(targets_, target);
  if (!entry || !entry->actions) return;
  for (unsigned int i = 0; i < entry->actions->count; ++i) {
    CCAction* action = static_cast<CCAction*>(entry->actions->items[i]);
    // The tag is compared after conversion to unsigned int, and the action must also belong to
    // this target, a check getActionByTag does not make.
    if (static_cast<unsigned int>(action->getTag()) == tag && action->getOriginalTarget() == target) {
      // Stops at the first match; the removal shifts the later indices.
      removeActionAtIndex(i, entry);
      return;
    }
  }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* target) {
  ccActionTargetEntry* entry = findEntry(targets_, target);
  if (!entry || !entry->actions) return nullptr;
  for (unsigned int i = 0; i < entry->actions->count; ++i) {
    CCAction* action = static_cast<CCAction*>(entry->actions->items[i]);
    if (static_cast<unsigned int>(action->getTag()) == tag) return action;
  }
  return nullptr;
}

// A target without an entry is not marked; a later addAction takes its own paused argument.
void CCActionManager::pauseTarget(CCObject* target) {
  ccActionTargetEntry* entry = findEntry(targets_, target);
  if (entry) entry->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
  ccActionTargetEntry* entry = findEntry(targets_, target);
  if (entry) entry->paused = false;
}

}  // namespace canvas
