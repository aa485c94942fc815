// The host's fetch helper on libcurl.
#include "host/net/Fetch.h"

#include <curl/curl.h>

#include <mutex>

#include "host/foundation/Log.h"
#include "host/foundation/RunLoop.h"

namespace host {
namespace {

std::mutex transferMutex;
FetchTransfer replacedTransfer;  // guarded by transferMutex

struct Sink {
  std::string* body;
  std::size_t maxBytes;
  bool overflowed = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  std::size_t n = size * count;
  if (sink->body->size() + n > sink->maxBytes) {
    sink->overflowed = true;
    return 0;  // aborts the transfer
  }
  sink->body->append(data, n);
  return n;
}

FetchResponse refused(const std::string& why) {
  FetchResponse response;
  response.error = why;
  return response;
}

}  // namespace

bool isFetchableUrl(const std::string& url, bool allowPlainHttp) {
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  bool allowed = false;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* hostName = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &hostName, 0) == CURLUE_OK) {
      std::string s(scheme);
      allowed = hostName[0] != '\0' && (s == "https" || (allowPlainHttp && s == "http"));
    }
    curl_free(scheme);
    curl_free(hostName);
  }
  curl_url_cleanup(parsed);
  return allowed;
}

// libcurl's global set-up, once; fetchAsync runs it on the posting thread so that the TLS
// library's process-wide state is not made on the background worker.
static bool startTransferLibrary() {
  static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return started;
}

FetchResponse curlTransfer(const FetchRequest& request) {
  if (!startTransferLibrary()) return refused("the transfer library could not start");
  CURL* curl = curl_easy_init();
  if (!curl) return refused("no transfer handle");
  FetchResponse response;
  Sink sink{&response.body, request.maxBytes};
  Sink headerSink{&response.headers, request.maxBytes};
  char message[CURL_ERROR_SIZE] = {0};
  const char* protocols = request.allowPlainHttp ? "http,https" : "https";
  curl_slist* headers = nullptr;
  for (const std::string& line : request.headers) headers = curl_slist_append(headers, line.c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // gzip and deflate, decoded by libcurl
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headerSink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.method == "POST" || request.method == "PUT") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    if (request.method == "PUT") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    // An empty body still needs a valid pointer, or libcurl reads the body from standard input.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else if (request.method == "DELETE") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
  }

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);

  if (sink.overflowed || headerSink.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
    response.body.clear();
    response.headers.clear();
    response.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    response.error = message[0] ? message : curl_easy_strerror(code);
  } else if (response.status < 200 || response.status > 299) {
    response.error = "HTTP status " + std::to_string(response.status);
  } else {
    response.ok = true;
  }
  return response;
}

void startFetching() { startTransferLibrary(); }

FetchResponse fetch(const FetchRequest& request) {
  if (request.method != "GET" && request.method != "POST" && request.method != "PUT" && request.method != "DELETE")
    return refused("unsupported method \"" + request.method + "\"");
  if (!isFetchableUrl(request.url, request.allowPlainHttp))
    return refused(std::string("not an allowed URL (") + (request.allowPlainHttp ? "http or https" : "https") +
                   " with a host name)");
  FetchTransfer transfer;
  {
    std::lock_guard<std::mutex> lock(transferMutex);
    transfer = replacedTransfer;
  }
  FetchResponse response = transfer ? transfer(request) : curlTransfer(request);
  if (response.body.size() > request.maxBytes || response.headers.size() > request.maxBytes) {
    response.body.clear();
    response.headers.clear();
    response.ok = false;
    response.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
  }
  return response;
}

void fetchAsync(FetchRequest request, std::function<void(const FetchResponse&)> onMain) {
  startFetching();
  RunLoop::main().postBackground([request = std::move(request), onMain = std::move(onMain)] {
    FetchResponse response = fetch(request);
    if (onMain) RunLoop::main().post([onMain, response] { onMain(response); });
  });
}

void setFetchTransfer(FetchTransfer transfer) {
  std::lock_guard<std::mutex> lock(transferMutex);
  replacedTransfer = std::move(transfer);
}

}  // namespace host
