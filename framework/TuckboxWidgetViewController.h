// The floating widget: a small view at the left edge of the app's title scene with the family's
// next app's icon and the countdown to its launch; pressing it opens the side menu. The service
// manager installs its floating view (tag 1111) over the app's screen and shows and hides it with
// the title scene; the controller fills in the icon and the countdown and, on each status update
// while it should show, places the widget at the catalogue's height and fades it in. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/foundation/RunLoop.h"
#include "host/runtime/Value.h"
#include "host/ui/ViewController.h"

namespace host {
class Image;
class ImageView;
class Label;
class View;
}  // namespace host

class TuckboxWidgetViewController : public host::ViewController {
 public:
  // tablet: the larger layout ("TuckboxWidgetIpadVC").
  explicit TuckboxWidgetViewController(bool tablet = false) : tablet_(tablet) {}
  std::string runtimeClassName() const override { return "TuckboxWidgetViewController"; }

  // Members, in order; the outlets are connected by the layout.
  std::shared_ptr<host::View> widgetView;
  std::shared_ptr<host::Label> timerLabel;
  std::shared_ptr<host::ImageView> widgetIcon;
  std::string iconString;
  std::optional<host::RunLoop::TimerId> timer;  // never set

  void loadView() override;  // the widget layout of "Storyboard"
  void viewDidLoad() override;

  void updateTimerLabelNotificationReceived(const host::Value& notification);
  void widgetStatusUpdatedNotificationReceived(const host::Value& notification);
  // Places the widget at the catalogue's height and fades it in over kFadeInDuration, when the
  // title scene shows, the switch is on and an icon is known.
  void updateWidgetStatus();
  void missingAppIconWasDownloaded(const host::Value& notification);
  // Opens the side menu from the root controller.
  void widgetPressed();
  void closeButtonPressed();
  void privacyButtonPressed() {}

  // The next app's icon: the framework bundle's "icon_<launch app>.png", else the downloaded one
  // (which may start a download). Null while none is known or no launch app is configured.
  std::shared_ptr<host::Image> lookUpIcon();

  static constexpr double kFadeInDuration = 0.5;

 private:
  bool tablet_;
};
