// Base behaviour of actions: bind on start, unbind on stop, done at once.
#include "engine/actions/CCAction.h"

namespace canvas {

CCAction::CCAction() : originalTarget_(nullptr), target_(nullptr), tag_(-1) {}
CCAction::~CCAction() = default;

CCObject* CCAction::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCAction* copy = copyObject<CCAction>(copyTarget, local);
  copy->tag_ = tag_;
  return copy;
}

void CCAction::update(float) {}
bool CCAction::isDone() { return true; }

void CCAction::startWithTarget(CCNode* node) {
  originalTarget_ = node;
  target_ = node;
}

void CCAction::stop() { target_ = nullptr; }
void CCAction::step(float) {}

}  // namespace canvas
