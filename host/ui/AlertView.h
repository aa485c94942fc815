// The alert stand-in: a title, a message and buttons (the cancel button at index 0 when there is
// one, the other buttons after it), shown as a card in the middle of the key window over a dimmed
// cover that takes every touch. Pressing a button takes the alert away and then sends the
// delegate "alertView:didDismissWithButtonIndex:" (the alert, the index) through the message
// runtime. Buttons carry the identifiers "alertButton0", "alertButton1", ... Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/ui/View.h"

namespace host {

class AlertView : public View {
 public:
  // delegate: not retained; may be null.
  AlertView(std::string title, std::string message, const std::shared_ptr<Object>& delegate,
            std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles);
  std::string runtimeClassName() const override { return "AlertView"; }

  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  int numberOfButtons() const { return int(buttonTitles_.size()); }
  // "" for an index out of range.
  std::string buttonTitleAtIndex(int index) const;
  // -1 when the alert has no cancel button.
  int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }

  // Puts the alert over the key window; false (and a log line) without one.
  bool show();
  bool isVisible() const { return window() != nullptr; }
  // Takes the alert away and tells the delegate which button did it (also for an index that no
  // button has). Nothing when the alert is not shown.
  void dismissWithClickedButtonIndex(int index);

  // The alerts showing now, oldest first (tests).
  static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

 private:
  void build(Rect screen);

  std::string title_;
  std::string message_;
  std::weak_ptr<Object> delegate_;
  std::vector<std::string> buttonTitles_;
  bool hasCancel_ = false;
};

}  // namespace host
