// Crash-report collection switch.
#include "host/services/CrashReporter.h"

#include <string>

#include "host/foundation/Log.h"

namespace host {

CrashReporter& CrashReporter::shared() {
  static CrashReporter reporter;
  return reporter;
}

void CrashReporter::setCollectionEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(mutex_);
  enabled_ = enabled;
  // The switch is recorded only once a test has called recordCalls, but the log line is written
  // either way.
  if (switches_) switches_->add(enabled);
  logWrite(LogLevel::Debug, std::string("CrashReporter: collection ") + (enabled ? "on" : "off") + "\n");
}

bool CrashReporter::isCollectionEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return enabled_;
}

void CrashReporter::recordCalls(std::size_t capacity) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Installing a recorder replaces any earlier one, dropping the switches it held.
  switches_.emplace(capacity);
}

std::vector<bool> CrashReporter::collectionSwitches() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return switches_ ? switches_->entries() : std::vector<bool>();
}

void CrashReporter::reset() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    enabled_ = true;
  }
  // recordCalls runs outside the lock, because it locks mutex_ itself and std::mutex is not
  // recursive.
  recordCalls();
}

}  // namespace host
