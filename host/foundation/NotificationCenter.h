// The platform's notification centre (apart from the engine's own): notifications posted by name,
// delivered to every observer of that name, in order of registration. A post on the main thread
// is delivered at once; a post from any other thread is delivered on the main run loop, so
// observers run on the main thread only and one that removed itself (on the main thread) is never
// called afterwards. Observers are either a runtime object with a selector (held weakly, so no
// registration outlives its observer) or a function with an owner key that the owner removes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/runtime/Value.h"

namespace host {

struct Notification {
  std::string name;
  Value object;    // the sender, often nil
  Value userInfo;  // a dictionary or nil

  // The form handed to selector observers: {name, object, userInfo}.
  Value asValue() const;
};

class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // The target receives selector (one argument: the notification as a value) for every post of
  // name, whoever sends it. The target is not retained; once it is gone the registration is dropped.
  void addObserver(const std::shared_ptr<Object>& target, const std::string& selector, const std::string& name);
  // handler runs for every post of name; owner (not retained) must remove itself before it dies.
  void addObserver(const void* owner, const std::string& name, Handler handler);

  // Removes every registration of the observer (a target's address or an owner key) ...
  void removeObserver(const void* observer);
  // ... or only those for one name.
  void removeObserver(const void* observer, const std::string& name);

  // Any thread; see above for where the observers run.
  void post(const std::string& name, const Value& object = Value(), const Value& userInfo = Value());

  // How many live registrations exist for name (tests and diagnostics).
  std::size_t observerCount(const std::string& name) const;

 private:
  struct Registration {
    std::uint64_t id;
    const void* key;
    std::string name;
    std::weak_ptr<Object> target;  // selector form
    std::string selector;
    std::shared_ptr<Handler> handler;  // function form
  };
  void pruneLocked();
  void deliver(const Notification& note);

  bool registeredLocked(std::uint64_t id) const;

  mutable std::mutex mutex_;
  std::vector<Registration> registrations_;
  std::uint64_t nextId_ = 1;
  // Deliveries queued on the main run loop hold it weakly: a centre that is gone delivers nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host
