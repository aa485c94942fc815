// The store's review request stand-in. On the platform the store decides whether and when a
// review prompt shows; here each request is counted and written to the log as "review
// requested", which is all a caller can rely on. Thread-safe.
#pragma once

namespace host {

class ReviewRequest {
 public:
  static void requestReview();
  // Requests since the start or the last reset.
  static int requestCount();
  static void reset();
};

}  // namespace host
