// The service manager's cache of the family's app icons: Documents/icons, one PNG file per icon
// name, filled by one background download per missing name and run, announced with
// "MissingAppIconWasDownloaded".
#include <filesystem>

#include "framework/FrameworkNotifications.h"
#include "framework/MakerConstants.h"
#include "framework/TuckboxManager.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Console.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/PercentEncoding.h"
#include "host/foundation/Printable.h"
#include "host/foundation/RunLoop.h"
#include "host/net/Fetch.h"
#include "host/ui/Image.h"

namespace {

// Creates the folder when it is missing; false (and the reason printed) when it cannot be made.
bool ensureFolder(const std::string& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    host::consolePrint(ec.message());
    return false;
  }
  return true;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

std::string TuckboxManager::appIconFolder() { return host::AppHome::documentsPath() + "/icons"; }

bool TuckboxManager::isSafeIconFileName(const std::string& fileName) {
  if (fileName.empty() || fileName.find("..") != std::string::npos) return false;
  for (unsigned char c : fileName)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string TuckboxManager::appIconDownloadLink(const std::string& fileName) {
  return std::string("https://") + MakerConstants::kIconStorageHost + "/tuckbox/" +
         host::percentEncode(fileName);
}

std::shared_ptr<host::Image> TuckboxManager::downloadedAppIcon(const std::string& fileName) {
  // The name becomes a file in the cache folder and part of a link: nothing that could leave the
  // folder or change the link is taken.
  if (!isSafeIconFileName(fileName)) {
    host::consolePrint("TuckboxManager: not an app icon file name; nothing is looked up or downloaded");
    return nullptr;
  }
  std::string folder = appIconFolder();
  ensureFolder(folder);
  std::string path = folder + "/" + fileName;
  if (exists(path)) return host::Image::fromFile(path);

  std::string link = appIconDownloadLink(fileName);
  for (const std::string& requested : appIconDownloadRequests)
    if (requested == fileName) return nullptr;
  appIconDownloadRequests.push_back(fileName);
  downloadAppIcon(link, fileName);
  return nullptr;
}

void TuckboxManager::downloadAppIcon(const std::string& link, const std::string& fileName) {
  host::startFetching();  // on the main thread, before the background queue fetches
  // Without a thread for it the download is not made (on the main thread it could hold up the game
  // for a minute): silent, as a failed one is.
  host::RunLoop::main().postToBackgroundWorker([link, fileName] {
    host::FetchRequest request;
    request.url = link;
    host::FetchResponse response = host::fetch(request);
    if (!response.ok) return;  // silent: the icon stays missing for this run
    auto image = host::Image::fromData(response.body);
    if (!image) return;
    host::RunLoop::main().post([image, fileName] { shared()->appIconDidDownload(image, fileName); });
  });
}

void TuckboxManager::appIconDidDownload(const std::shared_ptr<host::Image>& image,
                                        const std::string& fileName) {
  saveAppIcon(image, fileName);
  host::NotificationCenter::defaultCenter().post(MissingAppIconWasDownloadedNotification());
}

void TuckboxManager::saveAppIcon(const std::shared_ptr<host::Image>& image, const std::string& fileName) {
  std::string folder = appIconFolder();
  if (!ensureFolder(folder)) return;
  std::string path = folder + "/" + fileName;
  // Always PNG bytes, whatever the name's extension.
  std::string png;
  if (!image || !image->pngData(png) || png.empty()) return;
  if (!host::writeFileAtomically(path, png))
    host::consolePrint("file cant not be save at path " + host::printable(path) +
                       ", with error : the file could not be written");
}
