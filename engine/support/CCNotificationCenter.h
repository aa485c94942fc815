// The engine's publish/subscribe hub: targets register member functions under notification names,
// optionally filtered by a sender object; posts are delivered synchronously, in registration
// order, on the main thread. Separate from the host's platform notification centre.
#pragma once

#include <cstdint>

#include "engine/base/CCArray.h"
#include "engine/base/CCObject.h"
#include "engine/support/CCNotificationObserver.h"

namespace canvas {

class CCNotificationCenter : public CCObject {
 public:
  CCNotificationCenter();
  ~CCNotificationCenter() override;

  // Created on first use.
  static CCNotificationCenter* sharedNotificationCenter();
  // Releases the centre with every observer; the next access creates a new one.
  static void purgeNotificationCenter();

  // Ignored when the target already observes this name (even with another selector or object).
  void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* object);
  // Removes the first observer with this target and name.
  void removeObserver(CCObject* target, const char* name);
  // Removes every observer of the target; returns how many.
  int32_t removeAllObservers(CCObject* target);
  // Delivers to every observer of the name whose object is the posted one, or when either is null.
  // Works on a snapshot: observers added during the post miss it, removed ones later in the
  // snapshot still receive it.
  void postNotification(const char* name, CCObject* object);
  void postNotification(const char* name);
  bool observerExisted(CCObject* target, const char* name);

  int32_t getScriptHandler() const { return scriptHandler; }

 private:
  CCArray* observers;  // retained; registration order
  int32_t scriptHandler = 0;
};

}  // namespace canvas
