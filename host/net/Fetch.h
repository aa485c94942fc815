// The one way the program fetches a URL: https only unless the caller asks for plain http,
// certificates and host names verified, a byte cap, connect and total time-outs, redirects only
// to the allowed schemes, no other scheme. fetch() blocks (any thread); fetchAsync() runs the
// transfer on the background queue's worker and answers on the main run loop. Tests replace the
// transfer.
// The engine's HTTP client, the image downloader and the view layer's image loader all use it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace host {

struct FetchRequest {
  std::string url;
  std::string method = "GET";            // "GET", "POST", "PUT" or "DELETE"
  std::vector<std::string> headers;      // "Name: value" lines
  std::string body;                      // sent with POST and PUT
  bool allowPlainHttp = false;           // http:// only when the caller asks for it
  bool followRedirects = true;           // else a redirect is the answer (not ok)
  std::size_t maxBytes = 10 * 1024 * 1024;
  long connectTimeoutSeconds = 15;
  long timeoutSeconds = 60;
};

struct FetchResponse {
  bool ok = false;    // the transfer completed with an HTTP 2xx status
  long status = 0;    // the HTTP status, 0 when no answer came
  std::string body;   // what arrived (also for a non-2xx answer), never more than maxBytes
  std::string headers;  // the status and header lines as received, with their line ends
  std::string error;  // empty when ok
};

using FetchTransfer = std::function<FetchResponse(const FetchRequest&)>;

// True for a URL with a host name and the scheme https (or http when plain http is allowed).
bool isFetchableUrl(const std::string& url, bool allowPlainHttp);

// Runs the transfer library's process-wide set-up on the calling thread, once (later calls do
// nothing). fetchAsync does it itself; whoever calls fetch() from a thread of its own calls this
// first on the main thread, since the TLS library keeps state from the thread that set it up.
void startFetching();

// Blocks until the transfer ends. A refused URL or method answers at once with an error.
FetchResponse fetch(const FetchRequest& request);

// The transfer runs on the background queue's worker; onMain (may be empty) runs on the main run
// loop. Without a worker thread (the system refused one) the transfer is not made, since on the
// main thread it could hold up the game for a minute: onMain gets kNoTransferThread as the error
// at the loop's next pass, and the next fetch tries to start a worker again.
void fetchAsync(FetchRequest request, std::function<void(const FetchResponse&)> onMain);

// The error of a transfer not made because no thread could be started for it (fetchAsync and
// every other caller that fetches in the background).
extern const char kNoTransferThread[];

// Replaces the transfer behind fetch and fetchAsync (tests); an empty function restores libcurl.
// The URL check runs before the transfer either way.
void setFetchTransfer(FetchTransfer transfer);

// The libcurl transfer itself, without the URL check.
FetchResponse curlTransfer(const FetchRequest& request);

}  // namespace host
