// The action manager before timed actions exist (see the header).
#include "engine/actions/CCActionManager.h"

#include "engine/base/CCLog.h"

namespace canvas {

CCActionManager::CCActionManager() = default;
CCActionManager::~CCActionManager() = default;

void CCActionManager::addAction(CCAction* action, CCNode* target, bool) {
  if (!action || !target) return;
  CCLog("Actions: no action can run yet; the action is not added");
}

void CCActionManager::removeAllActionsFromTarget(CCObject*) {}
void CCActionManager::removeAction(CCAction*) {}
void CCActionManager::removeActionByTag(unsigned int, CCObject*) {}
CCAction* CCActionManager::getActionByTag(unsigned int, CCObject*) { return nullptr; }
void CCActionManager::pauseTarget(CCObject*) {}
void CCActionManager::resumeTarget(CCObject*) {}
void CCActionManager::update(float) {}

}  // namespace canvas
