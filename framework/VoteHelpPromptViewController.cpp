// The vote-help prompt: overlay, dialog placement and the gated pages.
#include "framework/VoteHelpPromptViewController.h"

#include "framework/DimOverlay.h"
#include "framework/ScreenActions.h"
#include "framework/TuckboxManager.h"
#include "framework/VoteHelpLayout.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Console.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/ui/View.h"

// The device idiom is read once, at construction. It selects the scale and the centre offset in
// viewDidLoad.
VoteHelpPromptViewController::VoteHelpPromptViewController()
    : isIpad(host::DeviceProfile::current().idiom == host::DeviceIdiom::Tablet) {}

void VoteHelpPromptViewController::loadView() { setView(VoteHelpLayout::build(*this)); }

void VoteHelpPromptViewController::viewDidLoad() {
  auto screen = view();
  // The overlay goes inside the prompt's own view and is sent to the back, so the dialog card
  // draws over it. The shared slot lets viewWillAppear and viewWillDisappear fade this same
  // overlay.
  auto overlay = DimOverlay::install(DimOverlay::voteHelpSlot(), screen->frame(), screen.get());
  screen->sendSubviewToBack(overlay);
  // On tablets the whole screen, dialog included, is scaled by 1.2.
  if (isIpad) screen->setTransform(host::Transform::scale(1.2f, 1.2f));
  if (dialogCenterLayoutConstraint)
    dialogCenterLayoutConstraint->setConstant(isIpad ? kTabletCenterOffset : kPhoneCenterOffset);
  updateViewConstraints();
}

void VoteHelpPromptViewController::updateViewConstraints() {
  if (dialogCenterLayoutConstraint) dialogCenterLayoutConstraint->apply();
}

// The constraint is reapplied after every layout pass, so the card keeps its offset each time the
// view is laid out again.
void VoteHelpPromptViewController::viewDidLayoutSubviews() { updateViewConstraints(); }

void VoteHelpPromptViewController::viewWillAppear(bool) {
  DimOverlay::fadeIn(DimOverlay::voteHelpSlot(), 0.9, 0.45f);
}

void VoteHelpPromptViewController::viewWillDisappear(bool) {
  DimOverlay::fadeOut(DimOverlay::voteHelpSlot());
}

// The method logs and closes the prompt; nothing else changes here.
void VoteHelpPromptViewController::acceptButtonPressed() {
  host::consolePrint("GDPRacceptButtonPressed", host::LogLevel::Debug);
  ScreenActions::logEvent("acceptButtonPressed");
  dismiss(true);
}

void VoteHelpPromptViewController::privacyButtonPressed() {
  ScreenActions::logEvent("GDPRprivacyButtonPressed");
  host::consolePrint("VoteHelpPromptViewController - privacyButtonPressed", host::LogLevel::Debug);
  // The manager's page method is handed to openPageBehindGate, with this prompt as the presenting
  // controller.
  ScreenActions::openPageBehindGate(std::static_pointer_cast<host::ViewController>(shared_from_this()),
                                    &TuckboxManager::privacyButtonPressed);
}

void VoteHelpPromptViewController::termsButtonPressed() {
  ScreenActions::logEvent("GDPRtermsButtonPressed");
  host::consolePrint("VoteHelpPromptViewController - termsButtonPressed", host::LogLevel::Debug);
  ScreenActions::openPageBehindGate(std::static_pointer_cast<host::ViewController>(shared_from_this()),
                                    &TuckboxManager::termsButtonPressed);
}

namespace {

using Prompt = VoteHelpPromptViewController;

void build(host::RuntimeClass& cls) {
  ScreenActions::addActions<Prompt>(cls, {{"acceptButtonPressed", &Prompt::acceptButtonPressed},
                                          {"privacyButtonPressed", &Prompt::privacyButtonPressed},
                                          {"termsButtonPressed", &Prompt::termsButtonPressed}});
}

host::ClassRegistrar promptClass("VoteHelpPromptViewController", build);

}  // namespace
