// The floating widget's layouts: an icon over the countdown on a dark tile, and a clear button
// over the tile that presses the widget.
#include "framework/TuckboxWidgetLayout.h"

#include "framework/FrameworkLayout.h"
#include "framework/FrameworkStoryboards.h"
#include "framework/TuckboxManager.h"
#include "framework/TuckboxWidgetViewController.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Label.h"

namespace {

// This registers the main storyboard's phone widget scene, whose factory builds a controller with
// the phone sizes; the next line does the same for tablets.
FrameworkScene phoneScene(FrameworkStoryboards::kMain, FrameworkStoryboards::kWidgetScene,
                          [] { return std::make_shared<TuckboxWidgetViewController>(false); });
FrameworkScene tabletScene(FrameworkStoryboards::kMain, FrameworkStoryboards::kWidgetIpadScene,
                           [] { return std::make_shared<TuckboxWidgetViewController>(true); });

// These are per-device measures in points: the tile's width and height, the icon's side, the
// icon's top margin, the label's height and the font size.
struct Sizes {
  float width, height, icon, top, label, font;
};
constexpr Sizes kPhone{84, 104, 64, 8, 22, 13};
constexpr Sizes kTablet{110, 136, 84, 10, 28, 17};

}  // namespace

std::shared_ptr<host::View> TuckboxWidgetLayout::build(TuckboxWidgetViewController& widget, bool tablet) {
  // Worked for phones: the icon sits at x (84-64)/2 = 10 and y 8. The label sits at y 8+64+4 = 76
  // and is 22 high, so it ends at 98, inside the 104-point tile.
  const Sizes& s = tablet ? kTablet : kPhone;
  auto screen = std::make_shared<host::View>(FrameworkLayout::screenBounds());

  // The tile starts at the origin here; addWidget and updateWidgetStatus later move its centre to
  // the catalogue's height.
  widget.widgetView = std::make_shared<host::View>(host::Rect(0, 0, s.width, s.height));
  // The manager's addWidget finds this tile by the tag with viewWithTag.
  widget.widgetView->setTag(TuckboxManager::kWidgetViewTag);
  widget.widgetView->setAccessibilityIdentifier("widgetView");
  widget.widgetView->setBackgroundColor(host::Color::rgb255(28, 42, 86));

  widget.widgetIcon =
      std::make_shared<host::ImageView>(host::Rect((s.width - s.icon) / 2, s.top, s.icon, s.icon));
  widget.widgetIcon->setContentMode(host::ContentMode::AspectFit);
  widget.widgetIcon->setAccessibilityIdentifier("widgetIcon");
  widget.widgetView->addSubview(widget.widgetIcon);

  widget.timerLabel = FrameworkLayout::label(host::Rect(0, s.top + s.icon + 4, s.width, s.label), "", s.font,
                                             host::Color::white());
  widget.timerLabel->setAccessibilityIdentifier("widgetTimerLabel");
  widget.widgetView->addSubview(widget.timerLabel);

  // The button is added last, so it lies above the icon and label and takes presses anywhere on
  // the tile.
  auto press = std::make_shared<host::Button>(host::Rect(0, 0, s.width, s.height));
  press->setAccessibilityIdentifier("widgetButton");
  FrameworkLayout::connect(*press, widget.shared_from_this(), "widgetPressed");
  widget.widgetView->addSubview(press);

  screen->addSubview(widget.widgetView);
  return screen;
}
