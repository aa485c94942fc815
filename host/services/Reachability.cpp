// Reachability from the machine's network interfaces.
#include "host/services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace host {

Reachability& Reachability::shared() {
  static Reachability reachability;
  return reachability;
}

// Only the forced status is read under the lock. The interfaces are read after it is released, so
// a slow getifaddrs never holds up setStatus.
Reachability::Status Reachability::currentReachabilityStatus() const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (forced_) return *forced_;
  }
  return fromInterfaces();
}

void Reachability::setStatus(std::optional<Status> status) {
  std::lock_guard<std::mutex> lock(mutex_);
  forced_ = status;
}

// Reports Wi-Fi for the first interface that is up, is not the loopback and has an IPv4 or IPv6
// address. The mobile status never comes from here, and a failing getifaddrs counts as not
// reachable.
Reachability::Status Reachability::fromInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NotReachable;
  Status status = NotReachable;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    int family = i->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) {
      status = ReachableViaWiFi;
      break;
    }
  }
  freeifaddrs(list);
  return status;
}

}  // namespace host
