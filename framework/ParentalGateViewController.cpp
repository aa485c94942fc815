// The parental gate's keypad, year check, shake, closing and overlay.
#include "framework/ParentalGateViewController.h"

#include <cstdlib>
#include <ctime>

#include "framework/DimOverlay.h"
#include "framework/FrameworkNotifications.h"
#include "framework/FrameworkStoryboards.h"
#include "framework/ParentalGateLayout.h"
#include "framework/ScreenActions.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Clock.h"
#include "host/foundation/Console.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/UserDefaults.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/ui/Label.h"
#include "host/ui/View.h"

// The idiom is read once. A tablet gate is later scaled by 1.3 in viewDidLoad.
ParentalGateViewController::ParentalGateViewController()
    : isIpad(host::DeviceProfile::current().idiom == host::DeviceIdiom::Tablet) {}

// Cancels any timer still scheduled on the main run loop when the gate is destroyed. The timers'
// callbacks hold only weak pointers as well.
ParentalGateViewController::~ParentalGateViewController() { cancelTimers(); }

void ParentalGateViewController::cancelTimers() {
  // Either optional may be empty. Only set ids are cancelled, and both are cleared afterwards.
  if (passTimer_) host::RunLoop::main().cancelTimer(*passTimer_);
  if (clearTimer_) host::RunLoop::main().cancelTimer(*clearTimer_);
  passTimer_.reset();
  clearTimer_.reset();
}

void ParentalGateViewController::loadView() { setView(ParentalGateLayout::build(*this)); }

void ParentalGateViewController::viewDidLoad() {
  // The slot names the overlay of whichever gate or advert loaded last. Keeping the previous owner
  // lets viewDidDisappear hand the slot back. The overlay goes on the view showOver gave, else the
  // root view.
  DimOverlay::Slot& slot = DimOverlay::gateAndAdvertSlot();
  previousOverlay_ = slot;
  auto target = darkLayerTargetController.lock();
  ownOverlay_ = DimOverlay::install(slot, view()->frame(), target ? target.get() : DimOverlay::rootView());
  // The overlay has already been sized from the unscaled frame.
  if (isIpad) view()->setTransform(host::Transform::scale(1.3f, 1.3f));
}

void ParentalGateViewController::viewWillAppear(bool) {
  // Fades whichever overlay the slot names now, which after viewDidLoad is this gate's own.
  DimOverlay::fadeIn(DimOverlay::gateAndAdvertSlot(), 0.2, 0.45f);
}

void ParentalGateViewController::viewWillDisappear(bool) {
  // The slot still names this gate's overlay here; it is handed back only in viewDidDisappear.
  DimOverlay::fadeOut(DimOverlay::gateAndAdvertSlot());
}

void ParentalGateViewController::viewDidDisappear(bool) {
  // Closed by anything but its own keys (the consent button, its presenter going away): the asker
  // still hears that no pass came.
  closedWithoutPass();
  // A gate shown over the companion advert took the shared slot from it; once the gate has gone
  // the slot names the advert's overlay again, so the advert's own fade-out clears its dimming.
  DimOverlay::Slot& slot = DimOverlay::gateAndAdvertSlot();
  auto previous = previousOverlay_.lock();
  // A hidden earlier overlay, or a slot since taken by another screen, leaves the slot untouched.
  if (previous && !previous->isHidden() && slot == ownOverlay_.lock()) slot = previous;
}

// Raw pointers into the outlets. Any may be null before the layout has run, so every caller skips
// nulls.
std::array<host::Label*, 4> ParentalGateViewController::fields() const {
  return {numberOne.get(), numberTwo.get(), numberThree.get(), numberFour.get()};
}

void ParentalGateViewController::numberPressed(int tag) {
  ScreenActions::logEvent("numberPressed");
  host::consolePrint("numberPressed - " + std::to_string(tag), host::LogLevel::Debug);
  // After an accepted year the screen is closing: one pass, one notification.
  if (accepted_) return;
  auto f = fields();
  // Delete scans from the fourth field back and empties the last filled one. With "1", "9", "", ""
  // it empties the second. With nothing filled it does nothing.
  if (tag == kDeleteTag) {
    for (auto it = f.rbegin(); it != f.rend(); ++it) {
      if (*it && !(*it)->text().empty()) {
        (*it)->setText("");
        return;
      }
    }
    return;
  }
  // A digit goes into the first empty field, and filling the fourth runs the check. With all four
  // full the press is dropped.
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (!f[i] || !f[i]->text().empty()) continue;
    f[i]->setText(std::to_string(tag));
    if (i == f.size() - 1) checkYear();
    return;
  }
}

