// The consent prompt: layout, overlay, consent and the gated pages.
#include "framework/GDPRPromptViewController.h"

#include "framework/DimOverlay.h"
#include "framework/FrameworkLayout.h"
#include "framework/FrameworkNotifications.h"
#include "framework/ScreenActions.h"
#include "framework/TuckboxManager.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Console.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/UserDefaults.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"

// isIpad is taken from the device idiom once, when the prompt is constructed.
GDPRPromptViewController::GDPRPromptViewController()
    : isIpad(host::DeviceProfile::current().idiom == host::DeviceIdiom::Tablet) {
  setModalPresentationStyle(host::ModalPresentationStyle::OverFullScreen);  // the app stays visible under it
}

void GDPRPromptViewController::loadView() {
  // This builds a 300 x 250 card centred on a full-screen view.
  FrameworkLayout::Dialog d = FrameworkLayout::dialog(host::Size{300, 250}, "consentCard");
  // shared_from_this needs the prompt to be owned by a shared_ptr. The buttons hold it only
  // weakly, through connect.
  auto self = shared_from_this();
  upgradeLabel =
      FrameworkLayout::label(host::Rect(16, 14, 268, 30), "Your privacy", 22, FrameworkLayout::accentColor());
  upgradeLabel->setAccessibilityIdentifier("upgradeLabel");
  d.card->addSubview(upgradeLabel);
  d.card->addSubview(
      FrameworkLayout::label(host::Rect(16, 50, 268, 80),
                             "We use data to keep the game running well. Please read our privacy "
                             "policy and terms, then tap I agree.",
                             14, host::Color::rgb255(60, 60, 60), host::TextAlignment::Center, 0));
  // Accept sits at y 140; privacy and terms sit at 196 and end at 232, inside the 250-point card.
  FrameworkLayout::addAcceptAndPageButtons(*d.card, 140, "I agree", self);
  setView(d.screen);
}

void GDPRPromptViewController::viewDidLoad() {
  // The overlay matches this view's frame and goes into the key window's root view, not into the
  // prompt's own view.
  DimOverlay::install(DimOverlay::consentSlot(), view()->frame(), DimOverlay::rootView());
  // On a tablet the whole screen view is scaled 1.3 times, so the card shows as 390 x 325 points.
  if (isIpad) view()->setTransform(host::Transform::scale(1.3f, 1.3f));
}

void GDPRPromptViewController::viewWillAppear(bool) {
  // The overlay fades from 0 to 0.45 over 0.2 seconds, the same alpha it was created with.
  DimOverlay::fadeIn(DimOverlay::consentSlot(), 0.2, 0.45f);
}

void GDPRPromptViewController::viewWillDisappear(bool) { DimOverlay::fadeOut(DimOverlay::consentSlot()); }

void GDPRPromptViewController::acceptButtonPressed() {
  host::consolePrint("GDPRacceptButtonPressed", host::LogLevel::Debug);
  ScreenActions::logEvent("acceptButtonPressed");
  host::UserDefaults& defaults = host::UserDefaults::standard();
  // Consent is stored and synchronised before the dismissal starts, so it is recorded even if the
  // completion never runs.
  defaults.setBool(kAcceptedKey, true);
  defaults.synchronize();
  // The notification is posted from the dismissal's completion, so observers act only after the
  // prompt has gone.
  dismiss(true, [] { host::NotificationCenter::defaultCenter().post(GDPRAcceptedNotification()); });
}

void GDPRPromptViewController::privacyButtonPressed() {
  ScreenActions::logEvent("GDPRprivacyButtonPressed");
  host::consolePrint("GDPRPromptViewController - privacyButtonPressed", host::LogLevel::Debug);
  // The prompt is the presenter of the gate. The TuckboxManager member opens the page once the
  // gate has been passed.
  ScreenActions::openPageBehindGate(std::static_pointer_cast<host::ViewController>(shared_from_this()),
                                    &TuckboxManager::privacyButtonPressed);
}

void GDPRPromptViewController::termsButtonPressed() {
  ScreenActions::logEvent("GDPRtermsButtonPressed");
  host::consolePrint("GDPRPromptViewController - termsButtonPressed", host::LogLevel::Debug);
  ScreenActions::openPageBehindGate(std::static_pointer_cast<host::ViewController>(shared_from_this()),
                                    &TuckboxManager::termsButtonPressed);
}

namespace {

using Prompt = GDPRPromptViewController;

// The selectors registered here are the ones addAcceptAndPageButtons sends. Renaming one side
// without the other leaves a button that does nothing.
void build(host::RuntimeClass& cls) {
  ScreenActions::addActions<Prompt>(cls, {{"acceptButtonPressed", &Prompt::acceptButtonPressed},
                                          {"privacyButtonPressed", &Prompt::privacyButtonPressed},
                                          {"termsButtonPressed", &Prompt::termsButtonPressed}});
}

// The registrar is built during static initialisation under the same name that runtimeClassName
// returns.
host::ClassRegistrar promptClass("GDPRPromptViewController", build);

}  // namespace
