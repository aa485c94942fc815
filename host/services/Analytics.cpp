// Analytics events to the log.
#include "host/services/Analytics.h"

#include "host/foundation/Log.h"

namespace host {

Analytics& Analytics::shared() {
  static Analytics analytics;
  return analytics;
}

void Analytics::configure() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the first call logs, and later calls return at once.
  if (configured_) return;
  configured_ = true;
  logWrite(LogLevel::Debug, "Analytics: configured\n");
}

bool Analytics::isConfigured() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return configured_;
}

void Analytics::setCollectionEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(mutex_);
  collectionEnabled_ = enabled;
  // Every switch is recorded and logged, even one that leaves the setting unchanged.
  if (switches_) switches_->add(enabled);
  logWrite(LogLevel::Debug, std::string("Analytics: collection ") + (enabled ? "on" : "off") + "\n");
}

bool Analytics::isCollectionEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return collectionEnabled_;
}

void Analytics::recordCalls(std::size_t capacity) {
  std::lock_guard<std::mutex> lock(mutex_);
  // emplace replaces any earlier recorders, so entries made before this call are dropped.
  switches_.emplace(capacity);
  events_.emplace(capacity);
}

std::vector<bool> Analytics::collectionSwitches() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The entries are copied under the lock, so a caller can read them while other threads keep
  // logging.
  return switches_ ? switches_->entries() : std::vector<bool>();
}

void Analytics::logEvent(const std::string& name, const Value& parameters) {
  std::lock_guard<std::mutex> lock(mutex_);
  // With collection off, an event is neither recorded nor logged.
  if (!collectionEnabled_) return;
  if (events_) events_->add({name, parameters});
  logWrite(LogLevel::Debug, "Analytics: event " + name + " " + parameters.describe() + "\n");
}

std::vector<Analytics::Event> Analytics::events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_ ? events_->entries() : std::vector<Event>();
}

void Analytics::reset() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    configured_ = false;
    collectionEnabled_ = true;
  }
  // recordCalls is called after the lock is released, since it takes the same non-recursive mutex.
  recordCalls();
}

}  // namespace host
