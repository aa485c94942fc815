// The consent prompt: layout, overlay, consent and the gated pages.
#include "framework/GDPRPromptViewController.h"

#include "framework/DimOverlay.h"
#include "framework/FrameworkLayout.h"
#include "framework/FrameworkNotifications.h"
#include "framework/ParentalGateViewController.h"
#include "framework/TuckboxManager.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Console.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/UserDefaults.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/services/Analytics.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"
#include "host/ui/Window.h"

namespace {

void logEvent(const char* name) { host::Analytics::shared().logEvent(name, host::Value(host::Value::Dictionary{})); }

}  // namespace

GDPRPromptViewController::GDPRPromptViewController()
    : isIpad(host::DeviceProfile::current().idiom == host::DeviceIdiom::Tablet) {
  setModalPresentationStyle(host::ModalPresentationStyle::OverFullScreen);  // the app stays visible under it
}

void GDPRPromptViewController::loadView() {
  FrameworkLayout::Dialog d = FrameworkLayout::dialog(host::Size{300, 250}, "consentCard");
  auto self = shared_from_this();
  upgradeLabel = FrameworkLayout::label(host::Rect(16, 14, 268, 30), "Your privacy", 22, FrameworkLayout::accentColor());
  upgradeLabel->setAccessibilityIdentifier("upgradeLabel");
  d.card->addSubview(upgradeLabel);
  d.card->addSubview(FrameworkLayout::label(host::Rect(16, 50, 268, 80),
                                            "We use data to keep the game running well. Please read our privacy "
                                            "policy and terms, then tap I agree.",
                                            14, host::Color::rgb255(60, 60, 60), host::TextAlignment::Center, 0));
  auto accept = FrameworkLayout::button(host::Rect(50, 140, 200, 44), "I agree", FrameworkLayout::accentColor(),
                                        host::Color::white(), "acceptButton");
  FrameworkLayout::connect(*accept, self, "acceptButtonPressed");
  auto privacy = FrameworkLayout::button(host::Rect(16, 196, 128, 36), "Privacy", FrameworkLayout::keyColor(),
                                         host::Color::white(), "privacyButton");
  FrameworkLayout::connect(*privacy, self, "privacyButtonPressed");
  auto terms = FrameworkLayout::button(host::Rect(156, 196, 128, 36), "Terms", FrameworkLayout::keyColor(),
                                       host::Color::white(), "termsButton");
  FrameworkLayout::connect(*terms, self, "termsButtonPressed");
  for (auto& b : {accept, privacy, terms}) d.card->addSubview(b);
  setView(d.screen);
}

void GDPRPromptViewController::viewDidLoad() {
  host::Window* window = host::Window::keyWindow();
  auto root = window ? window->rootViewController() : nullptr;
  DimOverlay::install(DimOverlay::consentSlot(), view()->frame(), root ? root->view().get() : nullptr);
  if (isIpad) view()->setTransform(host::Transform::scale(1.3f, 1.3f));
}

void GDPRPromptViewController::viewWillAppear(bool) { DimOverlay::fadeIn(DimOverlay::consentSlot(), 0.2, 0.45f); }

void GDPRPromptViewController::viewWillDisappear(bool) { DimOverlay::fadeOut(DimOverlay::consentSlot()); }

void GDPRPromptViewController::acceptButtonPressed() {
  host::consolePrint("GDPRacceptButtonPressed");
  logEvent("acceptButtonPressed");
  host::UserDefaults& defaults = host::UserDefaults::standard();
  defaults.setBool(kAcceptedKey, true);
  defaults.synchronize();
  dismiss(true, [] { host::NotificationCenter::defaultCenter().post(GDPRAcceptedNotification()); });
}

void GDPRPromptViewController::privacyButtonPressed() {
  logEvent("GDPRprivacyButtonPressed");
  host::consolePrint("GDPRPromptViewController - privacyButtonPressed");
  ParentalGateViewController::showOver(std::static_pointer_cast<host::ViewController>(shared_from_this()),
                                       [] { TuckboxManager::privacyButtonPressed(); });
}

void GDPRPromptViewController::termsButtonPressed() {
  logEvent("GDPRtermsButtonPressed");
  host::consolePrint("GDPRPromptViewController - termsButtonPressed");
  ParentalGateViewController::showOver(std::static_pointer_cast<host::ViewController>(shared_from_this()),
                                       [] { TuckboxManager::termsButtonPressed(); });
}

namespace {

using host::Arguments;
using host::Value;
using Prompt = GDPRPromptViewController;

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

host::ClassRegistrar promptClass("GDPRPromptViewController", build);

}  // namespace
