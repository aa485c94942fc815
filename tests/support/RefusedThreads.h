// While one lives, every thread the program starts through host::startThread is refused as a
// system without room for another thread refuses it (a small address space), so a test sees the
// other way each caller takes. Header-only.
#pragma once

#include "host/foundation/Threads.h"

namespace testsupport {

class RefusedThreads {
 public:
  RefusedThreads() { host::refuseThreadStartsForTests(true); }
  ~RefusedThreads() { host::refuseThreadStartsForTests(false); }
  RefusedThreads(const RefusedThreads&) = delete;
  RefusedThreads& operator=(const RefusedThreads&) = delete;
};

}  // namespace testsupport
