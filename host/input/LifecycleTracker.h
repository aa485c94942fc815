// Turns window states into the application's life-cycle calls in the order a phone makes them:
// active -> inactive (focus lost) -> background (minimised) and back through foreground
// (restored) to active (focus). A quit leaves the way a phone's app is left before it ends:
// through inactive and the background, then the end; after it nothing is called. Repeated or
// out-of-order window states call nothing twice.
#pragma once

#include "host/input/AppLifecycle.h"
#include "host/input/WindowEvents.h"

namespace host {

class LifecycleTracker {
 public:
  enum class State { Active, Inactive, Background, Terminated };

  // The hooks (not owned; null: states are tracked, nothing is called).
  void setLifecycle(AppLifecycle* lifecycle) { lifecycle_ = lifecycle; }
  void windowState(WindowState state);
  State state() const { return state_; }

 private:
  AppLifecycle* lifecycle_ = nullptr;  // not owned
  State state_ = State::Active;
  bool focused_ = true;
};

}  // namespace host
