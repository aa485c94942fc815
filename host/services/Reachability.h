// The network reachability monitor stand-in: whether the internet can be reached, as the status
// number the platform's monitor reports (0 not reachable, 1 through Wi-Fi, 2 through a mobile
// network). It reads the machine's network interfaces: one that is up, is not the loopback and
// carries an IPv4 or IPv6 address counts as reachable through Wi-Fi. Tests set the status.
// Thread-safe.
#pragma once

#include <mutex>
#include <optional>

namespace host {

class Reachability {
 public:
  enum Status { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

  static Reachability& shared();

  Status currentReachabilityStatus() const;
  // Replaces what the interfaces say (tests); nothing goes back to the interfaces.
  void setStatus(std::optional<Status> status);

 private:
  static Status fromInterfaces();

  mutable std::mutex mutex_;
  std::optional<Status> forced_;
};

}  // namespace host
