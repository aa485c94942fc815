// The shared HTTP client: requests run one after another on one worker thread through the
// host's fetch helper (http or https, verified peers and host names, at most 10 MB a body);
// their responses come back on the main thread, at most one per frame, through a dispatcher
// scheduled on the director's scheduler that is paused while nothing is outstanding.
//
// Without a worker thread (the system refused one) a request is answered with an error instead,
// delivered in the same way, and the next send tries to start the worker again.
//
// Threads: send, delivery and callbacks are main-thread only. The worker sees plain copies of
// the requests and hands back plain results; it never touches an engine object (their reference
// counts are not atomic).
#pragma once

#include <cstdint>

#include "engine/base/CCObject.h"
#include "extensions/network/CCHttpRequest.h"
#include "extensions/network/CCHttpResponse.h"

namespace canvas {

class CCScheduler;

namespace extension {

class CCHttpClient : public CCObject {
 public:
  // The one client, created on first use and kept for the process.
  static CCHttpClient* sharedClient();

  // Queues the request for the worker (starting the worker on the first call, or again after a
  // refused start) and retains it until its response has been delivered. A null request is
  // ignored.
  void send(CCHttpRequest* request);

  // Seconds allowed to connect, and for the whole transfer; read for every transfer.
  int getTimeoutForConnect() const { return timeoutForConnect_; }
  void setTimeoutForConnect(int seconds) { timeoutForConnect_ = seconds; }
  int getTimeoutForRead() const { return timeoutForRead_; }
  void setTimeoutForRead(int seconds) { timeoutForRead_ = seconds; }

  // Requests sent and not yet delivered.
  uint64_t getPendingCount() const { return pendingCount_; }

  // Forgets every request sent and not yet delivered, for the end of a run (the program's exit, a
  // test's end): queued ones are never transferred, the answer to one in transfer is dropped when
  // it comes, no callback is made, and their responses (with the requests and their targets) are
  // released now or then. The pending count is 0 afterwards. Creates nothing. Main thread.
  static void dropOutstandingRequests();

  // The per-frame dispatcher: delivers the oldest finished response, if any, and pauses itself
  // when nothing is outstanding.
  void dispatchResponseCallbacks(float dt);

 private:
  CCHttpClient();
  ~CCHttpClient() override;

  // Registers the dispatcher (paused) with the director's current scheduler when it is not yet
  // registered there (a new director brings a new scheduler).
  void attachToScheduler();

  int timeoutForConnect_;
  int timeoutForRead_;
  uint64_t pendingCount_;
  CCScheduler* scheduler_;  // retained
};

}  // namespace extension
}  // namespace canvas
