// The companion-app advert: a modal dialog with the remotely configured title and subtitle, a
// dismiss button and a try button. The try button, once the parental gate shown over the dialog
// has been passed and has closed, closes the dialog, reports the press to the maker's event page
// and, when the dialog has gone, opens the companion app's store sheet. Main thread.
#pragma once

#include <memory>
#include <string>

#include "host/ui/ViewController.h"

namespace host {
class Label;
class View;
}  // namespace host

class LadlewickAdvertViewController : public host::ViewController {
 public:
  LadlewickAdvertViewController();
  std::string runtimeClassName() const override { return "LadlewickAdvertViewController"; }

  // Members, in order; the labels are connected by the layout.
  std::weak_ptr<host::View> darkLayerTargetController;  // not retained; the root view when empty
  bool isIpad = false;
  std::shared_ptr<host::Label> titleLabel;
  std::shared_ptr<host::Label> subTitleLabel;

  void loadView() override;  // the "Ladlewick" layout
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void dismissButtonPressed();
  void tryButtonPressed();

  // "https://<web site>/ladlewick_event.php?type=tryButtonPressed".
  static std::string eventPageURL();
  static constexpr float kOverlayAlpha = 0.55f;

 private:
  void tryAfterGate();
};
