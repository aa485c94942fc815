// The consent prompt: a small modal dialog asking for consent to data use, with the privacy and
// terms pages behind the parental gate. Accepting stores kGDPRAccepted and, once the prompt has
// closed, posts "GDPRAcceptedNotification". Nothing in the framework presents it; a host builds
// one (its layout comes with it) and presents it. Main thread.
#pragma once

#include <memory>
#include <string>

#include "host/ui/ViewController.h"

namespace host {
class Label;
}

class GDPRPromptViewController : public host::ViewController {
 public:
  GDPRPromptViewController();
  std::string runtimeClassName() const override { return "GDPRPromptViewController"; }

  std::shared_ptr<host::Label> upgradeLabel;  // connected by the layout, not touched by the code
  bool isIpad = false;

  // Its own layout: a card ("consentCard") with "acceptButton", "privacyButton", "termsButton".
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void acceptButtonPressed();
  // The pages open only after a gate shown over the prompt has been passed and has closed.
  void privacyButtonPressed();
  void termsButtonPressed();

  static constexpr char kAcceptedKey[] = "kGDPRAccepted";
};
