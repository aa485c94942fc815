// The bridge facade: each operation forwards to the runtime partner, the framework (by message)
// or the host application.
#include "bridge/IOSWrapper.h"

#include <cstdio>
#include <string>

#include "bridge/IOSWrapper_objc.h"
#include "bridge/MakerLinks.h"
#include "bridge/PercentEncoding.h"
#include "engine/base/CCLog.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Log.h"
#include "host/foundation/Random.h"
#include "host/net/Fetch.h"
#include "host/runtime/Runtime.h"
#include "host/ui/Application.h"

namespace iOSBridge {
namespace Callbacks {

// Empty defaults, so a subclass overrides only the notifications it needs.
BridgeCallback::~BridgeCallback() = default;
void BridgeCallback::gatePassed() {}
void BridgeCallback::promptCancelled() {}

}  // namespace Callbacks

namespace {

// Asks the class for its shared object on every call; nothing is cached.
host::Value tuckboxManager() { return host::sendClassMessage("TuckboxManager", "shared"); }

std::string bundleIdentifier() { return host::Bundle::infoValue("CFBundleIdentifier").stringValue(); }

// Falls back to kMakerWebSite when the bundle has no value, and always ends with a slash so page
// paths can be appended.
std::string makerWebSite() {
  std::string site = host::Bundle::infoValue("QFWebSite").stringValue();
  if (site.empty()) site = kMakerWebSite;
  if (site.back() != '/') site += '/';
  return site;
}

}  // namespace

IOSWrapper* IOSWrapper::getInstance() {
  // A function-local static: made on the first call, with initialisation thread-safe under C++11,
  // and never deleted.
  static IOSWrapper* const instance = new IOSWrapper();
  return instance;
}

bool IOSWrapper::isIpad() { return host::DeviceProfile::current().idiom == host::DeviceIdiom::Tablet; }

void IOSWrapper::showParentalGate() {
  IOSWrapper_objc* partner = IOSWrapper_objc::sharedInstance();
  // The partner registers for the gate's notifications before the gate is shown. It then waits on
  // what the showParentalGate message answers.
  partner->registerForParentalGateNotifications();
  partner->waitForGate(host::sendMessage(tuckboxManager(), "showParentalGate"));
}

void IOSWrapper::showBundleStore() { host::sendMessage(tuckboxManager(), "showBundleStore"); }

void IOSWrapper::listenForSwipe(Callbacks::BridgeCallback* callback) {
  IOSWrapper_objc::sharedInstance()->listenForSwipe(callback);
}

void IOSWrapper::clearDelegate() { IOSWrapper_objc::sharedInstance()->clearDelegate(); }

void IOSWrapper::hideProgressHUD() { IOSWrapper_objc::sharedInstance()->hideProgressHUD(); }

// Does nothing; showAdvert below is likewise empty.
void IOSWrapper::promptRateApp() {}

void IOSWrapper::showAdvert() {}

canvas::CCString* IOSWrapper::getAdvertMode() {
  return canvas::CCString::create(host::sendMessage(tuckboxManager(), "getDuzoveAdvertMode").text());
}

canvas::CCString* IOSWrapper::getBundleType() {
  host::Value type = host::sendMessage(tuckboxManager(), "getDuzoveBundleType");
  // Returns null when the message answers nil, while getAdvertMode always makes a string.
  if (type.isNil()) return nullptr;
  return canvas::CCString::create(type.text());
}

canvas::CCString* IOSWrapper::getConfigName() {
  const std::string id = bundleIdentifier();
  const std::string marker = "quillfen.";
  std::string name;
  // For "x.quillfen.dogs" the text after the marker gives "qfdogs". Without the marker the last
  // dotted part is used: "org.example.app" gives "qfapp". An id with no dot is used whole.
  if (size_t at = id.find(marker); at != std::string::npos) {
    name = id.substr(at + marker.size());
  } else {
    size_t dot = id.rfind('.');
    name = dot == std::string::npos ? id : id.substr(dot + 1);
  }
  return canvas::CCString::createWithFormat("qf%s", name.c_str());
}

void IOSWrapper::openURL(canvas::CCString* url) {
  // A null URL is only logged.
  if (!url) {
    canvas::CCLog("** NULL URL **");
    return;
  }
  host::Application::shared()->openURL(url->text());
}

bool IOSWrapper::canOpenApp(canvas::CCString* scheme) {
  if (!scheme) return false;
  return host::Application::shared()->canOpenURL(scheme->text() + "://");
}

void IOSWrapper::openFacebookPage() {
  host::Application& app = *host::Application::shared();
  // Opens the profile in the app when its scheme is available, else the web page.
  if (app.canOpenURL("fb://")) {
    app.openURL(std::string("fb://profile/") + kFacebookProfileId);
  } else {
    app.openURL(kFacebookPageURL);
  }
}

void IOSWrapper::openPromotedLink(int id) {
  // Only these two ids do anything; any other id is silently ignored.
  if (id == 87786687) {
    canvas::CCLogDebug("going to lumbrell url");
    host::Application::shared()->openURL(kLumbrellStoreURL);
  } else if (id == 324242) {
    canvas::CCLogDebug("going to gorsebrook url");
    host::Application::shared()->openURL(makerWebSite() + kGorsebrookPage);
  }
}

void IOSWrapper::registerMailAddress(const char* address) {
  // A null address is treated as empty. Spaces are removed, so "a b@c" becomes "ab@c".
  std::string plain = address ? address : "";
  std::string compact;
  for (char c : plain) {
    if (c != ' ') compact += c;
  }
  // random() gives 31 bits; the server reads a number in [0, 1).
  char seed[32];
  // A value of 2147483648 from next() shifts to 1073741824 and scales to 0.5, printed as
  // "0.500000".
  std::snprintf(seed, sizeof seed, "%f", (host::Random::shared().next() >> 1) * (1.0 / 2147483648.0));
  // The second parameter really follows a second "?": the sign-up page reads it that way.
  const std::string base = makerWebSite() + kRegisterMailPage + "?APPID=" + percentEncode(bundleIdentifier());
  const std::string tail = std::string("?seedVar=") + seed;
  // The address is personal: the log shows the request without it.
  host::logWrite(host::LogLevel::Debug, "FETCHING URL FOR STRING " + base + "&ADDR=(hidden)" + tail + "\n");

  host::FetchRequest request;
  // The address appears, percent-encoded, only in the request itself, never in the log line above.
  request.url = base + "&ADDR=" + percentEncode(compact) + tail;
  request.timeoutSeconds = 60;
  // The request is fire and forget: the response is ignored, with a 60-second timeout.
  host::fetchAsync(std::move(request), [](const host::FetchResponse&) {});
}

void IOSWrapper::showMailComposer(const char* subject, const char* body) {
  // A null subject or body becomes an empty string.
  IOSWrapper_objc::sharedInstance()->displayComposerSheet(subject ? subject : "", body ? body : "");
}

}  // namespace iOSBridge
