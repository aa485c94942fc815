// The crash reporter stand-in: only its collection switch, which is logged; the switches made are
// kept only in a bounded recorder that a test installs. Thread-safe.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "host/services/ServiceRecorder.h"

namespace host {

class CrashReporter {
 public:
  static CrashReporter& shared();

  void setCollectionEnabled(bool enabled);
  bool isCollectionEnabled() const;
  // Tests: keeps the latest capacity switches made from now on.
  void recordCalls(std::size_t capacity = ServiceRecorder<bool>::kDefaultCapacity);
  // The switches made since recordCalls, in order (nothing without a recorder).
  std::vector<bool> collectionSwitches() const;
  // Tests: back to the initial state, recording afresh.
  void reset();

 private:
  mutable std::mutex mutex_;
  bool enabled_ = true;
  std::optional<ServiceRecorder<bool>> switches_;
};

}  // namespace host
