// Control event tracking.
#include "host/ui/Control.h"

namespace host {

void Control::addAction(unsigned events, Action action) {
  if (action) actions_.push_back(Registration{events, std::move(action)});
}

void Control::sendActions(unsigned events) {
  auto keep = sharedFromThis();  // an action may remove the control from its tree
  // Iterates a copy, so an action that adds or removes actions does not disturb this pass; changes
  // apply from the next send.
  auto actions = actions_;
  for (auto& r : actions)
    if (r.events & events) r.action(*this);
}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Disabling drops the highlight and the tracked touch, so that finger's later moves and end are
  // ignored and no touch-up is sent.
  if (!enabled) {
    highlighted_ = false;
    trackingTouch_ = -1;
  }
  stateChanged();
}

void Control::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  stateChanged();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  stateChanged();
}

// Normal is 0, so the bits add up. For example, highlighted and selected gives 1|4 = 5.
unsigned Control::state() const {
  unsigned s = kControlStateNormal;
  if (highlighted_) s |= kControlStateHighlighted;
  if (!enabled_) s |= kControlStateDisabled;
  if (selected_) s |= kControlStateSelected;
  return s;
}

// A disabled control swallows its touches without acting on them.
void Control::touchBegan(const Touch& touch) {
  // Only one touch is tracked at a time; a second finger is ignored until the first ends.
  if (!enabled_ || trackingTouch_ >= 0) return;
  trackingTouch_ = touch.id;
  setHighlighted(true);
  sendActions(kControlEventTouchDown);
}

void Control::touchMoved(const Touch& touch) {
  if (touch.id != trackingTouch_) return;
  // Tracking continues outside the bounds; only the highlight follows the finger.
  setHighlighted(pointInside(touch.locationInView(this)));
}

void Control::touchEnded(const Touch& touch) {
  if (touch.id != trackingTouch_) return;
  // Tracking is cleared before the actions run, so they see isTracking() false.
  trackingTouch_ = -1;
  bool inside = pointInside(touch.locationInView(this));
  setHighlighted(false);
  sendActions(inside ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void Control::touchCancelled(const Touch& touch) {
  if (touch.id != trackingTouch_) return;
  trackingTouch_ = -1;
  setHighlighted(false);
  sendActions(kControlEventTouchCancel);
}

}  // namespace host
