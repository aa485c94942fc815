// The libcurl handles of one transfer (easy handle and header list), created on the HTTP
// client's worker for one request and freed when the transfer ends. Touches no engine object.
#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

namespace canvas {
namespace extension {

// What the worker needs of a request, copied on the main thread when it is sent.
struct HttpTransferJob {
  int requestType = 4;
  std::string url;
  std::vector<char> requestData;
  std::vector<std::string> headers;
  long timeoutForConnect = 30;
  long timeoutForRead = 60;
};

typedef size_t (*HttpWriteFunction)(char* data, size_t size, size_t count, void* sink);

class CURLRaii {
 public:
  CURLRaii();
  ~CURLRaii();
  CURLRaii(const CURLRaii&) = delete;
  CURLRaii& operator=(const CURLRaii&) = delete;

  // Common options, the job's header lines, the URL and both sinks. errorBuffer must hold
  // CURL_ERROR_SIZE bytes and outlive the transfer. False at the first option libcurl refuses.
  bool init(const HttpTransferJob& job, HttpWriteFunction writeBody, void* bodySink,
            HttpWriteFunction writeHeader, void* headerSink, char* errorBuffer);

  // True exactly when libcurl accepts the option.
  bool setOption(CURLoption option, bool value) { return setLong(option, value ? 1L : 0L); }
  bool setOption(CURLoption option, int value) { return setLong(option, value); }
  bool setOption(CURLoption option, long value) { return setLong(option, value); }
  bool setOption(CURLoption option, const char* value);
  bool setOption(CURLoption option, curl_slist* value);
  bool setOption(CURLoption option, HttpWriteFunction value);
  bool setOption(CURLoption option, void* value);

  // Runs the transfer. True when it completed with status 200; status gets the HTTP status of
  // a completed transfer (and is left alone otherwise), curlCode libcurl's result.
  bool perform(long* status, CURLcode* curlCode);

 private:
  bool setLong(CURLoption option, long value);

  CURL* curl_;
  curl_slist* headers_;
};

}  // namespace extension
}  // namespace canvas
