// Block animations: recording changes into a group and finishing the group on the run loop.
#include "host/ui/AnimationGroup.h"

#include <cmath>
#include <limits>

#include "host/foundation/Clock.h"
#include "host/ui/View.h"

namespace host {

namespace {
// The stack is thread_local, so a nested run records into the innermost group, and each thread has
// its own stack.
thread_local std::vector<AnimationGroup*> recordingStack;
}

AnimationGroup::AnimationGroup(double begin, double duration, unsigned options, Completion completion)
    : begin_(begin), duration_(duration < 0 ? 0 : duration), options_(options), completion_(std::move(completion)) {}

AnimationGroup::~AnimationGroup() = default;

AnimationGroup* AnimationGroup::recording() { return recordingStack.empty() ? nullptr : recordingStack.back(); }

void AnimationGroup::run(double duration, double delay, unsigned options, const std::function<void()>& animations,
                         Completion completion) {
  double now = Clock::current().nowSeconds();
  // The group begins at now plus the delay, and a negative delay counts as none.
  auto group = std::make_shared<AnimationGroup>(now + (delay > 0 ? delay : 0), duration, options, std::move(completion));
  recordingStack.push_back(group.get());
  // While the block runs, view setters find this group through recording(). It is popped before
  // start, so later changes are not recorded.
  if (animations) animations();
  recordingStack.pop_back();
  // The group starts even if the block recorded nothing, so its completion still runs from the
  // timer.
  group->start();
}

void AnimationGroup::record(View& view, AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to) {
  // A view keeps at most one block animation per property. The same group only moves its target
  // and keeps the original from; another group's animation is replaced, and that group is told it
  // lost one.
  for (auto it = view.animations_.begin(); it != view.animations_.end(); ++it) {
    if (it->property != property || !it->key.empty()) continue;
    if (it->group.get() == this) {
      it->to = to;
      return;
    }
    auto previous = it->group;
    view.animations_.erase(it);
    if (previous) previous->animationRemoved();
    break;
  }
  PropertyAnimation a;
  a.property = property;
  a.from = from;
  a.to = to;
  a.begin = begin_;
  a.duration = duration_;
  a.autoreverses = (options_ & kAnimationAutoreverse) != 0;
  // The repeat option means repeating for ever, as infinity.
  a.repeatCount = (options_ & kAnimationRepeat) ? std::numeric_limits<float>::infinity() : 0;
  // The curve is encoded in bits 16 and 17 of the options.
  switch (options_ & (3u << 16)) {
    case kAnimationCurveEaseIn: a.curve = AnimationCurve::EaseIn; break;
    case kAnimationCurveEaseOut: a.curve = AnimationCurve::EaseOut; break;
    case kAnimationCurveLinear: a.curve = AnimationCurve::Linear; break;
    default: a.curve = AnimationCurve::EaseInOut; break;
  }
  a.group = shared_from_this();
  view.animations_.push_back(a);
  // If the view is not owned by a shared_ptr, lock yields null and the stored entry is simply
  // expired.
  views_.push_back(std::static_pointer_cast<View>(view.weak_from_this().lock()));
  // live_ counts the animations recorded and still held by views; animationRemoved counts it down.
  ++live_;
}

void AnimationGroup::start() {
  // A repeating group gets no timer; it can end only through animationRemoved, with finished =
  // false.
  if (options_ & kAnimationRepeat) return;  // runs until removed; no completion
  double now = Clock::current().nowSeconds();
  double cycle = (options_ & kAnimationAutoreverse) ? 2 * duration_ : duration_;
  // The timer fires at the end of one cycle. For example, a delay of 0.5 and an autoreversed
  // duration of 1 give 0.5 + 2 = 2.5 s.
  double remaining = begin_ + cycle - now;
  auto self = shared_from_this();
  timer_ = RunLoop::main().addTimer(remaining > 0 ? remaining : 0, false, [self] { self->finish(); });
}

void AnimationGroup::finish() {
  if (done_) return;
  done_ = true;
  timer_ = 0;
  auto self = shared_from_this();  // views drop their references below
  for (auto& weak : views_)
    if (auto view = weak.lock()) view->dropGroupAnimations(this);
  views_.clear();
  if (completion_) completion_(true);
}

void AnimationGroup::animationRemoved() {
  // The group completes early only when its last live animation is removed and it has not already
  // finished.
  if (--live_ > 0 || done_) return;
  done_ = true;
  if (timer_) RunLoop::main().cancelTimer(timer_);
  timer_ = 0;
  views_.clear();
  if (completion_) {
    auto completion = completion_;
    // The completion is posted rather than called, so it runs later from the run loop instead of
    // inside the setter that removed the animation.
    RunLoop::main().post([completion] { completion(false); });
  }
}

}  // namespace host
