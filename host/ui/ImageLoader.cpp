// Image downloads through libcurl with a file cache.
#include "host/ui/ImageLoader.h"

#include <curl/curl.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "host/foundation/AppHome.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Log.h"
#include "host/foundation/RunLoop.h"
#include "host/ui/Image.h"

namespace host {

namespace {

std::size_t appendBytes(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// Fetches url into body; false with a reason in error.
bool download(const std::string& url, std::string& body, std::string& error) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "cannot start a transfer";
    return false;
  }
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) {
    error = curl_easy_strerror(rc);
    return false;
  }
  if (status != 200) {
    error = "status " + std::to_string(status);
    return false;
  }
  return true;
}

}  // namespace

std::string ImageLoader::cachePathFor(const std::string& url) {
  // FNV-1a of the address names the file; the address itself may hold any characters.
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : url) hash = (hash ^ c) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return AppHome::cachesPath() + "/images/" + name;
}

void ImageLoader::load(const std::string& url, Completion completion) {
  // Set up once on the calling (main) thread: the TLS library keeps per-thread state from its
  // set-up, which a worker thread would leave behind.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) logWrite("ImageLoader: the transfer library did not start\n");
  if (!isWebAddress(url)) {
    logWrite("ImageLoader: not a web address: " + url + "\n");
    RunLoop::main().post([completion] {
      if (completion) completion(nullptr, "not a web address");
    });
    return;
  }
  std::string path = cachePathFor(url);
  std::string cached;
  if (readWholeFile(path, cached)) {
    auto image = Image::fromData(cached);
    RunLoop::main().post([completion, image] {
      if (completion) completion(image, image ? "" : "cached bytes are no image");
    });
    return;
  }
  RunLoop::main().postBackground([url, path, completion] {
    std::string body, error;
    std::shared_ptr<Image> image;
    if (download(url, body, error)) {
      image = Image::fromData(body);
      if (!image) error = "bytes are no image";
      else {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        writeFileAtomically(path, body);
      }
    }
    if (!image) logWrite("ImageLoader: " + url + ": " + error + "\n");
    RunLoop::main().post([completion, image, error] {
      if (completion) completion(image, error);
    });
  });
}

}  // namespace host
