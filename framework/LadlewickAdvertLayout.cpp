// The companion-app advert's layout.
#include "framework/LadlewickAdvertLayout.h"

#include "framework/FrameworkLayout.h"
#include "framework/FrameworkStoryboards.h"
#include "framework/LadlewickAdvertViewController.h"
#include "host/ui/Button.h"

namespace {

// The scene is registered while the library is loaded. Its factory makes an advert presented over
// full screen, so the app stays visible beneath it.
FrameworkScene advertScene(FrameworkStoryboards::kLadlewick, FrameworkStoryboards::kLadlewickScene, [] {
  auto advert = std::make_shared<LadlewickAdvertViewController>();
  advert->setModalPresentationStyle(host::ModalPresentationStyle::OverFullScreen);
  return advert;
});

}  // namespace

std::shared_ptr<host::View> LadlewickAdvertLayout::build(LadlewickAdvertViewController& advert) {
  // This builds a 300 x 280 card centred on the screen.
  FrameworkLayout::Dialog d = FrameworkLayout::dialog(host::Size{300, 280}, "ladlewickCard");
  // The advert must already be owned by a shared_ptr. The buttons keep only a weak reference to
  // it.
  auto self = advert.shared_from_this();
  // A purple band covers the top 70 points of the card, and the title sits inside it.
  auto banner = std::make_shared<host::View>(host::Rect(0, 0, 300, 70));
  banner->setBackgroundColor(host::Color::rgb255(120, 70, 180));
  d.card->addSubview(banner);
  // Both labels start empty; viewDidLoad fills them from the remote config.
  advert.titleLabel = FrameworkLayout::label(host::Rect(16, 18, 268, 36), "", 21, host::Color::white());
  advert.titleLabel->setAccessibilityIdentifier("titleLabel");
  banner->addSubview(advert.titleLabel);
  // The subtitle spans y 82 to 182, below the band. Its line count is passed as 0 rather than the
  // default 1.
  advert.subTitleLabel = FrameworkLayout::label(
      host::Rect(16, 82, 268, 100), "", 15, host::Color::rgb255(60, 60, 60), host::TextAlignment::Center, 0);
  advert.subTitleLabel->setAccessibilityIdentifier("subTitleLabel");
  d.card->addSubview(advert.subTitleLabel);
  // The try button spans y 192 to 240 and the dismiss button 246 to 274, inside the 280-point
  // card.
  auto tryButton = FrameworkLayout::button(host::Rect(50, 192, 200, 48), "Try it",
                                           FrameworkLayout::accentColor(), host::Color::white(), "tryButton");
  FrameworkLayout::connect(*tryButton, self, "tryButtonPressed");
  d.card->addSubview(tryButton);
  auto dismiss =
      FrameworkLayout::button(host::Rect(110, 246, 80, 28), "Not now", FrameworkLayout::cardColor(),
                              host::Color::rgb255(110, 110, 110), "dismissButton");
  FrameworkLayout::connect(*dismiss, self, "dismissButtonPressed");
  d.card->addSubview(dismiss);
  // The full-screen view becomes the advert's view; the card lives inside it.
  return d.screen;
}
