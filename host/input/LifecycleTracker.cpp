// The life-cycle state machine.
#include "host/input/LifecycleTracker.h"

namespace host {

void LifecycleTracker::windowState(WindowState state) {
  AppLifecycle none;
  AppLifecycle& app = lifecycle_ ? *lifecycle_ : none;
  if (state_ == State::Terminated) return;
  switch (state) {
    case WindowState::FocusLost:
      focused_ = false;
      if (state_ == State::Active) {
        state_ = State::Inactive;
        app.willResignActive();
      }
      break;
    case WindowState::FocusGained:
      focused_ = true;
      if (state_ == State::Inactive) {
        state_ = State::Active;
        app.didBecomeActive();
      }
      break;
    case WindowState::Minimised:
    case WindowState::Quit:
      if (state_ == State::Active) {
        state_ = State::Inactive;
        app.willResignActive();
      }
      if (state_ == State::Inactive) {
        state_ = State::Background;
        app.didEnterBackground();
      }
      // A quit leaves through the background, where settings are saved and reminders scheduled.
      if (state == WindowState::Quit) {
        state_ = State::Terminated;
        app.willTerminate();
      }
      break;
    case WindowState::Restored:
      if (state_ == State::Background) {
        state_ = State::Inactive;
        app.willEnterForeground();
      }
      // A window that kept (or got back) the focus while minimised is active at once.
      if (state_ == State::Inactive && focused_) {
        state_ = State::Active;
        app.didBecomeActive();
      }
      break;
    case WindowState::LowMemory:
      app.didReceiveMemoryWarning();
      break;
  }
}

}  // namespace host
