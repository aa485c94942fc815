// The analytics client stand-in: a collection switch and named events. Events are written to
// the log ("Analytics: event <name> <parameters>") and recorded so tests can read what was
// asked; with collection off they are dropped. Thread-safe.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "host/runtime/Value.h"

namespace host {

class Analytics {
 public:
  struct Event {
    std::string name;
    Value parameters;
  };

  static Analytics& shared();

  // The one-call start of the platform's service package; logs one line the first time.
  void configure();
  bool isConfigured() const;

  void setCollectionEnabled(bool enabled);
  bool isCollectionEnabled() const;
  // Every switch made, in order (tests check that a switch happened, not only its end state).
  std::vector<bool> collectionSwitches() const;

  void logEvent(const std::string& name, const Value& parameters = Value());
  std::vector<Event> events() const;

  // Forgets everything recorded and goes back to the initial state (tests).
  void reset();

 private:
  mutable std::mutex mutex_;
  bool configured_ = false;
  bool collectionEnabled_ = true;
  std::vector<bool> switches_;
  std::vector<Event> events_;
};

}  // namespace host
