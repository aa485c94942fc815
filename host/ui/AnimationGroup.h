// One block animation: the property animations its block recorded on every view it touched, the
// completion and the timer on the main run loop that runs it when the last repeat has ended.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/foundation/RunLoop.h"
#include "host/ui/Animation.h"

namespace host {

class View;

class AnimationGroup : public std::enable_shared_from_this<AnimationGroup> {
 public:
  using Completion = std::function<void(bool finished)>;

  // Runs animations at once; every animatable change it makes is recorded into a new group that
  // starts after delay and lasts duration (per repeat). The completion runs from the main run
  // loop when the group ends (finished = true) or when all its animations were removed first
  // (finished = false). A duration of 0 changes the values at once and completes on the next pass.
  static void run(double duration, double delay, unsigned options, const std::function<void()>& animations,
                  Completion completion);

  // The group whose block is running on this thread, or null.
  static AnimationGroup* recording();

  // Called by a view's setter while recording: adds an animation of property from -> to.
  void record(View& view, AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to);
  // Called by a view when it drops one of this group's animations before the end.
  void animationRemoved();

  AnimationGroup(double begin, double duration, unsigned options, Completion completion);
  ~AnimationGroup();

 private:
  void start();
  void finish();

  double begin_;
  double duration_;
  unsigned options_;
  Completion completion_;
  std::vector<std::weak_ptr<View>> views_;
  int live_ = 0;
  bool done_ = false;
  RunLoop::TimerId timer_ = 0;
};

}  // namespace host
