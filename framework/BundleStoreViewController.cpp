// The bundle page's cards, first-visit scroll and gated card links.
#include "framework/BundleStoreViewController.h"

#include <cctype>

#include "framework/BundleStoreLayout.h"
#include "framework/MakerConstants.h"
#include "framework/ParentalGateViewController.h"
#include "framework/ScreenActions.h"
#include "framework/TuckboxManager.h"
#include "host/foundation/Console.h"
#include "host/foundation/UserDefaults.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/ui/Application.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"

// The layout also connects the contentView and scrollView outlets.
void BundleStoreViewController::loadView() { setView(BundleStoreLayout::build(*this)); }

// On every layout pass, each button card gets aspect-fit images and fill alignment. Then the cards
// that do not apply are hidden and the rest are restacked. Nothing here ever unhides a card.
void BundleStoreViewController::viewDidLayoutSubviews() {
  updateViewConstraints();
  if (!contentView) return;
  for (const auto& card : contentView->subviews()) {
    if (auto button = std::dynamic_pointer_cast<host::Button>(card)) {
      button->imageView()->setContentMode(host::ContentMode::AspectFit);
      button->setContentHorizontalAlignment(host::ContentHorizontalAlignment::Fill);
      button->setContentVerticalAlignment(host::ContentVerticalAlignment::Fill);
    }
  }
  bool shaving = TuckboxManager::shared()->isShavingApp();
  const char* hidden[] = {"bundle_card_quennock", "bundle_card_shaving"};
  // A shaving app hides only the trovella card; any other app hides the quennock and shaving
  // cards.
  if (shaving) {
    if (auto card = contentView->viewWithIdentifier("bundle_card_trovella")) card->setHidden(true);
  } else {
    for (const char* identifier : hidden)
      if (auto card = contentView->viewWithIdentifier(identifier)) card->setHidden(true);
  }
  BundleStoreLayout::stackCards(*this);
}

void BundleStoreViewController::viewDidAppear(bool) {
  host::UserDefaults& defaults = host::UserDefaults::standard();
  // The flag is saved before anything else, so the scroll is tried at most once. That holds even
  // when there is no bundle type or scroll view.
  if (defaults.boolForKey(kHasScrolledKey)) return;
  defaults.setBool(kHasScrolledKey, true);
  defaults.synchronize();
  auto manager = TuckboxManager::shared();
  std::optional<std::string> type = manager->getDuzoveBundleType();
  if (!type || !scrollView) return;
  double duration = 0;
  float y = 0;
  // The scroll distance and duration depend on the bundle type and are larger on an iPad. Any
  // other type does not scroll.
  if (*type == "plumcrest" || *type == "moonbramble") {
    duration = 1.3;
    y = manager->isIpad ? 1100 : 550;
  } else if (*type == "mudwhistle") {
    duration = 0.7;
    y = manager->isIpad ? 375 : 250;
  } else {
    return;
  }
  host::ScrollView* scroller = scrollView.get();
  host::View::animate(duration, [scroller, y] { scroller->setContentOffset(host::Point{0, y}); });
}

// The identifier is stored so parentalGatePassed can build the link later. The callback holds the
// page only weakly and does nothing if the page is gone. It sets ownGatePassed_ first, so only a
// gate this page showed can open a link.
void BundleStoreViewController::cardPressed(host::View& card) {
  const std::string& identifier = card.accessibilityIdentifier();
  if (identifier.empty()) return;
  parentalGateSelectedIdentifier = identifier;
  std::weak_ptr<host::Object> weak = weak_from_this();
  auto self = std::static_pointer_cast<host::ViewController>(shared_from_this());
  TuckboxManager::shared()->showParentalGateWithParentVC(self, [weak] {
    auto page = std::static_pointer_cast<BundleStoreViewController>(weak.lock());
    if (!page) return;
    page->ownGatePassed_ = true;
    page->parentalGatePassed();
  });
}

void BundleStoreViewController::parentalGatePassed() {
  if (!ownGatePassed_) {
    host::consolePrint("BundleStoreViewController: no gate of this page was passed; nothing opens");
    return;
  }
  // The flag is cleared before the link opens, so one passed gate opens at most one page. Calls
  // through the runtime's "parentalGatePassed:" without the flag only log.
  ownGatePassed_ = false;
  host::consolePrint("got parental gate passed notification", host::LogLevel::Debug);
  std::string url = cardPageURL(parentalGateSelectedIdentifier);
  if (!url.empty()) host::Application::shared()->openURL(url);
}

void BundleStoreViewController::closeButtonPressed() {
  host::consolePrint("close button pressed", host::LogLevel::Debug);
  dismiss(true);
}

// Only letters, digits, '_' and '-' are allowed. "bundle_card_shaving" becomes
// webSiteURL("bundle_card_shaving.php"), while anything else gives an empty string, so no URL
// opens. Each character is tested as an unsigned char, as std::isalnum requires.
std::string BundleStoreViewController::cardPageURL(const std::string& identifier) {
  if (identifier.empty()) return std::string();
  for (unsigned char c : identifier)
    if (!std::isalnum(c) && c != '_' && c != '-') return std::string();
  return MakerConstants::webSiteURL(identifier + ".php");
}

namespace {

using host::Arguments;
using host::Value;
using Page = BundleStoreViewController;

// These names must match the actions the layout connects: "cardPressed:" and "closeButtonPressed".
// The first argument of "cardPressed:" is the sender, and a sender that is not a view is ignored.
void build(host::RuntimeClass& cls) {
  cls.addMethod<Page>("cardPressed:", [](Page& self, const Arguments& args) {
    if (auto card = args[0].objectAs<host::View>()) self.cardPressed(*card);
    return Value();
  });
  cls.addMethod<Page>("parentalGatePassed:", [](Page& self, const Arguments&) {
    self.parentalGatePassed();
    return Value();
  });
  ScreenActions::addActions<Page>(cls, {{"closeButtonPressed", &Page::closeButtonPressed}});
}

// The class is registered under the same name that runtimeClassName returns.
host::ClassRegistrar pageClass("BundleStoreViewController", build);

}  // namespace
