// The facade through which the game and the cross-promotion kit reach the platform and the
// framework library: URLs, installed-app checks, the framework's parental gate and bundle page,
// its advert mode and bundle type, the progress view, the mailing-list sign-up and the maker's
// links. It holds no state; the one waiting gate callback lives in IOSWrapper_objc.
// Main thread only.
#pragma once

#include "engine/base/CCString.h"

namespace iOSBridge {
namespace Callbacks {

// Told when the parental gate the caller asked for was passed or its prompt cancelled.
// Held by the bridge without being retained: an implementer clears it before it dies.
class BridgeCallback {
 public:
  virtual ~BridgeCallback();
  virtual void gatePassed();
  virtual void promptCancelled();
};

}  // namespace Callbacks

class IOSWrapper {
 public:
  // The one facade, made on first use and kept for the process.
  static IOSWrapper* getInstance();

  // True when the device profile is a tablet.
  bool isIpad();
  // Arms the gate observation, then asks the framework to present its parental gate. The waiting
  // callback (listenForSwipe) hears gatePassed once, when the framework reports this gate passed,
  // or promptCancelled when it closes without a pass (or none could be shown).
  void showParentalGate();
  void showBundleStore();
  // Stores callback (not retained) as the one waiting for a passed gate, replacing any earlier.
  void listenForSwipe(Callbacks::BridgeCallback* callback);
  void clearDelegate();
  // Asks the application delegate to remove the progress view, if one is shown.
  void hideProgressHUD();
  // Both do nothing.
  void promptRateApp();
  void showAdvert();
  // The framework's slide-advert mode (autoreleased; "" when the framework does not answer).
  canvas::CCString* getAdvertMode();
  // The framework's bundle type (autoreleased), or null when it knows none.
  canvas::CCString* getBundleType();
  // "qf" and the part of the bundle identifier after its first "quillfen." (the last dot-separated
  // part when there is no "quillfen."). Autoreleased.
  canvas::CCString* getConfigName();
  // Opens an http, https or mailto URL with the desktop's opener; null logs "** NULL URL **";
  // other schemes and texts that are no URL are refused with a log line.
  void openURL(canvas::CCString* url);
  // Whether an app for the scheme is known (the application's openable schemes).
  bool canOpenApp(canvas::CCString* scheme);
  void openFacebookPage();
  // 87786687: the companion app's store page; 324242: the maker's gorsebrook page; else nothing.
  void openPromotedLink(int id);
  // Sends the address (spaces removed, percent-encoded) to the maker's sign-up page over HTTPS
  // in the background; the answer is ignored. The address is never logged.
  void registerMailAddress(const char* address);
  // Opens a new mail in the desktop's mail program with this subject and body (null as "").
  void showMailComposer(const char* subject, const char* body);

 private:
  IOSWrapper() = default;
};

}  // namespace iOSBridge
