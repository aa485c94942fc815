// Fixed repetition of an inner action.
#include "engine/actions/CCRepeat.h"

#include <cmath>

#include "engine/actions/CCActionInstant.h"

namespace canvas {

CCRepeat::CCRepeat() : times_(0), total_(0), nextDt_(0.0f), innerIsInstant_(false), innerAction_(nullptr) {}

CCRepeat::~CCRepeat() {
  if (innerAction_) innerAction_->release();
}

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times) {
  CCRepeat* repeat = new CCRepeat();
  repeat->initWithAction(action, times);
  repeat->autorelease();
  return repeat;
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
  initWithDuration(action->getDuration() * static_cast<float>(times));
  // An instant action runs times times too: every repetition of it happens in the loop of
  // update once the progress passes 0.
  times_ = times;
  action->retain();
  if (innerAction_) innerAction_->release();
  innerAction_ = action;
  innerIsInstant_ = dynamic_cast<CCActionInstant*>(action) != nullptr;
  total_ = 0;
  return true;
}

CCObject* CCRepeat::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCRepeat* copy = copyObject<CCRepeat>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  CCFiniteTimeAction* inner = static_cast<CCFiniteTimeAction*>(innerAction_->copy());
  inner->autorelease();
  copy->initWithAction(inner, times_);
  return copy;
}

void CCRepeat::startWithTarget(CCNode* node) {
  total_ = 0;
  nextDt_ = innerAction_->getDuration() / duration_;
  CCActionInterval::startWithTarget(node);
  innerAction_->startWithTarget(node);
}

void CCRepeat::stop() {
  innerAction_->stop();
  CCActionInterval::stop();
}

void CCRepeat::update(float t) {
  // One repetition's share of this action's progress.
  const float share = innerAction_->getDuration() / duration_;
  if (t >= nextDt_) {
    bool lastRunInLoop = false;
    while (t > nextDt_ && total_ < times_) {
      innerAction_->update(1.0f);
      ++total_;
      innerAction_->stop();
      // The boundaries are sums of shares and can fall just short of 1: the last repetition is
      // then finished here and must not be restarted and finished a second time below.
      if (total_ == times_) {
        lastRunInLoop = true;
        break;
      }
      innerAction_->startWithTarget(target_);
      nextDt_ += share;
    }
    if (t >= 1.0f && total_ < times_) ++total_;
    if (!innerIsInstant_) {
      if (total_ == times_) {
        if (!lastRunInLoop) {
          innerAction_->update(1.0f);
          innerAction_->stop();
        }
      } else {
        // The distance into the current repetition, in the inner action's own progress.
        innerAction_->update((t - (nextDt_ - share)) / share);
      }
    }
  } else {
    innerAction_->update(std::fmod(t * static_cast<float>(times_), 1.0f));
  }
}

bool CCRepeat::isDone() { return total_ == times_; }

CCRepeat* CCRepeat::reverse() { return create(innerAction_->reverse(), times_); }

}  // namespace canvas
