// CCHttpClient: the request queue, the worker thread and the response queue.
//
// The worker only ever sees HttpTransferJob copies and produces HttpTransferResult records; the
// CCHttpResponse each result belongs to is created, filled, delivered and released on the main
// thread. So no reference count is changed off the main thread, and the dispatcher is resumed
// by send (main thread) rather than by the worker.
#include "extensions/network/CCHttpClient.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/scheduler/CCScheduler.h"
#include "extensions/network/CURLRaii.h"

namespace canvas {
namespace extension {
namespace {

struct HttpTransferResult {
  CCHttpResponse* response = nullptr;  // owned by the main thread; the worker only carries it
  bool succeed = false;
  long responseCode = -1;
  std::vector<char> responseData;
  std::vector<char> responseHeader;
  std::string errorBuffer;
};

struct QueuedJob {
  HttpTransferJob job;
  CCHttpResponse* response;  // as above: never dereferenced by the worker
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
};

CCHttpClient* g_sharedClient = nullptr;
HttpMachinery* g_machinery = nullptr;

size_t appendBytes(char* data, size_t size, size_t count, void* sink) {
  size_t bytes = size * count;
  std::vector<char>* out = static_cast<std::vector<char>*>(sink);
  out->insert(out->end(), data, data + bytes);
  return bytes;
}

// Fills the result: the libcurl options of the method, then the transfer.
void performTransfer(const HttpTransferJob& job, HttpTransferResult& result) {
  char errorBuffer[CURL_ERROR_SIZE] = {0};  // fresh per transfer: no text from an earlier one
  long status = -1;
  CURLcode curlCode = CURLE_OK;
  bool done = false;
  const char* failure = nullptr;

  CURLRaii curl;
  if (job.requestType < CCHttpRequest::kHttpGet || job.requestType > CCHttpRequest::kHttpDelete) {
    failure = "no request method set";
  } else if (!curl.init(job, appendBytes, &result.responseData, appendBytes, &result.responseHeader,
                        errorBuffer)) {
    failure = "the transfer could not be set up";
  } else {
    bool optionsSet = true;
    switch (job.requestType) {
      case CCHttpRequest::kHttpGet:
        optionsSet = curl.setOption(CURLOPT_FOLLOWLOCATION, true);
        break;
      case CCHttpRequest::kHttpPost:
      case CCHttpRequest::kHttpPut:
        if (job.requestType == CCHttpRequest::kHttpPost) {
          optionsSet = curl.setOption(CURLOPT_POST, true);
        } else {
          optionsSet = curl.setOption(CURLOPT_CUSTOMREQUEST, "PUT");
        }
        // An empty body still needs a valid pointer, or libcurl reads the body from stdin.
        optionsSet =
            optionsSet &&
            curl.setOption(CURLOPT_POSTFIELDS, job.requestData.empty() ? "" : job.requestData.data()) &&
            curl.setOption(CURLOPT_POSTFIELDSIZE, static_cast<long>(job.requestData.size()));
        break;
      case CCHttpRequest::kHttpDelete:
        optionsSet =
            curl.setOption(CURLOPT_CUSTOMREQUEST, "DELETE") && curl.setOption(CURLOPT_FOLLOWLOCATION, true);
        break;
    }
    if (!optionsSet) {
      failure = "the transfer could not be set up";
    } else {
      done = curl.perform(&status, &curlCode);
    }
  }

  result.responseCode = status;
  result.succeed = done;
  if (done) return;
  if (failure) {
    result.errorBuffer = failure;
  } else if (curlCode != CURLE_OK) {
    result.errorBuffer = errorBuffer[0] ? errorBuffer : curl_easy_strerror(curlCode);
  } else {
    // A completed transfer with another status carries its own reason, not an older text.
    result.errorBuffer = "HTTP status " + std::to_string(status);
  }
}

void workerLoop(HttpMachinery* m) {
  for (;;) {
    QueuedJob next{};
    bool found = false;
    {
      std::lock_guard<std::mutex> lock(m->requestQueueLock);
      if (!m->requestQueue.empty()) {
        next = std::move(m->requestQueue.front());
        m->requestQueue.pop_front();
        found = true;
      }
    }
    if (!found) {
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

    HttpTransferResult result;
    result.response = next.response;
    performTransfer(next.job, result);
    std::lock_guard<std::mutex> lock(m->responseQueueLock);
    m->responseQueue.push_back(std::move(result));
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
    // libcurl's global set-up is not thread-safe: done here, before the worker exists.
    CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) CCLog("HttpClient: libcurl initialisation failed: %s", curl_easy_strerror(code));
    g_machinery = new HttpMachinery();
    std::thread(workerLoop, g_machinery).detach();
  }
  if (!request) return;

  attachToScheduler();
  ++pendingCount_;
  QueuedJob queued;
  queued.job.requestType = request->getRequestType();
  queued.job.url = request->getUrl();
  if (request->getRequestDataSize() > 0) {
    const char* data = request->getRequestData();
    queued.job.requestData.assign(data, data + request->getRequestDataSize());
  }
  queued.job.headers = request->getHeaders();
  queued.job.timeoutForConnect = timeoutForConnect_;
  queued.job.timeoutForRead = timeoutForRead_;
  // The response holds the request until delivery; it is released after its callback.
  queued.response = new CCHttpResponse(request);
  {
    std::lock_guard<std::mutex> lock(g_machinery->requestQueueLock);
    g_machinery->requestQueue.push_back(std::move(queued));
  }
  {
    std::lock_guard<std::mutex> wake(g_machinery->wakeUpLock);
    g_machinery->wakeUp.notify_one();
  }
  // Runs every frame until the pending count is back to 0, so a finished response always finds
  // the dispatcher running.
  if (scheduler_) scheduler_->resumeTarget(this);
}

void CCHttpClient::dispatchResponseCallbacks(float /*dt*/) {
  HttpTransferResult result;
  bool found = false;
  if (g_machinery) {
    std::lock_guard<std::mutex> lock(g_machinery->responseQueueLock);
    if (!g_machinery->responseQueue.empty()) {
      result = std::move(g_machinery->responseQueue.front());
      g_machinery->responseQueue.pop_front();
      found = true;
    }
  }
  if (found) {
    --pendingCount_;
    CCHttpResponse* response = result.response;
    response->setSucceed(result.succeed);
    response->setResponseCode(static_cast<int>(result.responseCode));
    response->getResponseData()->swap(result.responseData);
    response->getResponseHeader()->swap(result.responseHeader);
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
