// Review requests, counted and logged.
#include "host/services/ReviewRequest.h"

#include <atomic>

#include "host/foundation/Log.h"

namespace host {

namespace {
// Atomic, so requests from any thread are counted without a lock.
std::atomic<int> requests{0};
}

void ReviewRequest::requestReview() {
  ++requests;
  logWrite("ReviewRequest: review requested\n");
}

int ReviewRequest::requestCount() { return requests.load(); }

void ReviewRequest::reset() { requests = 0; }

}  // namespace host
