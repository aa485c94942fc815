// Percent-encoding through libcurl.
#include "bridge/PercentEncoding.h"

#include <curl/curl.h>

namespace iOSBridge {

std::string percentEncode(const std::string& text) {
  if (text.empty()) return "";
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) return "";
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

}  // namespace iOSBridge
