// Owns the running actions of every node and steps them once per frame; the director registers it
// with the scheduler at the engine priority so actions advance before every other update.
//
// Targets are kept in a hash table (uthash) in the order their entries were made; each entry holds
// its actions in the order they were added. Actions may add and remove actions (of their own
// target or another) while they step: the current entry and the current action are then kept
// alive by "salvage" flags until their turn ends, never freed under the loop.
#pragma once

#include "engine/base/CCObject.h"

namespace canvas {

class CCAction;
class CCNode;
struct ccActionTargetEntry;

class CCActionManager : public CCObject {
 public:
  CCActionManager();
  ~CCActionManager() override;

  // Starts the action on the target and keeps it (retained) until it is done or removed. paused
  // applies only when the target has no entry yet. Null arguments are refused with a log line.
  void addAction(CCAction* action, CCNode* target, bool paused);
  // Removes every action of the target; none of them is stopped.
  void removeAllActionsFromTarget(CCObject* target);
  // Removes every action of every target, none of them stopped (the end of a run: nodes no scene
  // cleans up any more are let go with them).
  void removeAllActions();
  // Removes the action from its original target's list without stopping it.
  void removeAction(CCAction* action);
  // Removes the first action of the target with the tag (at most one).
  void removeActionByTag(unsigned int tag, CCObject* target);
  // The first action of the target with the tag, or null.
  CCAction* getActionByTag(unsigned int tag, CCObject* target);
  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);
  // The per-frame step of every running action of every unpaused target.
  void update(float dt) override;

 protected:
  // Makes room for one more action; false (line logged) when memory runs out.
  bool reserveActionSlot(ccActionTargetEntry* entry);
  void removeActionAtIndex(unsigned int index, ccActionTargetEntry* entry);
  void deleteTargetEntry(ccActionTargetEntry* entry);

 private:
  ccActionTargetEntry* targets_;        // the table; null while empty
  ccActionTargetEntry* currentTarget_;  // the entry being stepped, or null
  bool currentTargetSalvaged_;
};

}  // namespace canvas
