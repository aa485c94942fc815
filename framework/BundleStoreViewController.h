// The bundle page: a full-screen, scrollable page of cards, one per bundle of the family's apps.
// Which cards show depends on whether the running app is a shaving app; the first visit scrolls
// once by the app's bundle type. A card opens its page on the maker's web site only after the
// parental gate this page showed for it has been passed and has closed. Main thread.
#pragma once

#include <memory>
#include <string>

#include "host/ui/ViewController.h"

namespace host {
class ScrollView;
class View;
}  // namespace host

class BundleStoreViewController : public host::ViewController {
 public:
  BundleStoreViewController() = default;
  std::string runtimeClassName() const override { return "BundleStoreViewController"; }

  // Members, in order; the outlets are connected by the layout.
  std::shared_ptr<host::View> contentView;
  std::shared_ptr<host::ScrollView> scrollView;
  std::string parentalGateSelectedIdentifier = "bundle_card_trovella";

  void loadView() override;  // the "BundleStoryboard" layout
  void viewDidLayoutSubviews() override;
  void viewDidAppear(bool animated) override;

  // Remembers the card's identifier and shows the gate over this page.
  void cardPressed(host::View& card);
  // Opens the remembered card's page; only after this page's own gate has been passed.
  void parentalGatePassed();
  void closeButtonPressed();

  // The card's web page: "https://<web site>/<identifier>.php"; empty for an identifier that is
  // not a plain name (letters, digits, '_' and '-').
  static std::string cardPageURL(const std::string& identifier);

  static constexpr char kHasScrolledKey[] = "kBundleStoreHasScrolledBefore";

 private:
  bool ownGatePassed_ = false;
};
