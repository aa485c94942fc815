// The vote-help prompt: a modal dialog that explains the side menu's voting, with an accept button
// that only closes it and the privacy and terms pages behind the parental gate. Its dim overlay
// lies inside its own view, behind the dialog. Main thread.
#pragma once

#include <memory>
#include <string>

#include "host/ui/LayoutConstraint.h"
#include "host/ui/ViewController.h"

namespace host {
class Label;
class View;
}  // namespace host

class VoteHelpPromptViewController : public host::ViewController {
 public:
  VoteHelpPromptViewController();
  std::string runtimeClassName() const override { return "VoteHelpPromptViewController"; }

  // Members, in order; the outlets are connected by the layout.
  std::shared_ptr<host::Label> upgradeLabel;
  std::shared_ptr<host::View> dialogView;
  std::shared_ptr<host::LayoutConstraint> dialogCenterLayoutConstraint;
  bool isIpad = false;

  void loadView() override;  // the "VoteHelpStoryboard" layout
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // Places the dialog by its centre constraint.
  void updateViewConstraints() override;
  void viewDidLayoutSubviews() override;

  void acceptButtonPressed();
  void privacyButtonPressed();
  void termsButtonPressed();

  static constexpr float kPhoneCenterOffset = 60;
  static constexpr float kTabletCenterOffset = 80;
};
