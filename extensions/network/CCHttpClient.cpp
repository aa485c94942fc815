// CCHttpClient: the request queue, the worker thread and the response queue.
//
// The worker only ever sees HttpTransferJob copies and produces HttpTransferResult records; the
// CCHttpResponse each result belongs to is created, filled, delivered and released on the main
// thread. So no reference count is changed off the main thread, and the dispatcher is resumed
// by send (main thread) rather than by the worker. The transfer itself is the host's fetch
// helper: http or https only, verified peers and host names, a 10 MB cap on the body. When no
// worker thread can be started, a request is answered with an error instead of transferred: on the
// main thread a transfer could hold up the game for a minute.
#include "extensions/network/CCHttpClient.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/scheduler/CCScheduler.h"
#include "host/foundation/Threads.h"
#include "host/net/Fetch.h"

namespace canvas {
namespace extension {
namespace {

// What the worker needs of a request, copied on the main thread when it is sent.
struct HttpTransferJob {
  int requestType = CCHttpRequest::kHttpUnknown;
  std::string url;
  std::string requestData;
  std::vector<std::string> headers;
  long timeoutForConnect = 30;
  long timeoutForRead = 60;
};

struct HttpTransferResult {
  CCHttpResponse* response = nullptr;  // owned by the main thread; the worker only carries it
  std::uint64_t generation = 0;        // that of its request
  bool succeed = false;
  long responseCode = -1;
  std::string responseData;
  std::string responseHeader;
  std::string errorBuffer;
};

struct QueuedJob {
  HttpTransferJob job;
  CCHttpResponse* response;  // as above: never dereferenced by the worker
  std::uint64_t generation;  // requests sent before dropOutstandingRequests have an older one
};

// Process-wide machinery, created by the first send and never destroyed: the detached worker
// may still wait on these at exit.
struct HttpMachinery {
  std::deque<QueuedJob> requestQueue;
  std::mutex requestQueueLock;
  std::deque<HttpTransferResult> responseQueue;
  std::mutex responseQueueLock;
  std::mutex wakeUpLock;
  std::condition_variable wakeUp;
  bool quit = false;  // guarded by wakeUpLock
  // Main thread only. Without a worker (the system had no room for another thread) send answers
  // each request with an error, and tries to start one again at the next request.
  bool workerStarted = false;
  // Main thread only: raised when the outstanding requests are dropped, so that the answer to one
  // in transfer then is dropped too when it comes.
  std::uint64_t generation = 0;
};

CCHttpClient* g_sharedClient = nullptr;
HttpMachinery* g_machinery = nullptr;

// Fills the result. GET and DELETE follow redirects; a redirect answer to POST or PUT is the
// answer. Success is a completed transfer with status 200.
void performTransfer(const HttpTransferJob& job, HttpTransferResult& result) {
  static const char* const kMethods[] = {"GET", "POST", "PUT", "DELETE"};
  if (job.requestType < CCHttpRequest::kHttpGet || job.requestType > CCHttpRequest::kHttpDelete) {
    result.errorBuffer = "no request method set";
    return;
  }
  host::FetchRequest request;
  request.url = job.url;
  request.method = kMethods[job.requestType];
  request.headers = job.headers;
  request.body = job.requestData;
  // Both schemes of the client's callers; no other scheme is fetched.
  request.allowPlainHttp = true;
  request.followRedirects =
      job.requestType == CCHttpRequest::kHttpGet || job.requestType == CCHttpRequest::kHttpDelete;
  request.connectTimeoutSeconds = job.timeoutForConnect;
  request.timeoutSeconds = job.timeoutForRead;
  host::FetchResponse response = host::fetch(request);

  result.responseCode = response.status > 0 ? response.status : -1;
  result.succeed = response.ok && response.status == 200;
  result.responseData = std::move(response.body);
  result.responseHeader = std::move(response.headers);
  if (!result.succeed)
    result.errorBuffer = response.ok ? "HTTP status " + std::to_string(response.status) : response.error;
}

// Takes the oldest queued request, if any.
bool popRequest(HttpMachinery* m, QueuedJob& next) {
  std::lock_guard<std::mutex> lock(m->requestQueueLock);
  if (m->requestQueue.empty()) return false;
  next = std::move(m->requestQueue.front());
  m->requestQueue.pop_front();
  return true;
}

void transferAndQueueResponse(HttpMachinery* m, const QueuedJob& next) {
  HttpTransferResult result;
  result.response = next.response;
  result.generation = next.generation;
  performTransfer(next.job, result);
  std::lock_guard<std::mutex> lock(m->responseQueueLock);
  m->responseQueue.push_back(std::move(result));
}

void workerLoop(HttpMachinery* m) {
  for (;;) {
    QueuedJob next{};
    if (!popRequest(m, next)) {
      std::unique_lock<std::mutex> wake(m->wakeUpLock);
      if (m->quit) return;
      bool empty;
      {
        std::lock_guard<std::mutex> lock(m->requestQueueLock);
        empty = m->requestQueue.empty();
      }
      // send appends before it signals under wakeUpLock, so nothing slips between check and wait.
      if (empty) m->wakeUp.wait(wake);
      continue;
    }
    transferAndQueueResponse(m, next);
  }
}

}  // namespace

CCHttpClient* CCHttpClient::sharedClient() {
  if (!g_sharedClient) g_sharedClient = new CCHttpClient();
  return g_sharedClient;
}

CCHttpClient::CCHttpClient()
    : timeoutForConnect_(30), timeoutForRead_(60), pendingCount_(0), scheduler_(nullptr) {
  attachToScheduler();
}

CCHttpClient::~CCHttpClient() {
  if (scheduler_) {
    scheduler_->unscheduleAllForTarget(this);
    scheduler_->release();
  }
}

void CCHttpClient::attachToScheduler() {
  CCScheduler* current = CCDirector::sharedDirector()->getScheduler();
  if (current == scheduler_) return;
  // The scheduler is kept retained so a new one can never reuse the old one's address.
  if (scheduler_) {
    scheduler_->unscheduleAllForTarget(this);
    scheduler_->release();
  }
  scheduler_ = current;
  if (!scheduler_) return;
  scheduler_->retain();
  scheduler_->scheduleSelector(schedule_selector(CCHttpClient::dispatchResponseCallbacks), this, 0, false);
  scheduler_->pauseTarget(this);
}

void CCHttpClient::send(CCHttpRequest* request) {
  if (!g_machinery) {
    // The transfer library's global set-up is not thread-safe: done here, before the worker exists.
    host::startFetching();
    g_machinery = new HttpMachinery();
  }
  if (!g_machinery->workerStarted) {
    HttpMachinery* m = g_machinery;
    g_machinery->workerStarted =
        host::startDetachedThread("the HTTP client's worker",
                                  "its requests are answered at once with an error", [m] { workerLoop(m); });
  }
  if (!request) return;

  attachToScheduler();
  ++pendingCount_;
  QueuedJob queued;
  queued.job.requestType = request->getRequestType();
  queued.job.url = request->getUrl();
  if (request->getRequestDataSize() > 0)
    queued.job.requestData.assign(request->getRequestData(), request->getRequestDataSize());
  queued.job.headers = request->getHeaders();
  queued.job.timeoutForConnect = timeoutForConnect_;
  queued.job.timeoutForRead = timeoutForRead_;
  // The response holds the request until delivery; it is released after its callback.
  queued.response = new CCHttpResponse(request);
  queued.generation = g_machinery->generation;
  if (g_machinery->workerStarted) {
    {
      std::lock_guard<std::mutex> lock(g_machinery->requestQueueLock);
      g_machinery->requestQueue.push_back(std::move(queued));
    }
    std::lock_guard<std::mutex> wake(g_machinery->wakeUpLock);
    g_machinery->wakeUp.notify_one();
  } else {
    // No worker: the answer is an error, delivered as any other from the next frame.
    HttpTransferResult result;
    result.response = queued.response;
    result.generation = queued.generation;
    result.errorBuffer = host::kNoTransferThread;
    std::lock_guard<std::mutex> lock(g_machinery->responseQueueLock);
    g_machinery->responseQueue.push_back(std::move(result));
  }
  // Runs every frame until the pending count is back to 0, so a finished response always finds
  // the dispatcher running.
  if (scheduler_) scheduler_->resumeTarget(this);
}

void CCHttpClient::dropOutstandingRequests() {
  if (!g_machinery) return;
  ++g_machinery->generation;
  std::deque<QueuedJob> queued;
  {
    std::lock_guard<std::mutex> lock(g_machinery->requestQueueLock);
    queued.swap(g_machinery->requestQueue);
  }
  std::deque<HttpTransferResult> finished;
  {
    std::lock_guard<std::mutex> lock(g_machinery->responseQueueLock);
    finished.swap(g_machinery->responseQueue);
  }
  for (QueuedJob& job : queued) job.response->release();
  for (HttpTransferResult& result : finished) result.response->release();
  if (g_sharedClient) {
    g_sharedClient->pendingCount_ = 0;
    if (g_sharedClient->scheduler_) g_sharedClient->scheduler_->pauseTarget(g_sharedClient);
  }
}

void CCHttpClient::dispatchResponseCallbacks(float /*dt*/) {
  HttpTransferResult result;
  bool found = false;
  while (g_machinery && !found) {
    {
      std::lock_guard<std::mutex> lock(g_machinery->responseQueueLock);
      if (g_machinery->responseQueue.empty()) break;
      result = std::move(g_machinery->responseQueue.front());
      g_machinery->responseQueue.pop_front();
    }
    found = result.generation == g_machinery->generation;
    // The answer to a request dropped while in transfer: nobody waits for it.
    if (!found) result.response->release();
  }
  if (found) {
    --pendingCount_;
    CCHttpResponse* response = result.response;
    response->setSucceed(result.succeed);
    response->setResponseCode(static_cast<int>(result.responseCode));
    response->getResponseData()->assign(result.responseData.begin(), result.responseData.end());
    response->getResponseHeader()->assign(result.responseHeader.begin(), result.responseHeader.end());
    response->setErrorBuffer(result.errorBuffer.c_str());
    CCHttpRequest* request = response->getHttpRequest();
    CCObject* target = request->getTarget();
    SEL_HttpResponse selector = request->getSelector();
    if (target && selector) (target->*selector)(this, response);
    response->release();
  }
  if (pendingCount_ == 0 && scheduler_) scheduler_->pauseTarget(this);
}

}  // namespace extension
}  // namespace canvas
