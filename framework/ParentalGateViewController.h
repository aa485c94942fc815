// The parental gate: a modal screen that asks for a year of birth on a digit keypad with four
// digit fields and lets a grown-up (14 or older this calendar year) through. An accepted year
// closes the screen after 0.3 s. A gate shown for the app posts "ParentalGatePassed" with itself
// as the object as the closing starts, and "ParentalGateCancelled" (same object) when it closes
// without a pass, so the asker can tell its own gate's outcome from any other post. A gate that a
// framework screen asked for (showOver) runs that screen's pass action once it has closed instead
// and posts neither, so each pass reaches only its own asker. Closing the gate (its X) inside the
// 0.3 s after an accepted year cancels the pass. A rejected year shakes the screen and clears the
// fields. The class also carries the consent actions of a consent variant, which the layout does
// not show. Main thread.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/foundation/RunLoop.h"
#include "host/ui/ViewController.h"

namespace host {
class Label;
class View;
}  // namespace host

class ParentalGateViewController : public host::ViewController {
 public:
  ParentalGateViewController();
  ~ParentalGateViewController() override;
  std::string runtimeClassName() const override { return "ParentalGateViewController"; }

  // Members, in order. The labels are connected by the layout.
  std::shared_ptr<host::Label> upgradeLabel;
  std::shared_ptr<host::Label> numberOne;
  std::shared_ptr<host::Label> numberTwo;
  std::shared_ptr<host::Label> numberThree;
  std::shared_ptr<host::Label> numberFour;
  // The view the dim overlay goes on (not retained); the root controller's view when empty.
  std::weak_ptr<host::View> darkLayerTargetController;
  bool isIpad = false;

  void loadView() override;  // the "ParentalGate" layout
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Enters the digit of a key's tag (0-9), or deletes the last one (tag -99); the fourth digit
  // checks the year. Ignored once a year has been accepted.
  void numberPressed(int tag);
  void dismissButtonPressed();
  void acceptButtonPressed();
  // The gate opens no pages itself: these log the press and open nothing.
  void privacyButtonPressed();
  void termsButtonPressed();

  // What the asking screen does once this gate has been passed and has closed; dropped when the
  // gate closes without a pass. A gate given one is a framework screen's and never posts the
  // app's notifications.
  void setPassAction(std::function<void()> action);

  // Presents a gate from the "ParentalGate" layout over parent, dimming parent's view and leaving
  // it visible; passAction runs once after a pass, when the gate has closed. Null (and a log
  // line) when the gate cannot be presented.
  static std::shared_ptr<ParentalGateViewController> showOver(
      const std::shared_ptr<host::ViewController>& parent, std::function<void()> passAction);

  // The Gregorian year of the host clock's now, in local time.
  static int currentYear();

  static constexpr int kDeleteTag = -99;
  static constexpr int kMinimumAge = 14;
  static constexpr int kEarliestYear = 1914;  // this year and earlier are refused
  static constexpr double kPassDelay = 0.3;
  static constexpr double kClearDelay = 0.08;
  static constexpr float kShakeDistance = 6;

 private:
  std::array<host::Label*, 4> fields() const;
  void checkYear();
  void reject();
  void closeAfterPass();
  void closedWithoutPass();
  void cancelTimers();

  bool accepted_ = false;
  bool askedByScreen_ = false;
  // The asker has heard how this showing ended (a pass or a closing without one).
  bool outcomeReported_ = false;
  std::function<void()> passAction_;
  std::optional<host::RunLoop::TimerId> passTimer_;
  std::optional<host::RunLoop::TimerId> clearTimer_;
  // The shared overlay slot's owner before this gate loaded, given back when this gate has gone.
  std::weak_ptr<host::View> previousOverlay_;
  std::weak_ptr<host::View> ownOverlay_;
};
