// Layout building blocks.
#include "framework/FrameworkLayout.h"

#include "host/runtime/Runtime.h"
#include "host/ui/Button.h"
#include "host/ui/Window.h"

namespace FrameworkLayout {

host::Rect screenBounds() {
  host::Window* key = host::Window::keyWindow();
  // Layout without a key window still gets a 320 x 480 frame to centre on.
  return key ? key->bounds() : host::Rect(0, 0, 320, 480);
}

std::shared_ptr<host::Label> label(const host::Rect& frame, const std::string& text, float size,
                                   const host::Color& color, host::TextAlignment alignment, int lines) {
  auto l = std::make_shared<host::Label>(frame);
  l->setText(text);
  // Every label uses Helvetica-Bold at the given size.
  l->setFont(host::FontDescriptor::named("Helvetica-Bold", size));
  l->setTextColor(color);
  l->setTextAlignment(alignment);
  l->setNumberOfLines(lines);
  return l;
}

std::shared_ptr<host::Button> button(const host::Rect& frame, const std::string& title,
                                     const host::Color& ground, const host::Color& titleColor,
                                     const std::string& identifier) {
  auto b = std::make_shared<host::Button>(frame);
  b->setBackgroundColor(ground);
  b->setTitle(title);
  b->setTitleColor(titleColor);
  // The title font is 45% of the button's height; for example, a 44-point button gets a 19.8-point
  // title.
  b->titleLabel()->setFont(host::FontDescriptor::named("Helvetica-Bold", frame.size.height * 0.45f));
  b->setAccessibilityIdentifier(identifier);
  return b;
}

void connect(host::Button& button, const std::shared_ptr<host::Object>& target, const std::string& selector) {
  // Only a weak pointer is captured, so the button does not keep its target alive. Touches after
  // the target is gone do nothing.
  std::weak_ptr<host::Object> weak = target;
  // "acceptButtonPressed" is sent with no arguments, while a selector such as "tap:" gets the
  // button.
  bool takesSender = !selector.empty() && selector.back() == ':';
  button.addAction(host::kControlEventTouchUpInside, [weak, selector, takesSender](host::Control& sender) {
    auto receiver = weak.lock();
    if (!receiver) return;
    host::Arguments args;
    if (takesSender) args.emplace_back(sender.sharedFromThis());
    // Dispatch goes by name through the runtime, so the target's runtime class must have a method
    // registered under exactly this selector.
    host::sendMessage(host::Value(receiver), selector, args);
  });
}

Dialog dialog(host::Size cardSize, const std::string& cardIdentifier) {
  host::Rect screen = screenBounds();
  Dialog d;
  d.screen = std::make_shared<host::View>(screen);
  // The card is centred on the screen. A 300 x 250 card on a 320 x 480 screen gets its origin at
  // (10, 115).
  d.card = std::make_shared<host::View>(host::Rect(screen.midX() - cardSize.width / 2,
                                                   screen.midY() - cardSize.height / 2, cardSize.width,
                                                   cardSize.height));
  d.card->setBackgroundColor(cardColor());
  d.card->setAccessibilityIdentifier(cardIdentifier);
  d.screen->addSubview(d.card);
  return d;
}

void addAcceptAndPageButtons(host::View& card, float y, const std::string& acceptTitle,
                             const std::shared_ptr<host::Object>& target) {
  // Geometry for a 300-point card: accept is 200 wide at x 50, so it is centred. Privacy (16 to
  // 144) and terms (156 to 284) sit 56 points lower with a 12-point gap and 16-point margins.
  auto accept =
      button(host::Rect(50, y, 200, 44), acceptTitle, accentColor(), host::Color::white(), "acceptButton");
  connect(*accept, target, "acceptButtonPressed");
  auto privacy =
      button(host::Rect(16, y + 56, 128, 36), "Privacy", keyColor(), host::Color::white(), "privacyButton");
  connect(*privacy, target, "privacyButtonPressed");
  auto terms =
      button(host::Rect(156, y + 56, 128, 36), "Terms", keyColor(), host::Color::white(), "termsButton");
  connect(*terms, target, "termsButtonPressed");
  for (auto& b : {accept, privacy, terms}) card.addSubview(b);
}

// Colours are given as 0 to 255 channel values.
host::Color cardColor() { return host::Color::rgb255(255, 250, 240); }
host::Color accentColor() { return host::Color::rgb255(46, 139, 87); }
host::Color keyColor() { return host::Color::rgb255(70, 110, 200); }

}  // namespace FrameworkLayout
