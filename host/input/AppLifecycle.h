// The application's life-cycle hooks, called from window events: losing and regaining focus,
// minimising and restoring, a low-memory signal and the request to quit. Defaults do nothing.
#pragma once

namespace host {

class AppLifecycle {
 public:
  virtual ~AppLifecycle() = default;
  virtual void willResignActive() {}
  virtual void didBecomeActive() {}
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
  virtual void didReceiveMemoryWarning() {}
  virtual void willTerminate() {}
};

}  // namespace host
