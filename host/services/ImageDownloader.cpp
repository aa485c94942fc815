// Image downloads over verified https with an in-memory cache.
#include "host/services/ImageDownloader.h"

#include <curl/curl.h>

#include "host/foundation/Log.h"
#include "host/foundation/RunLoop.h"

namespace host {
namespace {

const std::size_t kMaxBytes = 10 * 1024 * 1024;

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  std::size_t n = size * count;
  if (body->size() + n > kMaxBytes) return 0;  // aborts the transfer
  body->append(data, n);
  return n;
}

}  // namespace

ImageDownloader& ImageDownloader::shared() {
  static ImageDownloader downloader;
  return downloader;
}

bool ImageDownloader::isAllowedUrl(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  bool allowed = false;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* hostName = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &hostName, 0) == CURLUE_OK)
      allowed = std::string(scheme) == "https" && hostName[0] != '\0';
    curl_free(scheme);
    curl_free(hostName);
  }
  curl_url_cleanup(parsed);
  return allowed;
}

bool ImageDownloader::httpsTransfer(const std::string& url, std::string& body, std::string& error) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "no transfer handle";
    return false;
  }
  char message[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    error = message[0] ? message : curl_easy_strerror(code);
    return false;
  }
  if (status < 200 || status > 299) {
    error = "HTTP status " + std::to_string(status);
    return false;
  }
  return true;
}

void ImageDownloader::setTransfer(Transfer transfer) {
  std::lock_guard<std::mutex> lock(mutex_);
  transfer_ = std::move(transfer);
}

void ImageDownloader::clearCache() {
  std::lock_guard<std::mutex> lock(mutex_);
  cache_.clear();
}

void ImageDownloader::loadImage(const std::string& url, Completion completion) {
  auto finish = [completion](std::shared_ptr<const DecodedImage> image, std::optional<std::string> error) {
    if (completion) RunLoop::main().post([completion, image, error] { completion(image, error); });
  };
  if (!isAllowedUrl(url)) {
    finish(nullptr, "not an https URL: \"" + url + "\"");
    return;
  }
  Transfer transfer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = cache_.find(url); it != cache_.end()) {
      finish(it->second, std::nullopt);
      return;
    }
    transfer = transfer_ ? transfer_ : Transfer(&ImageDownloader::httpsTransfer);
  }
  RunLoop::main().postBackground([this, url, transfer, finish] {
    std::string body, error;
    if (!transfer(url, body, error)) {
      logWrite("ImageDownloader: " + url + ": " + error + "\n");
      finish(nullptr, error);
      return;
    }
    auto image = std::make_shared<DecodedImage>();
    if (!ImageCodec::decode(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), *image)) {
      finish(nullptr, std::string("the data is not an image"));
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cache_[url] = image;
    }
    finish(image, std::nullopt);
  });
}

}  // namespace host
