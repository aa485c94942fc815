// Loads images from https addresses for image views: answers from a file cache in
// Library/Caches/images when it holds the address, else downloads through the host's fetch
// helper on the run loop's background queue (certificates and host names verified, redirects
// only to https, at most 10 MB, 60 s), stores the bytes in the cache and decodes them. Without a
// worker thread for the queue nothing is downloaded: the error is kNoTransferThread (Fetch.h).
// Completions run on the main queue.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace host {

class Image;

class ImageLoader {
 public:
  // image is null on failure, with a one-line reason in error.
  using Completion = std::function<void(std::shared_ptr<Image> image, const std::string& error)>;

  static void load(const std::string& url, Completion completion);
  // True for the error of a load whose bytes arrived but were no image (as opposed to a transfer
  // that failed).
  static bool isNotAnImageError(const std::string& error);
  // The cache file that holds (or would hold) the address's bytes.
  static std::string cachePathFor(const std::string& url);
};

}  // namespace host
