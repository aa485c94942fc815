// Gesture recognizers: attached to a view, they watch the touches that start on it or on its
// subviews (the window feeds them before the views) and call their actions when they recognise
// their gesture. Time is read from the host clock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/Object.h"
#include "host/ui/Touch.h"

namespace host {

class View;

enum class GestureState { Possible, Recognized, Failed, Cancelled };

class GestureRecognizer : public Object {
 public:
  using Action = std::function<void(GestureRecognizer& recognizer)>;

  explicit GestureRecognizer(Action action = {});
  ~GestureRecognizer() override;
  std::string runtimeClassName() const override { return "GestureRecognizer"; }

  void addAction(Action action) { actions_.push_back(std::move(action)); }

  // A disabled recognizer sees no touches; disabling one mid-gesture resets it.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Whether a recognised gesture cancels the touches of the view they started on (default true).
  bool cancelsTouchesInView() const { return cancelsTouches_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouches_ = cancels; }

  // The view it is attached to (not retained), set by View::addGestureRecognizer.
  View* view() const { return view_; }
  void setView(View* view);

  GestureState state() const { return state_; }
  // The most fingers down at once in the current gesture.
  int numberOfTouches() const { return maxTouches_; }
  // The centre of the touches of the gesture (the last known location of each).
  Point locationInView(const View* view) const;

  // Fed by the window.
  void touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void touchCancelled(const Touch& touch);
  // Back to Possible once every touch of the gesture is up.
  void reset();

 protected:
  virtual void began(const Touch&) {}
  virtual void moved(const Touch&) {}
  virtual void ended(const Touch&) {}
  void recognize();
  void fail();
  const std::map<int, Touch>& activeTouches() const { return touches_; }

 private:
  std::vector<Action> actions_;
  bool enabled_ = true;
  bool cancelsTouches_ = true;
  View* view_ = nullptr;  // not retained
  GestureState state_ = GestureState::Possible;
  std::map<int, Touch> touches_;  // fingers down now
  std::map<int, Point> lastLocations_;
  int maxTouches_ = 0;
};

}  // namespace host
