// Two actions in time order, switching at the first action's share of the duration.
#include "engine/actions/CCSequence.h"

#include <cstdarg>

#include "engine/actions/ExtraAction.h"

namespace canvas {

// last_ of -1 means neither action has run since the start.
CCSequence::CCSequence() : actions_{nullptr, nullptr}, split_(0.0f), last_(-1) {}

CCSequence::~CCSequence() {
  if (actions_[0]) actions_[0]->release();
  if (actions_[1]) actions_[1]->release();
}

// The variadic list must end with null. A single action is paired with an ExtraAction. Longer
// lists nest to the left, so A, B, C becomes a sequence of (sequence of A, B) then C.
CCSequence* CCSequence::create(CCFiniteTimeAction* first, ...) {
  if (!first) return nullptr;
  va_list args;
  va_start(args, first);
  CCFiniteTimeAction* next = va_arg(args, CCFiniteTimeAction*);
  if (!next) {
    va_end(args);
    return createWithTwoActions(first, ExtraAction::create());
  }
  CCSequence* prev = createWithTwoActions(first, next);
  while ((next = va_arg(args, CCFiniteTimeAction*)) != nullptr) prev = createWithTwoActions(prev, next);
  va_end(args);
  return prev;
}

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
  CCSequence* sequence = new CCSequence();
  sequence->initWithTwoActions(first, second);
  sequence->autorelease();
  return sequence;
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
  // The duration is the sum of both durations, e.g. 1 s plus 3 s gives 4 s.
  initWithDuration(first->getDuration() + second->getDuration());
  // Both are retained before the old pair is released, so re-initialising with the held actions
  // cannot free them early.
  first->retain();
  second->retain();
  if (actions_[0]) actions_[0]->release();
  if (actions_[1]) actions_[1]->release();
  actions_[0] = first;
  actions_[1] = second;
  return true;
}

CCObject* CCSequence::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCSequence* copy = copyObject<CCSequence>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  CCFiniteTimeAction* first = static_cast<CCFiniteTimeAction*>(actions_[0]->copy());
  CCFiniteTimeAction* second = static_cast<CCFiniteTimeAction*>(actions_[1]->copy());
  first->autorelease();
  second->autorelease();
  copy->initWithTwoActions(first, second);
  return copy;
}

void CCSequence::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  // split_ is the first action's share of the total: 1 s then 3 s gives 0.25.
  split_ = actions_[0]->getDuration() / duration_;
  last_ = -1;
}

void CCSequence::stop() {
  // Only the action that ran last is stopped; if none has run, only the base stops.
  if (last_ != -1) actions_[last_]->stop();
  CCActionInterval::stop();
}

void CCSequence::update(float t) {
  int found;
  float newT;
  if (t < split_) {
    found = 0;
    // A split of 0 would divide by zero, so the first action is then given 1.
    newT = split_ != 0.0f ? t / split_ : 1.0f;
    if (last_ == 1) {
      // Running backwards into the first half: undo the second action.
      actions_[1]->update(0.0f);
      actions_[1]->stop();
    }
  } else {
    found = 1;
    // With split 0.25, t=0.625 gives (0.625 - 0.25)/0.75 = 0.5 into the second action. A split of
    // 1 means the second action has no length and is given 1.
    newT = split_ == 1.0f ? 1.0f : (t - split_) / (1.0f - split_);
    if (last_ == -1) {
      // A long frame skipped the first action entirely: run it whole.
      actions_[0]->startWithTarget(target_);
      actions_[0]->update(1.0f);
      actions_[0]->stop();
    } else if (last_ == 0) {
      // The first action is finished at exactly 1 before the switch, so a frame crossing the split
      // does not leave it short.
      actions_[0]->update(1.0f);
      actions_[0]->stop();
    }
  }
  // A finished action (a call-back, say) is not run again.
  if (found == last_ && actions_[found]->isDone()) return;
  // An action is started only when the half changes, so one running over several frames keeps its
  // progress state.
  if (found != last_) actions_[found]->startWithTarget(target_);
  actions_[found]->update(newT);
  // Recording the half lets the next update detect a switch in either direction.
  last_ = found;
}

CCSequence* CCSequence::reverse() {
  // The order is swapped and each half is reversed: a sequence of A then B reverses to reverse(B)
  // then reverse(A). Both actions need a reverse.
  return createWithTwoActions(actions_[1]->reverse(), actions_[0]->reverse());
}

}  // namespace canvas
