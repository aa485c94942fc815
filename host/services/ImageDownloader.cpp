// Image downloads over verified https with a bounded in-memory cache.
#include "host/services/ImageDownloader.h"

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/foundation/RunLoop.h"
#include "host/net/Fetch.h"

namespace host {
namespace {

bool fetchTransfer(const std::string& url, std::string& body, std::string& error) {
  // This is a default request: https only, redirects followed, the 10 MB cap and the 15 s connect
  // and 60 s total time-outs.
  FetchRequest request;
  request.url = url;
  FetchResponse response = fetch(request);
  if (!response.ok) {
    // On failure, body is left untouched and only error is filled.
    error = response.error;
    return false;
  }
  body = std::move(response.body);
  return true;
}

}  // namespace

ImageDownloader& ImageDownloader::shared() {
  static ImageDownloader downloader;
  return downloader;
}

bool ImageDownloader::isAllowedUrl(const std::string& url) { return isFetchableUrl(url, false); }

void ImageDownloader::setTransfer(Transfer transfer) {
  std::lock_guard<std::mutex> lock(mutex_);
  transfer_ = std::move(transfer);
}

void ImageDownloader::clearCache() {
  std::lock_guard<std::mutex> lock(mutex_);
  cache_.clear();
  cacheOrder_.clear();
}

void ImageDownloader::loadImage(const std::string& url, Completion completion) {
  auto finish = [completion](std::shared_ptr<const DecodedImage> image, std::optional<std::string> error) {
    // Every result, a cache hit included, reaches the completion through the main run loop and
    // never inside loadImage itself.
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
    // The transfer is copied under the lock, so a setTransfer during a download does not change
    // it.
    transfer = transfer_ ? transfer_ : Transfer(fetchTransfer);
  }
  startFetching();  // on the calling thread, before the background queue fetches
  const bool queued = RunLoop::main().postToBackgroundWorker([this, url, transfer, finish] {
    std::string body, error;
    if (!transfer(url, body, error)) {
      logWrite("ImageDownloader: " + printable(url) + ": " + printable(error) + "\n");
      finish(nullptr, error);
      return;
    }
    auto image = std::make_shared<DecodedImage>();
    // Decoding runs on the worker, so the main thread only receives a finished image.
    if (!ImageCodec::decode(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), *image)) {
      finish(nullptr, std::string("the data is not an image"));
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // When a URL is loaded twice at once, the image cached first stays; the order list gets the
      // URL only when it enters the map, so it never holds duplicates.
      if (cache_.emplace(url, image).second) cacheOrder_.push_back(url);
      // The oldest entry leaves first: caching a 65th URL evicts the first one cached and keeps
      // the count at 64.
      while (cacheOrder_.size() > kCacheLimit) {
        cache_.erase(cacheOrder_.front());
        cacheOrder_.pop_front();
      }
    }
    finish(image, std::nullopt);
  });
  if (queued) return;
  // No thread for the transfer: answered at once rather than fetched on the main thread.
  logWrite("ImageDownloader: " + printable(url) + ": " + kNoTransferThread + "\n");
  // finish still posts to the main run loop, so the completion runs at the loop's next pass rather
  // than here.
  finish(nullptr, std::string(kNoTransferThread));
}

}  // namespace host
