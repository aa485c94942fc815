// The store's review request stand-in: each request is counted and written to the log as "review
// requested". No prompt shows, and a caller cannot rely on one showing. Thread-safe.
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
