// The alert stand-in: its card, buttons and dismissal.
#include "host/ui/AlertView.h"

#include <algorithm>

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/runtime/Runtime.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"
#include "host/ui/Window.h"

namespace host {

namespace {

// The list holds weak references, so it never keeps an alert alive; the window it is added to
// does.
std::vector<std::weak_ptr<AlertView>>& shown() {
  static std::vector<std::weak_ptr<AlertView>> list;
  return list;
}

constexpr float kCardWidth = 270;
constexpr float kButtonHeight = 44;

}  // namespace

AlertView::AlertView(std::string title, std::string message, const std::shared_ptr<Object>& delegate,
                     std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(delegate) {
  // An empty cancel title means no cancel button, and the other buttons then start at index 0.
  hasCancel_ = !cancelButtonTitle.empty();
  if (hasCancel_) buttonTitles_.push_back(std::move(cancelButtonTitle));
  for (auto& t : otherButtonTitles) buttonTitles_.push_back(std::move(t));
  setBackgroundColor(Color{0, 0, 0, 0.4f});
}

std::string AlertView::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < numberOfButtons() ? buttonTitles_[std::size_t(index)] : std::string();
}

void AlertView::build(Rect screen) {
  // Removal changes subviews(), so the loop walks a copy. This lets build run again on every show
  // without stacking old cards.
  for (auto& sub : std::vector<std::shared_ptr<View>>(subviews())) sub->removeFromSuperview();
  setFrame(screen);
  auto titleLabel = std::make_shared<Label>(Rect(16, 18, kCardWidth - 32, 24));
  titleLabel->setFont(FontDescriptor::named("Helvetica-Bold", 17));
  titleLabel->setTextAlignment(TextAlignment::Center);
  titleLabel->setText(title_);
  titleLabel->setAccessibilityIdentifier("alertTitle");
  auto messageLabel = std::make_shared<Label>(Rect(16, 46, kCardWidth - 32, 1));
  messageLabel->setFont(FontDescriptor::named("Helvetica", 13));
  messageLabel->setTextAlignment(TextAlignment::Center);
  messageLabel->setNumberOfLines(0);
  messageLabel->setText(message_);
  messageLabel->setAccessibilityIdentifier("alertMessage");
  // The message label is fitted to the card's inner width, with its height capped at 1000.
  Size fitted = messageLabel->sizeThatFits(Size{kCardWidth - 32, 1000});
  messageLabel->setFrame(Rect(16, 46, kCardWidth - 32, fitted.height));

  // Two buttons side by side, otherwise one under another.
  float top = 46 + fitted.height + 16;
  // Exactly two buttons sit side by side; any other count stacks them. For example, a fitted
  // message height of 36 gives a top of 98, and three buttons make the card 98 + 132 = 230 high.
  bool sideBySide = buttonTitles_.size() == 2;
  float height = top + (sideBySide ? kButtonHeight : kButtonHeight * float(buttonTitles_.size()));
  auto card = std::make_shared<View>(
      Rect(screen.midX() - kCardWidth / 2, screen.midY() - height / 2, kCardWidth, height));
  card->setBackgroundColor(Color::rgb255(248, 248, 248));
  card->setAccessibilityIdentifier("alertCard");
  card->addSubview(titleLabel);
  card->addSubview(messageLabel);
  // Button actions capture a weak reference, so the alert → card → button → action chain does not
  // form an ownership cycle.
  std::weak_ptr<Object> weakSelf = weak_from_this();
  for (std::size_t i = 0; i < buttonTitles_.size(); ++i) {
    Rect frame = sideBySide ? Rect(i * kCardWidth / 2, top, kCardWidth / 2, kButtonHeight)
                            : Rect(0, top + i * kButtonHeight, kCardWidth, kButtonHeight);
    auto button = std::make_shared<Button>(frame);
    button->setTitle(buttonTitles_[i]);
    button->setTitleColor(Color::rgb255(0, 122, 255));
    button->titleLabel()->setFont(
        FontDescriptor::named(i == 0 && hasCancel_ ? "Helvetica" : "Helvetica-Bold", 17));
    button->setAccessibilityIdentifier("alertButton" + std::to_string(i));
    int index = int(i);
    button->addAction(kControlEventTouchUpInside, [weakSelf, index](Control&) {
      if (auto self = std::static_pointer_cast<AlertView>(weakSelf.lock()))
        self->dismissWithClickedButtonIndex(index);
    });
    card->addSubview(button);
  }
  addSubview(card);
}

bool AlertView::show() {
  Window* window = Window::keyWindow();
  if (!window) {
    logWrite("AlertView: no key window to show \"" + printable(title_) + "\" in\n");
    return false;
  }
  // The card is rebuilt on every show, centred in the key window's current bounds.
  build(window->bounds());
  window->addSubview(sharedFromThis());
  auto& list = shown();
  // Expired entries are pruned before the new alert is appended, so the list stays oldest first.
  list.erase(
      std::remove_if(list.begin(), list.end(), [](const std::weak_ptr<AlertView>& w) { return w.expired(); }),
      list.end());
  list.push_back(std::static_pointer_cast<AlertView>(shared_from_this()));
  return true;
}

void AlertView::dismissWithClickedButtonIndex(int index) {
  // An alert that is not in a window is left alone, and the delegate gets no message.
  if (!isVisible()) return;
  // The strong reference keeps the alert alive after the window lets go of it, so it can still be
  // passed to the delegate.
  auto keep = std::static_pointer_cast<AlertView>(shared_from_this());
  removeFromSuperview();
  auto& list = shown();
  // This step drops this alert and any expired entries in one pass.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const std::weak_ptr<AlertView>& w) {
                              auto a = w.lock();
                              return !a || a.get() == this;
                            }),
             list.end());
  // The delegate is held weakly; once it is gone, the dismissal sends nothing.
  if (auto delegate = delegate_.lock())
    sendMessage(Value(delegate), "alertView:didDismissWithButtonIndex:", {Value(keep), Value(index)});
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() {
  std::vector<std::shared_ptr<AlertView>> out;
  for (auto& w : shown())
    if (auto a = w.lock(); a && a->isVisible()) out.push_back(a);
  return out;
}

}  // namespace host
