// The host's fetch helper on libcurl. libcurl is opened at the first URL check or transfer, not at
// the program's start: with the TLS, Kerberos, LDAP and SSH libraries it brings, loading and
// setting it up cost every launch, though most never fetch anything.
#include "host/net/Fetch.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

#include "host/foundation/LibrarySymbols.h"
#include "host/foundation/Log.h"
#include "host/foundation/RunLoop.h"

namespace host {
namespace {

// The libcurl calls the fetch helper makes, looked up in the opened library.
struct Curl {
  // Each pointer takes its type from libcurl's own declaration, so every call through it is
  // checked against the header's signature; all stay null until bound.
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) urlSet = nullptr;
  decltype(&curl_url_get) urlGet = nullptr;
  decltype(&curl_url_cleanup) urlCleanup = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  // True only when the library opened and all fourteen functions above were found; every caller
  // checks it before calling through any pointer.
  bool usable = false;
};

// Opened once and kept for the life of the process; the first failure is logged.
const Curl& curlLibrary() {
  // A function-local static is set up once even with concurrent first callers, and a failed result
  // is kept too, so a failure is logged once and never retried.
  static const Curl api = [] {
    Curl c;
    // RTLD_NOW resolves everything at open, so a missing dependency fails here rather than at a
    // later call; RTLD_LOCAL keeps libcurl's symbols out of the global lookup.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      logWrite(std::string("Fetch: the transfer library cannot be opened: ") + (why ? why : "libcurl.so.4") +
               "\n");
      return c;
    }
    // The && chain stops at the first missing symbol, leaving later pointers null and usable
    // false.
    c.usable =
        bindSymbol(library, c.globalInit, "curl_global_init") && bindSymbol(library, c.url, "curl_url") &&
        bindSymbol(library, c.urlSet, "curl_url_set") && bindSymbol(library, c.urlGet, "curl_url_get") &&
        bindSymbol(library, c.urlCleanup, "curl_url_cleanup") && bindSymbol(library, c.free, "curl_free") &&
        bindSymbol(library, c.easyInit, "curl_easy_init") &&
        bindSymbol(library, c.easySetopt, "curl_easy_setopt") &&
        bindSymbol(library, c.easyPerform, "curl_easy_perform") &&
        bindSymbol(library, c.easyGetinfo, "curl_easy_getinfo") &&
        bindSymbol(library, c.easyCleanup, "curl_easy_cleanup") &&
        bindSymbol(library, c.easyStrerror, "curl_easy_strerror") &&
        bindSymbol(library, c.slistAppend, "curl_slist_append") &&
        bindSymbol(library, c.slistFreeAll, "curl_slist_free_all");
    if (!c.usable) logWrite("Fetch: the transfer library lacks a function the fetch helper calls\n");
    return c;
  }();
  return api;
}

std::mutex transferMutex;
// Empty means transfers go through libcurl; set by setFetchTransfer and copied out by fetch.
FetchTransfer replacedTransfer;  // guarded by transferMutex

// Collects one stream, body or headers, refusing to grow past maxBytes.
struct Sink {
  std::string* body;
  std::size_t maxBytes;
  bool overflowed = false;
};

