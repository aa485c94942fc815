// The vote-help prompt: overlay, dialog placement and the gated pages.
#include "framework/VoteHelpPromptViewController.h"

#include "framework/DimOverlay.h"
#include "framework/ParentalGateViewController.h"
#include "framework/TuckboxManager.h"
#include "framework/VoteHelpLayout.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Console.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/services/Analytics.h"
#include "host/ui/View.h"

namespace {

void logEvent(const char* name) { host::Analytics::shared().logEvent(name, host::Value(host::Value::Dictionary{})); }

}  // namespace

VoteHelpPromptViewController::VoteHelpPromptViewController()
    : isIpad(host::DeviceProfile::current().idiom == host::DeviceIdiom::Tablet) {}

void VoteHelpPromptViewController::loadView() { setView(VoteHelpLayout::build(*this)); }

void VoteHelpPromptViewController::viewDidLoad() {
  auto screen = view();
  auto overlay = DimOverlay::install(DimOverlay::voteHelpSlot(), screen->frame(), screen.get());
  screen->sendSubviewToBack(overlay);
  if (isIpad) screen->setTransform(host::Transform::scale(1.2f, 1.2f));
  if (dialogCenterLayoutConstraint)
    dialogCenterLayoutConstraint->setConstant(isIpad ? kTabletCenterOffset : kPhoneCenterOffset);
  updateViewConstraints();
}

void VoteHelpPromptViewController::updateViewConstraints() {
  if (dialogCenterLayoutConstraint) dialogCenterLayoutConstraint->apply();
}

void VoteHelpPromptViewController::viewDidLayoutSubviews() { updateViewConstraints(); }

void VoteHelpPromptViewController::viewWillAppear(bool) { DimOverlay::fadeIn(DimOverlay::voteHelpSlot(), 0.9, 0.45f); }

void VoteHelpPromptViewController::viewWillDisappear(bool) { DimOverlay::fadeOut(DimOverlay::voteHelpSlot()); }

void VoteHelpPromptViewController::acceptButtonPressed() {
  host::consolePrint("GDPRacceptButtonPressed");
  logEvent("acceptButtonPressed");
  dismiss(true);
}

void VoteHelpPromptViewController::privacyButtonPressed() {
  logEvent("GDPRprivacyButtonPressed");
  host::consolePrint("VoteHelpPromptViewController - privacyButtonPressed");
  ParentalGateViewController::showOver(std::static_pointer_cast<host::ViewController>(shared_from_this()),
                                       [] { TuckboxManager::privacyButtonPressed(); });
}

void VoteHelpPromptViewController::termsButtonPressed() {
  logEvent("GDPRtermsButtonPressed");
  host::consolePrint("VoteHelpPromptViewController - termsButtonPressed");
  ParentalGateViewController::showOver(std::static_pointer_cast<host::ViewController>(shared_from_this()),
                                       [] { TuckboxManager::termsButtonPressed(); });
}

namespace {

using host::Arguments;
using host::Value;
using Prompt = VoteHelpPromptViewController;

void build(host::RuntimeClass& cls) {
  auto action = [&cls](const char* selector, void (Prompt::*member)()) {
    cls.addMethod<Prompt>(selector, [member](Prompt& self, const Arguments&) {
      (self.*member)();
      return Value();
    });
  };
  action("acceptButtonPressed", &Prompt::acceptButtonPressed);
  action("privacyButtonPressed", &Prompt::privacyButtonPressed);
  action("termsButtonPressed", &Prompt::termsButtonPressed);
}

host::ClassRegistrar promptClass("VoteHelpPromptViewController", build);

}  // namespace
