// The service manager's web pages, store product sheet and store review link.
#include <cctype>

#include "framework/FrameworkBundle.h"
#include "framework/MakerConstants.h"
#include "framework/RemoteConfigManager.h"
#include "framework/TuckboxManager.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Console.h"
#include "host/foundation/Printable.h"
#include "host/foundation/RunLoop.h"
#include "host/ui/Application.h"
#include "host/ui/ProgressOverlay.h"
#include "host/ui/StoreSheet.h"

namespace {

// A store item identifier fit for a link: letters and digits only.
bool isPlainIdentifier(const std::string& text) {
  // An empty text is turned away here, so the loop below only has to judge texts of one character
  // or more.
  if (text.empty()) return false;
  // Each character goes through unsigned char because std::isalnum is undefined for negative
  // values, which a plain char holds for bytes above 127.
  for (unsigned char c : text)
    if (!std::isalnum(c)) return false;
  return true;
}

}  // namespace

// The three page buttons share this method: it opens the link through the shared application, then
// writes the event text to the system log.
void TuckboxManager::openWebPage(const std::string& link, const std::string& eventText) {
  host::Application::shared()->openURL(link);
  host::systemLog(eventText);
}

void TuckboxManager::termsButtonPressed() {
  openWebPage(MakerConstants::webSiteURL("tuckbox_terms.php"), "termsButtonPressed");
}

void TuckboxManager::privacyButtonPressed() {
  openWebPage(MakerConstants::webSiteURL("tuckbox_privacy.php"), "privacyButtonPressed");
}

void TuckboxManager::supportButtonPressed() {
  openWebPage(MakerConstants::webSiteURL("tuckbox_support.php"), "supportButtonPressed");
}

void TuckboxManager::openStoreProductWithiTunesItemIdentifier(
    const std::string& identifier, const std::shared_ptr<host::ViewController>& presenter) {
  // The overlay covers the wait for the product load. The load callback dismisses it, and so does
  // the timer at the end after kProgressOverlayLimit, whether or not the load has finished.
  host::ProgressOverlay::show();
  auto sheet = std::make_shared<host::StoreSheet>();
  sheet->setDelegate(shared_from_this());
  host::consolePrint(host::printable(identifier), host::LogLevel::Debug);
  // Only weak references to the manager and the presenter go into the callback, so a pending load
  // keeps neither alive. The sheet is captured strongly and lives until the callback runs.
  std::weak_ptr<host::Object> weakSelf = weak_from_this();
  std::weak_ptr<host::ViewController> weakPresenter = presenter;
  // This separates two cases. A caller that passed no presenter falls back to the root controller.
  // A presenter that was passed but has since been released is logged and nothing is shown.
  bool presenterGiven = presenter != nullptr;
  // The load ends on the main run loop; the sheet is presented from there.
  sheet->loadProduct(
      identifier, [weakSelf, weakPresenter, presenterGiven, sheet](bool loaded, const std::string&) {
        host::ProgressOverlay::dismiss();
        if (!loaded || !weakSelf.lock()) return;
        auto from = presenterGiven ? weakPresenter.lock() : rootViewController("present the store sheet");
        if (!from) {
          if (presenterGiven) host::consolePrint("TuckboxManager: the store sheet's presenter has gone");
          return;
        }
        from->present(sheet, true);
      });
  host::RunLoop::main().addTimer(kProgressOverlayLimit, false, [] { host::ProgressOverlay::dismiss(); });
}

void TuckboxManager::productViewControllerDidFinish(const std::shared_ptr<host::ViewController>& sheet) {
  if (sheet) sheet->dismiss(true);
}

// The link comes from the catalogue record whose bundleId equals this app's bundle identifier. A
// missing bundle, catalogue, record, usable appId or openable link ends the method quietly.
void TuckboxManager::openStorePageForReview() {
  if (FrameworkBundle::path().empty()) {
    host::consolePrint("TuckboxManager: the framework bundle is missing; no review page");
    return;
  }
  std::string identifier = host::Bundle::infoValue("CFBundleIdentifier").stringValue();
  auto items = RemoteConfigManager::shared()->getTuckboxItemsArray();
  if (!items) return;
  const TuckboxItem* record = nullptr;
  for (const TuckboxItem& item : *items) {
    if (item.bundleId == identifier) {
      record = &item;
      break;
    }
  }
  // Only the first matching record is used, and its appId must be letters and digits; for example
  // "12345" gives a link ending in "/app/id12345".
  if (!record || !isPlainIdentifier(record->appId)) return;
  std::string link = std::string("itms-apps://") + MakerConstants::kStoreHost + "/app/id" + record->appId;
  host::Application& application = *host::Application::shared();
  if (!application.canOpenURL(link)) return;
  // The version check decides only whether the debug line is written; the link is opened on every
  // version.
  if (host::DeviceProfile::current().systemVersionNumber() >= 10.0f)
    host::consolePrint("opening url", host::LogLevel::Debug);
  application.openURL(link);
}
