// The recognizer base: touch bookkeeping, states and actions.
#include "host/ui/GestureRecognizer.h"

#include "host/ui/View.h"

namespace host {

// An empty action is never stored, so recognize never calls an empty std::function.
GestureRecognizer::GestureRecognizer(Action action) {
  if (action) actions_.push_back(std::move(action));
}

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Touches are dropped before reset, so the peak falls to zero and the state returns to Possible.
  // Fingers still down are ignored after re-enabling, because touchMoved and touchEnded need their
  // id in touches_.
  if (!enabled) {
    touches_.clear();
    reset();
  }
}

void GestureRecognizer::setView(View* view) { view_ = view; }

Point GestureRecognizer::locationInView(const View* view) const {
  if (lastLocations_.empty()) return Point();
  Point sum;
  for (auto& [id, p] : lastLocations_) {
    sum.x += p.x;
    sum.y += p.y;
  }
  // This averages the last window location of every finger seen since the last reset, lifted ones
  // included. For example, (10,20) and (30,40) give (20,30). With a view, the point is then
  // converted out of window coordinates.
  Point inWindow{sum.x / lastLocations_.size(), sum.y / lastLocations_.size()};
  return view ? view->convertPointFromView(inWindow, nullptr) : inWindow;
}

void GestureRecognizer::touchBegan(const Touch& touch) {
  if (!enabled_) return;
  // The first finger after a finished gesture (Recognized, Failed or Cancelled) resets the
  // recognizer, so subclasses only ever see began while Possible.
  if (touches_.empty() && state_ != GestureState::Possible) reset();
  touches_[touch.id] = touch;
  lastLocations_[touch.id] = touch.windowLocation;
  if (int(touches_.size()) > maxTouches_) maxTouches_ = int(touches_.size());
  if (state_ == GestureState::Possible) began(touch);
}

void GestureRecognizer::touchMoved(const Touch& touch) {
  if (!enabled_ || !touches_.count(touch.id)) return;
  touches_[touch.id] = touch;
  lastLocations_[touch.id] = touch.windowLocation;
  if (state_ == GestureState::Possible) moved(touch);
}

void GestureRecognizer::touchEnded(const Touch& touch) {
  if (!enabled_ || !touches_.count(touch.id)) return;
  touches_[touch.id] = touch;
  lastLocations_[touch.id] = touch.windowLocation;
  // The touch stays in activeTouches while ended runs and is removed only afterwards.
  if (state_ == GestureState::Possible) ended(touch);
  touches_.erase(touch.id);
}

void GestureRecognizer::touchCancelled(const Touch& touch) {
  // Unknown ids are ignored. A cancelled finger ends a gesture still in progress, but it leaves a
  // Recognized or Failed state as it is.
  if (!touches_.erase(touch.id)) return;
  if (state_ == GestureState::Possible) state_ = GestureState::Cancelled;
}

void GestureRecognizer::reset() {
  state_ = GestureState::Possible;
  lastLocations_.clear();
  // The peak restarts from the fingers still down, not from zero.
  maxTouches_ = int(touches_.size());
}

void GestureRecognizer::recognize() {
  if (state_ != GestureState::Possible) return;
  state_ = GestureState::Recognized;
  // The actions are copied, so an action that calls addAction cannot break the loop.
  auto actions = actions_;
  for (auto& action : actions) action(*this);
}

void GestureRecognizer::fail() {
  if (state_ == GestureState::Possible) state_ = GestureState::Failed;
}

}  // namespace host
