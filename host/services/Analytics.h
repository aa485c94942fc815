// The analytics client stand-in: a collection switch and named events. Events are written to
// the log ("Analytics: event <name> <parameters>"); with collection off they are dropped. What it
// was asked is kept only in a bounded recorder that a test installs. Thread-safe.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/runtime/Value.h"
#include "host/services/ServiceRecorder.h"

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
  void logEvent(const std::string& name, const Value& parameters = Value());

  // Tests: keeps what the service is asked from now on, the latest capacity switches and events.
  void recordCalls(std::size_t capacity = ServiceRecorder<Event>::kDefaultCapacity);
  // The switches made and the events logged since recordCalls (nothing without a recorder).
  std::vector<bool> collectionSwitches() const;
  std::vector<Event> events() const;

  // Tests: back to the initial state, recording afresh (recordCalls with its default capacity).
  void reset();

 private:
  mutable std::mutex mutex_;
  bool configured_ = false;
  bool collectionEnabled_ = true;
  std::optional<ServiceRecorder<bool>> switches_;
  std::optional<ServiceRecorder<Event>> events_;
};

}  // namespace host
