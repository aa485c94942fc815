// The crash reporter stand-in: only its collection switch, which is logged and recorded.
// Thread-safe.
#pragma once

#include <mutex>
#include <vector>

namespace host {

class CrashReporter {
 public:
  static CrashReporter& shared();

  void setCollectionEnabled(bool enabled);
  bool isCollectionEnabled() const;
  // Every switch made, in order.
  std::vector<bool> collectionSwitches() const;
  void reset();

 private:
  mutable std::mutex mutex_;
  bool enabled_ = true;
  std::vector<bool> switches_;
};

}  // namespace host
