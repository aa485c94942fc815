// The image download-and-cache stand-in: loads an image from an https URL (certificates and
// host names verified, redirects only to https) on the background queue, decodes it, keeps it
// in memory by URL and hands it to the completion on the main run loop. Any other scheme, an
// invalid URL, a failed transfer or undecodable data completes with an error and no image.
#pragma once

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

  static ImageDownloader& shared();

  // Nothing is fetched for a URL that fails this: https with a host name.
  static bool isAllowedUrl(const std::string& url);

  void loadImage(const std::string& url, Completion completion);

  // Replaces the transfer (tests); an empty function restores the https transfer.
  void setTransfer(Transfer transfer);
  void clearCache();

  // The https transfer through libcurl (at most 10 MB, 30 s).
  static bool httpsTransfer(const std::string& url, std::string& body, std::string& error);

 private:
  std::mutex mutex_;
  Transfer transfer_;
  std::map<std::string, std::shared_ptr<const DecodedImage>> cache_;
};

}  // namespace host
