// Owns the running actions of every node and steps them once per frame; the director registers it
// with the scheduler at the engine priority so actions advance before every other update.
//
// This first version serves the director and the node tree before timed actions exist: it keeps
// no entries, so pausing, resuming, removing and looking up actions find nothing (as for a target
// without actions), and addAction refuses with a log line. The action classes bring the table.
#pragma once

#include "engine/base/CCObject.h"

namespace canvas {

class CCAction;
class CCNode;

class CCActionManager : public CCObject {
 public:
  CCActionManager();
  ~CCActionManager() override;

  // Runs the action on the target; refused with a log line until actions exist.
  void addAction(CCAction* action, CCNode* target, bool paused);
  void removeAllActionsFromTarget(CCObject* target);
  void removeAction(CCAction* action);
  void removeActionByTag(unsigned int tag, CCObject* target);
  // Null when the target has no action with the tag.
  CCAction* getActionByTag(unsigned int tag, CCObject* target);
  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);
  // The per-frame step of every running action.
  void update(float dt) override;
};

}  // namespace canvas
