// The service manager's companion-app advert: the corner-advert image, the advert decisions and
// file names, the advert dialog and the corner advert's press, which opens its target only after
// the parental gate has been passed.
#include "framework/FrameworkBundle.h"
#include "framework/FrameworkStoryboards.h"
#include "framework/MakerConstants.h"
#include "framework/RemoteConfigManager.h"
#include "framework/ScreenActions.h"
#include "framework/TuckboxManager.h"
#include "host/foundation/Console.h"
#include "host/foundation/UserDefaults.h"
#include "host/ui/Application.h"
#include "host/ui/Image.h"

namespace {

// Keys in the standard user defaults. An intro-scene press sets both its own key and
// kPopupShownKey.
const char kIntroPressedKey[] = "introSceneLadlewickAdPressed";
const char kEndPressedKey[] = "endSceneLadlewickAdPressed";
const char kPopupShownKey[] = "shownLadlewickPopupOnPlayPress";

// Writes true and synchronizes at once, so the flag is on disk before the caller continues.
void setFlag(const char* key) {
  host::UserDefaults& defaults = host::UserDefaults::standard();
  defaults.setBool(key, true);
  defaults.synchronize();
}

// A link the platform could be asked to open: a scheme and nothing that no link may hold.
bool isValidLink(const std::string& text) {
  if (host::Application::urlScheme(text).empty()) return false;
  for (unsigned char c : text)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// The last non-empty component of the link's path (before any query or fragment).
std::string lastPathComponent(const std::string& link) {
  std::string rest = link;
  if (auto at = rest.find("://"); at != std::string::npos) {
    rest = rest.substr(at + 3);
    auto slash = rest.find('/');
    rest = slash == std::string::npos ? std::string() : rest.substr(slash);
  } else if (auto colon = rest.find(':'); colon != std::string::npos) {
    rest = rest.substr(colon + 1);
  }
  rest = rest.substr(0, rest.find_first_of("?#"));
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  auto slash = rest.rfind('/');
  return slash == std::string::npos ? rest : rest.substr(slash + 1);
}

}  // namespace

// The remote image is rebuilt from its pixels into a new Image. The placeholder comes from the
// framework bundle and is null when the file is missing.
std::shared_ptr<host::Image> TuckboxManager::getCrossPromoUIImage() {
  auto remote = RemoteConfigManager::shared()->crossPromoIconImageView->image;
  if (remote) {
    crossPromoPlaceholderWasUsed = false;
    return host::Image::fromPixels(remote->width, remote->height, remote->rgba);
  }
  crossPromoPlaceholderWasUsed = true;
  std::string path = FrameworkBundle::pathForResource("lw_cornerad_placeholder.png");
  auto placeholder = path.empty() ? nullptr : host::Image::fromFile(path);
  if (!placeholder)
    host::consolePrint("TuckboxManager: the framework bundle has no lw_cornerad_placeholder image");
  return placeholder;
}

// Records on the first call that the popup was shown; every call returns false.
bool TuckboxManager::shouldShowLadlewickPopupOnPlayPress() {
  if (!host::UserDefaults::standard().boolForKey(kPopupShownKey)) setFlag(kPopupShownKey);
  return false;
}

bool TuckboxManager::ladlewickAlwaysShowIconAdverts() const {
  return RemoteConfigManager::shared()->configLadlewickShowIconAdvertsAlways;
}

void TuckboxManager::showLadlewickAdvert() {
  ScreenActions::logEvent("showLadlewickAdvert");
  presentFrameworkScreen(FrameworkStoryboards::kLadlewick, FrameworkStoryboards::kLadlewickScene);
}

// Both flags are set before a single synchronize, and the gate is shown only after they are saved.
void TuckboxManager::introSceneLadlewickAdPressed() {
  host::UserDefaults& defaults = host::UserDefaults::standard();
  defaults.setBool(kIntroPressedKey, true);
  defaults.setBool(kPopupShownKey, true);
  defaults.synchronize();
  openCrossPromoTargetBehindGate();
}

void TuckboxManager::endSceneLadlewickAdPressed() {
  setFlag(kEndPressedKey);
  openCrossPromoTargetBehindGate();
}

void TuckboxManager::openCrossPromoTargetBehindGate() {
  // What opens matches the image handed out before the press.
  bool placeholder = crossPromoPlaceholderWasUsed;
  // A weak reference, so the pending gate action does not keep the manager alive; if the manager
  // is gone when the gate passes, nothing opens.
  std::weak_ptr<host::Object> weak = weak_from_this();
  runBehindParentalGate("open the corner advert's target", [weak, placeholder] {
    if (auto self = std::static_pointer_cast<TuckboxManager>(weak.lock()))
      self->openCrossPromoTarget(placeholder);
  });
}

// Accepts only links that contain the store short-link domain. Every "id" is removed from the last
// path component, and the result must be 5 to 19 characters long. For example, "id1234567" becomes
// "1234567", which is accepted, while "id12" becomes "12", which is rejected.
std::optional<std::string> TuckboxManager::storeItemIdentifierFromLink(const std::string& link) {
  if (link.find(MakerConstants::kStoreShortLinkDomain) == std::string::npos) return std::nullopt;
  std::string item = lastPathComponent(link);
  for (auto at = item.find("id"); at != std::string::npos; at = item.find("id")) item.erase(at, 2);
  if (item.size() < 5 || item.size() > 19) return std::nullopt;
  return item;
}

// A root controller is required even for web links. When the placeholder was shown, the fixed
// companion item opens. Otherwise the configured link must pass isValidLink. Store short links
// open the product sheet, or nothing when no identifier can be taken from them. Any other link
// opens only if its scheme is http or https.
void TuckboxManager::openCrossPromoTarget(bool placeholderWasShown) {
  auto presenter = rootViewController("open the corner advert's target");
  if (!presenter) return;
  if (placeholderWasShown) {
    openStoreProductWithiTunesItemIdentifier(MakerConstants::kCompanionStoreItemIdentifier, presenter);
    return;
  }
  const std::string link = RemoteConfigManager::shared()->configCrossPromoTargetUrl;
  if (!isValidLink(link)) return;
  if (link.find(MakerConstants::kStoreShortLinkDomain) != std::string::npos) {
    if (auto item = storeItemIdentifierFromLink(link))
      openStoreProductWithiTunesItemIdentifier(*item, presenter);
    return;
  }
  std::string scheme = host::Application::urlScheme(link);
  if (scheme != "http" && scheme != "https") {
    host::consolePrint("TuckboxManager: the cross-promotion link is not a web link; nothing opens");
    return;
  }
  host::Application::shared()->openURL(link);
}

// Each call reads the current remote-config value, so results follow the latest refresh.
std::string TuckboxManager::getLadlewickIntroSceneAdvertFilename() const {
  return RemoteConfigManager::shared()->configLadlewickIntroSceneAdvertFilename;
}

std::string TuckboxManager::getLadlewickEndSceneAdvertFilename() const {
  return RemoteConfigManager::shared()->configLadlewickEndSceneAdvertFilename;
}

std::string TuckboxManager::getFrostwhiskerChooseAd1Filename() const {
  return RemoteConfigManager::shared()->configFrostwhiskerChooseAd1Filename;
}

std::string TuckboxManager::getFrostwhiskerChooseAd2Filename() const {
  return RemoteConfigManager::shared()->configFrostwhiskerChooseAd2Filename;
}
