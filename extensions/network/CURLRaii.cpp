// One libcurl easy transfer. TLS peers and host names are verified (libcurl's defaults, with the
// system's CA store); signals are off because the transfer runs on a worker thread.
#include "extensions/network/CURLRaii.h"

namespace canvas {
namespace extension {

CURLRaii::CURLRaii() : curl_(curl_easy_init()), headers_(nullptr) {}

CURLRaii::~CURLRaii() {
  if (curl_) curl_easy_cleanup(curl_);
  if (headers_) curl_slist_free_all(headers_);
}

bool CURLRaii::setLong(CURLoption option, long value) {
  return curl_easy_setopt(curl_, option, value) == CURLE_OK;
}

bool CURLRaii::setOption(CURLoption option, const char* value) {
  return curl_easy_setopt(curl_, option, value) == CURLE_OK;
}

bool CURLRaii::setOption(CURLoption option, curl_slist* value) {
  return curl_easy_setopt(curl_, option, value) == CURLE_OK;
}

bool CURLRaii::setOption(CURLoption option, HttpWriteFunction value) {
  return curl_easy_setopt(curl_, option, value) == CURLE_OK;
}

bool CURLRaii::setOption(CURLoption option, void* value) {
  return curl_easy_setopt(curl_, option, value) == CURLE_OK;
}

bool CURLRaii::init(const HttpTransferJob& job, HttpWriteFunction writeBody, void* bodySink,
                    HttpWriteFunction writeHeader, void* headerSink, char* errorBuffer) {
  if (!curl_) return false;
  if (!setOption(CURLOPT_ERRORBUFFER, static_cast<void*>(errorBuffer))) return false;
  if (!setOption(CURLOPT_TIMEOUT, job.timeoutForRead)) return false;
  if (!setOption(CURLOPT_CONNECTTIMEOUT, job.timeoutForConnect)) return false;
  // Timeouts must not be raised through signals on a thread that is not the main one.
  if (!setOption(CURLOPT_NOSIGNAL, 1L)) return false;
  // Certificates and host names are checked: libcurl's defaults, stated so nobody loses them.
  if (!setOption(CURLOPT_SSL_VERIFYPEER, 1L)) return false;
  if (!setOption(CURLOPT_SSL_VERIFYHOST, 2L)) return false;

  if (!job.headers.empty()) {
    for (const std::string& line : job.headers) {
      curl_slist* grown = curl_slist_append(headers_, line.c_str());
      if (!grown) return false;
      headers_ = grown;
    }
    if (!setOption(CURLOPT_HTTPHEADER, headers_)) return false;
  }
  return setOption(CURLOPT_URL, job.url.c_str()) && setOption(CURLOPT_WRITEFUNCTION, writeBody) &&
         setOption(CURLOPT_WRITEDATA, bodySink) && setOption(CURLOPT_HEADERFUNCTION, writeHeader) &&
         setOption(CURLOPT_HEADERDATA, headerSink);
}

bool CURLRaii::perform(long* status, CURLcode* curlCode) {
  *curlCode = curl_easy_perform(curl_);
  if (*curlCode != CURLE_OK) return false;  // the status stays as it was
  if (curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, status) != CURLE_OK) return false;
  return *status == 200;
}

}  // namespace extension
}  // namespace canvas
