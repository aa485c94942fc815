// The bundle page's layout: a header and a scrolling column of bundle cards.
#include "framework/BundleStoreLayout.h"

#include "framework/BundleStoreViewController.h"
#include "framework/FrameworkLayout.h"
#include "framework/FrameworkStoryboards.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"

namespace {

// The identifier becomes the button's identifier, which cardPressed later uses to build the card's
// web page.
struct Card {
  const char* identifier;
  const char* title;
  host::Color ground;
};

// Cards are added in this order, and stackCards stacks subviews in that same order.
const Card kCards[] = {
    {"bundle_card_trovella", "The Everything Bundle", host::Color::rgb255(240, 150, 40)},
    {"bundle_card_shaving", "The Shaving Bundle", host::Color::rgb255(60, 150, 210)},
    {"bundle_card_quennock", "The Quennock Bundle", host::Color::rgb255(150, 90, 200)},
};

// This registers the bundle page's scene, with a factory that makes a new controller each time.
FrameworkScene bundleScene(FrameworkStoryboards::kBundleStore, FrameworkStoryboards::kBundleStoreScene,
                           [] { return std::make_shared<BundleStoreViewController>(); });

}  // namespace

// The page must already be held by a shared_ptr for shared_from_this to work. The layout also
// fills in the page's scrollView and contentView outlets.
std::shared_ptr<host::View> BundleStoreLayout::build(BundleStoreViewController& page) {
  host::Rect screenRect = FrameworkLayout::screenBounds();
  float width = screenRect.size.width;
  auto screen = std::make_shared<host::View>(screenRect);
  screen->setBackgroundColor(host::Color::rgb255(250, 246, 236));
  auto self = page.shared_from_this();

  auto header = std::make_shared<host::View>(host::Rect(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(FrameworkLayout::accentColor());
  header->addSubview(
      FrameworkLayout::label(host::Rect(70, 18, width - 140, 34), "App Bundles", 22, host::Color::white()));
  auto close = FrameworkLayout::button(host::Rect(10, 14, 50, 36), "Close", host::Color::rgb255(30, 100, 60),
                                       host::Color::white(), "closeButton");
  FrameworkLayout::connect(*close, self, "closeButtonPressed");
  header->addSubview(close);

  // The scroll view fills the screen below the header. The content view starts out as tall as the
  // scroll view until stackCards resizes it.
  page.scrollView = std::make_shared<host::ScrollView>(
      host::Rect(0, kHeaderHeight, width, screenRect.size.height - kHeaderHeight));
  page.scrollView->setAccessibilityIdentifier("bundleScrollView");
  page.contentView =
      std::make_shared<host::View>(host::Rect(0, 0, width, page.scrollView->bounds().size.height));
  page.contentView->setAccessibilityIdentifier("bundleContentView");
  for (const Card& c : kCards) {
    // The height of 1 is only temporary; stackCards, called at the end, sets the real frames.
    auto card = FrameworkLayout::button(host::Rect(kCardMargin, 0, width - 2 * kCardMargin, 1), c.title,
                                        c.ground, host::Color::white(), c.identifier);
    card->titleLabel()->setFont(host::FontDescriptor::named("Helvetica-Bold", 20));
    FrameworkLayout::connect(*card, self, "cardPressed:");
    page.contentView->addSubview(card);
  }
  page.scrollView->addSubview(page.contentView);
  screen->addSubview(page.scrollView);
  screen->addSubview(header);
  stackCards(page);
  return screen;
}

// This does nothing until both outlets are set. Cards are 60% as tall as they are wide. With width
// 320, each card is 288x172.8; two visible cards give a content height of 16 + 2 × 188.8 = 393.6.
// Hidden cards are skipped, so they leave no gaps.
void BundleStoreLayout::stackCards(BundleStoreViewController& page) {
  if (!page.contentView || !page.scrollView) return;
  float width = page.scrollView->bounds().size.width;
  float cardWidth = width - 2 * kCardMargin;
  float cardHeight = cardWidth * 0.6f;
  float y = kCardMargin;
  for (const auto& card : page.contentView->subviews()) {
    if (card->isHidden()) continue;
    card->setFrame(host::Rect(kCardMargin, y, cardWidth, cardHeight));
    y += cardHeight + kCardMargin;
  }
  page.contentView->setFrame(host::Rect(0, 0, width, y));
  page.scrollView->setContentSize(host::Size{width, y});
}
