// The next app's icon: bundle first, then the icon cache.
#include "framework/NextAppIcon.h"

#include "framework/FrameworkBundle.h"
#include "framework/RemoteConfigManager.h"
#include "framework/TuckboxManager.h"
#include "host/ui/Image.h"

// Reading the shared remote settings creates and sets them up on first use. A launch app "abc"
// gives "icon_abc.png"; an unset or empty value gives the empty name, which image() answers with
// null.
std::string NextAppIcon::fileName() {
  std::string launchApp = RemoteConfigManager::shared()->configQFWidgetLaunchApp.value_or("");
  return launchApp.empty() ? std::string() : "icon_" + launchApp + ".png";
}

std::shared_ptr<host::Image> NextAppIcon::image(const std::string& fileName) {
  if (fileName.empty()) return nullptr;
  std::string path = FrameworkBundle::pathForResource(fileName);
  // A bundled file that is missing or does not decode falls through to the downloaded copy, and
  // that lookup may itself answer null.
  if (!path.empty())
    if (auto bundled = host::Image::fromFile(path)) return bundled;
  return TuckboxManager::shared()->downloadedAppIcon(fileName);
}
