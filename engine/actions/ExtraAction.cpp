// The empty filler action.
#include "engine/actions/ExtraAction.h"

namespace canvas {

ExtraAction* ExtraAction::create() {
  ExtraAction* action = new ExtraAction();
  action->autorelease();
  return action;
}

// Unlike create, this result is not autoreleased, as the copy protocol hands ownership to the
// caller.
CCObject* ExtraAction::copyWithTarget(CCCopyTarget*) { return new ExtraAction(); }
// No effect: the action only fills a sequence's second place.
void ExtraAction::update(float) {}
void ExtraAction::step(float) {}
ExtraAction* ExtraAction::reverse() { return create(); }

}  // namespace canvas
