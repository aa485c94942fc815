// The parental gate's layout: a card with a title, four digit fields and a keypad.
#include "framework/ParentalGateLayout.h"

#include <string>

#include "framework/FrameworkLayout.h"
#include "framework/FrameworkStoryboards.h"
#include "framework/NonResizingView.h"
#include "framework/ParentalGateViewController.h"
#include "host/ui/Button.h"

namespace {

// The card is centred on the screen bounds: on a 375 by 812 screen its origin is (37.5, 196), from
// 187.5 - 150 and 406 - 210.
constexpr float kCardWidth = 300, kCardHeight = 420;

// Each field starts with empty text. The keypad code treats empty text as a free slot and fills
// the fields in order, so the fields must start blank.
std::shared_ptr<host::Label> digitField(float x, float y, const char* identifier) {
  auto field = FrameworkLayout::label(host::Rect(x, y, 50, 50), "", 30, host::Color::black());
  field->setBackgroundColor(host::Color::white());
  field->setAccessibilityIdentifier(identifier);
  return field;
}

// Registers the factory for this storyboard and scene name. Each gate it makes is presented over
// full screen, the same style that showOver sets again.
FrameworkScene gateScene(FrameworkStoryboards::kParentalGate, FrameworkStoryboards::kParentalGateScene, [] {
  auto gate = std::make_shared<ParentalGateViewController>();
  gate->setModalPresentationStyle(host::ModalPresentationStyle::OverFullScreen);
  return gate;
});

}  // namespace

// The outlets are written straight into gate's public fields here, so this must run (from
// loadView) before any key press reads them.
std::shared_ptr<host::View> ParentalGateLayout::build(ParentalGateViewController& gate) {
  host::Rect screenRect = FrameworkLayout::screenBounds();
  auto screen = std::make_shared<NonResizingView>(screenRect);
  auto card = std::make_shared<host::View>(host::Rect(
      screenRect.midX() - kCardWidth / 2, screenRect.midY() - kCardHeight / 2, kCardWidth, kCardHeight));
  card->setBackgroundColor(FrameworkLayout::cardColor());
  card->setAccessibilityIdentifier("gateCard");
  screen->addSubview(card);
  // shared_from_this needs gate to be owned by a shared_ptr already, as the scene factory's
  // make_shared gives. The result is the target passed to every connect call below.
  auto self = gate.shared_from_this();

  gate.upgradeLabel = FrameworkLayout::label(host::Rect(16, 12, 232, 32), "Parents only", 22,
                                             FrameworkLayout::accentColor(), host::TextAlignment::Left);
  gate.upgradeLabel->setAccessibilityIdentifier("upgradeLabel");
  card->addSubview(gate.upgradeLabel);
  card->addSubview(FrameworkLayout::label(host::Rect(16, 48, 268, 22), "Enter your year of birth", 15,
                                          host::Color::rgb255(60, 60, 60), host::TextAlignment::Left));

  // At x 256 and 36 wide, the button ends at 292, inside the 300-wide card.
  auto dismiss = FrameworkLayout::button(host::Rect(256, 8, 36, 36), "X", host::Color::rgb255(200, 70, 60),
                                         host::Color::white(), "dismissButton");
  FrameworkLayout::connect(*dismiss, self, "dismissButtonPressed");
  card->addSubview(dismiss);

  // The fields sit at x 32, 94, 156 and 218: 50 wide with 12-point gaps. The last ends at 268,
  // leaving 32 on each side of the 300-wide card.
  gate.numberOne = digitField(32, 82, "numberOne");
  gate.numberTwo = digitField(94, 82, "numberTwo");
  gate.numberThree = digitField(156, 82, "numberThree");
  gate.numberFour = digitField(218, 82, "numberFour");
  for (auto& field : {gate.numberOne, gate.numberTwo, gate.numberThree, gate.numberFour})
    card->addSubview(field);

  // Keys 1-9 in three rows, then delete and 0.
  auto addKey = [&](int column, int row, int tag, const std::string& title, const std::string& identifier) {
    // Column c sits at x 20 + 90c and row r at y 150 + 66r. Digit 5 goes to column 1, row 1, at
    // (110, 216). The bottom row at y 348 ends at 404, inside the 420-high card.
    auto key = FrameworkLayout::button(host::Rect(20 + column * 90.0f, 150 + row * 66.0f, 80, 56), title,
                                       FrameworkLayout::keyColor(), host::Color::white(), identifier);
    // numberPressed: reads this tag from the sender, so the tag alone decides the digit entered,
    // or a delete for kDeleteTag.
    key->setTag(tag);
    FrameworkLayout::connect(*key, self, "numberPressed:");
    card->addSubview(key);
  };
  for (int digit = 1; digit <= 9; ++digit)
    addKey((digit - 1) % 3, (digit - 1) / 3, digit, std::to_string(digit), "key" + std::to_string(digit));
  // The bottom row uses columns 0 and 1 only; column 2 stays empty.
  addKey(0, 3, ParentalGateViewController::kDeleteTag, "Del", "keyDelete");
  addKey(1, 3, 0, "0", "key0");
  return screen;
}