// libcurl aborts a transfer when the callback returns a count other than size * count. Example:
// maxBytes 1000 with 900 bytes held and a 200-byte chunk gives 1100 > 1000, so overflowed is set
// and 0 returned.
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
  // No URL at all (a setting left empty) needs no parser.
  if (url.empty()) return false;
  const Curl& api = curlLibrary();
  if (!api.usable) return false;
  CURLU* parsed = api.url();
  if (!parsed) return false;
  bool allowed = false;
  if (api.urlSet(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* hostName = nullptr;
    if (api.urlGet(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        api.urlGet(parsed, CURLUPART_HOST, &hostName, 0) == CURLUE_OK) {
      std::string s(scheme);
      allowed = hostName[0] != '\0' && (s == "https" || (allowPlainHttp && s == "http"));
    }
    // Freed whether or not both parts were read, so neither string leaks when the second lookup
    // fails.
    api.free(scheme);
    api.free(hostName);
  }
  api.urlCleanup(parsed);
  return allowed;
}

// libcurl's global set-up, once; fetchAsync runs it on the posting thread so that the TLS
// library's process-wide state is not made on the background worker.
static bool startTransferLibrary() {
  // The global set-up runs at most once; a failure is kept and every later transfer is refused.
  static const bool started =
      curlLibrary().usable && curlLibrary().globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return started;
}

// One blocking transfer on a fresh easy handle, cleaned up before returning.
FetchResponse curlTransfer(const FetchRequest& request) {
  if (!startTransferLibrary()) return refused("the transfer library could not start");
  const Curl& api = curlLibrary();
  CURL* curl = api.easyInit();
  if (!curl) return refused("no transfer handle");
  FetchResponse response;
  Sink sink{&response.body, request.maxBytes};
  Sink headerSink{&response.headers, request.maxBytes};
  // Zeroed so an empty message means libcurl wrote none and the generic text for the code is used
  // instead.
  char message[CURL_ERROR_SIZE] = {0};
  const char* protocols = request.allowPlainHttp ? "http,https" : "https";
  curl_slist* headers = nullptr;
  for (const std::string& line : request.headers) headers = api.slistAppend(headers, line.c_str());

  api.easySetopt(curl, CURLOPT_URL, request.url.c_str());
  api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  // Redirects get the same protocol list, so an https request cannot be redirected to plain http
  // unless plain http was allowed.
  api.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  api.easySetopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  api.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
  api.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  api.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
  api.easySetopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
  // Keeps libcurl from using signals for its timeouts, which matters because transfers run on a
  // background worker.
  api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Refuses at once when the server announces a larger size; collect catches answers that announce
  // none.
  api.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  api.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // gzip and deflate, decoded by libcurl
  api.easySetopt(curl, CURLOPT_WRITEFUNCTION, collect);
  api.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
  api.easySetopt(curl, CURLOPT_HEADERFUNCTION, collect);
  api.easySetopt(curl, CURLOPT_HEADERDATA, &headerSink);
  api.easySetopt(curl, CURLOPT_ERRORBUFFER, message);
  if (headers) api.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
  // PUT is sent as a POST with its method renamed, so its body goes through the same fields.
  if (request.method == "POST" || request.method == "PUT") {
    api.easySetopt(curl, CURLOPT_POST, 1L);
    if (request.method == "PUT") api.easySetopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    // An empty body still needs a valid pointer, or libcurl reads the body from standard input.
    api.easySetopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    api.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else if (request.method == "DELETE") {
    api.easySetopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
  }

  CURLcode code = api.easyPerform(curl);
  // Read even after a failed transfer, before the handle is cleaned up.
  api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  api.easyCleanup(curl);
  api.slistFreeAll(headers);

  // The size check comes first: an overflow aborted by collect surfaces from libcurl as a write
  // error, and this reports it as a size error with nothing of the partial answer kept.
  if (sink.overflowed || headerSink.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
    response.body.clear();
    response.headers.clear();
    response.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    response.error = message[0] ? message : api.easyStrerror(code);
  } else if (response.status < 200 || response.status > 299) {
    response.error = "HTTP status " + std::to_string(response.status);
  } else {
    response.ok = true;
  }
  return response;
}

void startFetching() { startTransferLibrary(); }

// Method and URL are checked before any transfer runs, so a replaced transfer only sees requests
// that would reach libcurl.
FetchResponse fetch(const FetchRequest& request) {
  if (request.method != "GET" && request.method != "POST" && request.method != "PUT" &&
      request.method != "DELETE")
    return refused("unsupported method \"" + request.method + "\"");
  if (!isFetchableUrl(request.url, request.allowPlainHttp))
    return refused(std::string("not an allowed URL (") +
                   (request.allowPlainHttp ? "http or https" : "https") + " with a host name)");
  FetchTransfer transfer;
  {
    std::lock_guard<std::mutex> lock(transferMutex);
    // Copied under the lock so the transfer runs without holding it, and a later setFetchTransfer
    // does not change a transfer already under way.
    transfer = replacedTransfer;
  }
  FetchResponse response = transfer ? transfer(request) : curlTransfer(request);
  // Checked again here because a replaced transfer need not enforce maxBytes itself.
  if (response.body.size() > request.maxBytes || response.headers.size() > request.maxBytes) {
    response.body.clear();
    response.headers.clear();
    response.ok = false;
    response.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
  }
  return response;
}

const char kNoTransferThread[] = "no thread could be started for the transfer";

void fetchAsync(FetchRequest request, std::function<void(const FetchResponse&)> onMain) {
  // Runs libcurl's global set-up on the calling thread before the worker can start a transfer.
  startFetching();
  // Copies: a refused task is dropped with what it holds, and onMain still answers.
  if (RunLoop::main().postToBackgroundWorker([request, onMain] {
        FetchResponse response = fetch(request);
        if (onMain) RunLoop::main().post([onMain, response] { onMain(response); });
      }))
    return;
  // Posted rather than called, so onMain always runs later from the main run loop, even when no
  // worker takes the task.
  if (onMain) RunLoop::main().post([onMain] { onMain(refused(kNoTransferThread)); });
}

void setFetchTransfer(FetchTransfer transfer) {
  std::lock_guard<std::mutex> lock(transferMutex);
  // An empty transfer brings back libcurl for every later fetch.
  replacedTransfer = std::move(transfer);
}

}  // namespace host
