// Delivery of platform notifications.
#include "host/foundation/NotificationCenter.h"

#include <algorithm>

#include "host/foundation/RunLoop.h"
#include "host/runtime/Runtime.h"

namespace host {

Value Notification::asValue() const {
  return Value(Value::Dictionary{{"name", Value(name)}, {"object", object}, {"userInfo", userInfo}});
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::addObserver(const std::shared_ptr<Object>& target, const std::string& selector,
                                     const std::string& name) {
  // A null target is ignored without any error.
  if (!target) return;
  std::lock_guard<std::mutex> lock(mutex_);
  pruneLocked();
  // The key is the target's raw address, so removeObserver with that address finds it. Adding the
  // same target and name twice makes two registrations, and each post then calls the target twice.
  registrations_.push_back({nextId_++, target.get(), name, target, selector, nullptr});
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler) {
  if (!owner || !handler) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // Function registrations are never pruned; they stay until removeObserver is called with the
  // owner key.
  registrations_.push_back({nextId_++, owner, name, {}, {}, std::make_shared<Handler>(std::move(handler))});
}

void NotificationCenter::removeObserver(const void* observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                      [&](const Registration& r) { return r.key == observer; }),
                       registrations_.end());
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                      [&](const Registration& r) { return r.key == observer && r.name == name; }),
                       registrations_.end());
}

// Only selector registrations whose target has died are dropped. A handler entry has no target, so
// it is kept.
void NotificationCenter::pruneLocked() {
  registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                      [](const Registration& r) { return !r.handler && r.target.expired(); }),
                       registrations_.end());
}

void NotificationCenter::post(const std::string& name, const Value& object, const Value& userInfo) {
  Notification note{name, object, userInfo};
  // On the main thread, observers run before post returns.
  if (RunLoop::isMainThread()) {
    deliver(note);
    return;
  }
  // The observers are chosen when the main loop runs the delivery, after any removal made there.
  std::weak_ptr<int> alive = alive_;
  // The lambda captures this next to a weak copy of alive_. Once the centre is destroyed, alive_
  // expires and the queued delivery does nothing.
  RunLoop::main().post([this, alive, note = std::move(note)] {
    if (!alive.expired()) deliver(note);
  });
}

void NotificationCenter::deliver(const Notification& note) {
  // Deliver from a snapshot so observers may add or remove registrations while being called.
  std::vector<Registration> matching;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The snapshot copies each Registration. The handler is a shared_ptr, so the function stays
    // alive even if its registration is removed while it runs.
    pruneLocked();
    for (const Registration& r : registrations_)
      if (r.name == note.name) matching.push_back(r);
  }
  for (const Registration& r : matching) {
    {
      // An observer removed by an earlier one during this delivery is not called.
      std::lock_guard<std::mutex> lock(mutex_);
      // The check is by id, not by key. If an observer is removed and added again during a
      // delivery, its new registration has a new id. The old snapshot entry is then skipped, and
      // the new one is not in this snapshot, so it is not called this time.
      if (!registeredLocked(r.id)) continue;
    }
    if (r.handler) {
      (*r.handler)(note);
    } else if (std::shared_ptr<Object> target = r.target.lock()) {
      // The notification goes as the single argument, in the dictionary form from asValue.
      Runtime::shared().send(Value(target), r.selector, {note.asValue()});
    }
  }
}

bool NotificationCenter::registeredLocked(std::uint64_t id) const {
  return std::any_of(registrations_.begin(), registrations_.end(), [id](const Registration& r) { return r.id == id; });
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Unlike deliver, this counts without pruning, so dead selector registrations are skipped here
  // but not removed.
  return static_cast<std::size_t>(std::count_if(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
    return r.name == name && (r.handler || !r.target.expired());
  }));
}

}  // namespace host
