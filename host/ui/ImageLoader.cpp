// Image downloads through the host's fetch helper, with a file cache.
#include "host/ui/ImageLoader.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "host/foundation/AppHome.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/foundation/RunLoop.h"
#include "host/net/Fetch.h"
#include "host/ui/Image.h"

namespace host {

namespace {
// The cache holds only downloaded pictures, so a file larger than a download may be was not put
// there by the loader: it is refused, not read.
const std::size_t kMaxCachedImageBytes = FetchRequest().maxBytes;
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
  if (!isFetchableUrl(url, false)) {
    logWrite("ImageLoader: not an https address: " + printable(url) + "\n");
    RunLoop::main().post([completion] {
      if (completion) completion(nullptr, "not an https address");
    });
    return;
  }
  std::string path = cachePathFor(url);
  std::string cached;
  if (readWholeFile(path, cached, kMaxCachedImageBytes)) {
    auto image = Image::fromData(cached);
    RunLoop::main().post([completion, image] {
      if (completion) completion(image, image ? "" : "cached bytes are no image");
    });
    return;
  }
  startFetching();  // on the calling thread, before the background queue fetches
  const bool queued = RunLoop::main().postToBackgroundWorker([url, path, completion] {
    FetchRequest request;
    request.url = url;
    FetchResponse response = fetch(request);
    std::string error = response.error;
    std::shared_ptr<Image> image;
    if (response.ok) {
      image = Image::fromData(response.body);
      if (!image) {
        error = "bytes are no image";
      } else {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        writeFileAtomically(path, response.body);
      }
    }
    if (!image) logWrite("ImageLoader: " + printable(url) + ": " + printable(error) + "\n");
    RunLoop::main().post([completion, image, error] {
      if (completion) completion(image, error);
    });
  });
  if (queued) return;
  // No thread for the transfer: answered at once rather than fetched on the main thread.
  logWrite("ImageLoader: " + printable(url) + ": " + kNoTransferThread + "\n");
  RunLoop::main().post([completion] {
    if (completion) completion(nullptr, kNoTransferThread);
  });
}

bool ImageLoader::isNotAnImageError(const std::string& error) {
  static const std::string kTail = "bytes are no image";
  return error.size() >= kTail.size() && error.compare(error.size() - kTail.size(), kTail.size(), kTail) == 0;
}

}  // namespace host