int ParentalGateViewController::currentYear() {
  // Whole seconds since the epoch for localtime_r. tm_year counts years from 1900, hence the
  // addition.
  std::time_t now = static_cast<std::time_t>(host::Clock::current().nowMicroseconds() / 1000000);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

void ParentalGateViewController::checkYear() {
  std::string joined;
  for (host::Label* field : fields()) joined += field ? field->text() : std::string();
  char* end = nullptr;
  // strtol must use up the whole string, so four single digits such as "2010" give 2010. A year of
  // 1914 or earlier is refused; 1915 passes this step.
  long year = std::strtol(joined.c_str(), &end, 10);
  if (joined.empty() || *end != '\0' || year <= kEarliestYear) {
    reject();
    return;
  }
  host::consolePrint("Birthday is  " + std::to_string(year), host::LogLevel::Debug);
  // Age counts calendar years only. In year Y a year of birth Y-14 gives 14 and passes, while Y-13
  // gives 13 and is rejected. A future year gives a negative age and is rejected.
  long age = currentYear() - year;
  if (age < kMinimumAge) {
    reject();
    return;
  }
  host::consolePrint("user is old enough", host::LogLevel::Debug);
  // accepted_ stays set for this gate's life, so every later key is ignored, even after the X
  // withdraws the pass.
  accepted_ = true;
  std::weak_ptr<host::Object> weak = weak_from_this();
  // The close waits kPassDelay, and the X can withdraw it during that time. The weak capture lets
  // the callback do nothing once the gate is gone.
  passTimer_ = host::RunLoop::main().addTimer(kPassDelay, false, [weak] {
    if (auto self = std::static_pointer_cast<ParentalGateViewController>(weak.lock())) {
      self->passTimer_.reset();
      self->closeAfterPass();
    }
  });
}

void ParentalGateViewController::reject() {
  auto screen = view();
  // Input stays off until the clear timer runs, so no key lands between a rejection and the
  // clearing.
  screen->setUserInteractionEnabled(false);
  host::Point c = screen->center();
  host::BasicAnimation shake;
  shake.property = host::AnimatedProperty::Center;
  // The centre moves 6 points either side. The fields clear and input returns after kClearDelay
  // (0.08 s), before the three autoreversed 0.07 s legs finish.
  shake.from = host::animatedValue(host::Point{c.x - kShakeDistance, c.y});
  shake.to = host::animatedValue(host::Point{c.x + kShakeDistance, c.y});
  shake.duration = 0.07;
  shake.repeatCount = 3;
  shake.autoreverses = true;
  screen->addAnimation("position", shake);

  // A clear still pending from an earlier rejection is replaced, so at most one clear timer is
  // held.
  if (clearTimer_) host::RunLoop::main().cancelTimer(*clearTimer_);
  std::weak_ptr<host::Object> weak = weak_from_this();
  clearTimer_ = host::RunLoop::main().addTimer(kClearDelay, false, [weak] {
    auto self = std::static_pointer_cast<ParentalGateViewController>(weak.lock());
    if (!self) return;
    self->clearTimer_.reset();
    for (host::Label* field : self->fields())
      if (field) field->setText("");
    self->view()->setUserInteractionEnabled(true);
  });
}

void ParentalGateViewController::setPassAction(std::function<void()> action) {
  // An empty action leaves askedByScreen_ unchanged. A non-empty one marks the gate as a screen's
  // for good, so clearing the action later does not turn it into an app gate.
  if (action) askedByScreen_ = true;
  passAction_ = std::move(action);
}

void ParentalGateViewController::closeAfterPass() {
  host::consolePrint("dismissButtonPressed", host::LogLevel::Debug);
  // Set before dismissing, so the viewDidDisappear that follows posts no cancellation.
  outcomeReported_ = true;
  // Moved out and cleared, so the action can run at most once.
  std::function<void()> action = std::move(passAction_);
  passAction_ = nullptr;
  // For a screen's gate, the action runs in dismiss's completion, after the gate has closed.
  if (askedByScreen_) {
    // A framework screen asked: only it hears of this pass, so the app cannot take it for one
    // of its own gates.
    if (action)
      dismiss(true, [action] { action(); });
    else
      dismiss(true);
    return;
  }
  dismiss(true);
  // Posted just after the dismissal starts, not on its completion. The gate itself is the object,
  // so an asker can compare it with its own gate.
  host::NotificationCenter::defaultCenter().post(ParentalGatePassedNotification(), host::Value(weak_from_this().lock()));
}

void ParentalGateViewController::closedWithoutPass() {
  // The action is dropped so a later pass cannot run it. outcomeReported_ limits the cancellation
  // to one post per showing, whether the X or viewDidDisappear gets here first.
  passAction_ = nullptr;
  if (outcomeReported_) return;
  outcomeReported_ = true;
  if (!askedByScreen_)
    host::NotificationCenter::defaultCenter().post(ParentalGateCancelledNotification(),
                                                   host::Value(weak_from_this().lock()));
}

void ParentalGateViewController::dismissButtonPressed() {
  host::consolePrint("dismissButtonPressed", host::LogLevel::Debug);
  // An accepted year whose closing has not started yet is withdrawn with the gate.
  if (passTimer_) {
    host::RunLoop::main().cancelTimer(*passTimer_);
    passTimer_.reset();
  }
  // Reporting before dismissing leaves viewDidDisappear nothing more to post.
  closedWithoutPass();
  dismiss(true);
}

void ParentalGateViewController::acceptButtonPressed() {
  host::consolePrint("GDPRacceptButtonPressed", host::LogLevel::Debug);
  ScreenActions::logEvent("acceptButtonPressed");
  host::UserDefaults& defaults = host::UserDefaults::standard();
  // The consent is saved and flushed at once, but the accepted notification is posted only after
  // the gate has closed.
  defaults.setBool("kGDPRAccepted", true);
  defaults.synchronize();
  dismiss(true, [] { host::NotificationCenter::defaultCenter().post(GDPRAcceptedNotification()); });
}

void ParentalGateViewController::privacyButtonPressed() {
  ScreenActions::logEvent("GDPRprivacyButtonPressed");
  host::consolePrint("ParentalGateViewController - privacyButtonPressed", host::LogLevel::Debug);
}

void ParentalGateViewController::termsButtonPressed() {
  ScreenActions::logEvent("GDPRtermsButtonPressed");
  host::consolePrint("ParentalGateViewController - termsButtonPressed", host::LogLevel::Debug);
}

std::shared_ptr<ParentalGateViewController> ParentalGateViewController::showOver(
    const std::shared_ptr<host::ViewController>& parent, std::function<void()> passAction) {
  if (!parent) {
    host::consolePrint("ParentalGateViewController: no screen to show the parental gate over");
    return nullptr;
  }
  auto gate = std::dynamic_pointer_cast<ParentalGateViewController>(FrameworkStoryboards::instantiate(
      FrameworkStoryboards::kParentalGate, FrameworkStoryboards::kParentalGateScene));
  if (!gate) {
    host::consolePrint("ParentalGateViewController: the parental gate scene is missing");
    return nullptr;
  }
  // The dim overlay goes over parent's view rather than the root view.
  gate->darkLayerTargetController = parent->view();
  gate->setModalPresentationStyle(host::ModalPresentationStyle::OverFullScreen);
  gate->setPassAction(std::move(passAction));
  // If parent refuses the presentation, the gate is dropped, null is returned and the pass action
  // never runs.
  if (!parent->present(gate, true)) return nullptr;
  return gate;
}

namespace {

using host::Arguments;
using host::Value;
using Gate = ParentalGateViewController;

void build(host::RuntimeClass& cls) {
  cls.addMethod<Gate>("numberPressed:", [](Gate& self, const Arguments& args) {
    // The sender is the key that was pressed; its tag is the digit. A sender that is not a view is
    // logged and the press ignored.
    auto key = args[0].objectAs<host::View>();
    if (!key) {
      host::consolePrint("ParentalGateViewController: numberPressed: without a key");
      return Value();
    }
    self.numberPressed(key->tag());
    return Value();
  });
  ScreenActions::addActions<Gate>(cls, {{"dismissButtonPressed", &Gate::dismissButtonPressed},
                                        {"acceptButtonPressed", &Gate::acceptButtonPressed},
                                        {"privacyButtonPressed", &Gate::privacyButtonPressed},
                                        {"termsButtonPressed", &Gate::termsButtonPressed}});
  cls.addMethod<Gate>("isIpad", [](Gate& self, const Arguments&) { return Value(self.isIpad); });
}

// Registration happens during static initialisation, so selectors such as "numberPressed:" resolve
// by name before any layout connects to them.
host::ClassRegistrar gateClass("ParentalGateViewController", build);

}  // namespace
