// The image download-and-cache stand-in: loads an image from an https URL through the host's
// fetch helper (certificates and host names verified, at most 10 MB, redirects only to https)
// on the background queue, decodes it there, keeps the last 64 images in memory by URL and hands
// the result to the completion on the main run loop. Any other scheme, an invalid URL, a failed
// transfer, no worker thread for the queue (kNoTransferThread, Fetch.h) or undecodable data
// completes with an error and no image.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "host/image/ImageCodec.h"

namespace host {

class ImageDownloader {
 public:
  using Completion =
      std::function<void(std::shared_ptr<const DecodedImage> image, const std::optional<std::string>& error)>;
  // The transfer: fills body with the bytes at url, or error. Runs on the background queue.
  using Transfer = std::function<bool(const std::string& url, std::string& body, std::string& error)>;

  // The most images kept in memory; the one cached first leaves first.
  static constexpr std::size_t kCacheLimit = 64;

  static ImageDownloader& shared();

  // Nothing is fetched for a URL that fails this: https with a host name.
  static bool isAllowedUrl(const std::string& url);

  void loadImage(const std::string& url, Completion completion);

  // Replaces the transfer (tests); an empty function restores the fetch helper.
  void setTransfer(Transfer transfer);
  void clearCache();

 private:
  std::mutex mutex_;
  Transfer transfer_;
  std::map<std::string, std::shared_ptr<const DecodedImage>> cache_;
  std::deque<std::string> cacheOrder_;  // the cache's URLs, oldest first
};

}  // namespace host
