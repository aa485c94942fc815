// One icon of the more-apps screen: it makes the icon button the screen lays out (the app's
// bundled icon, or a placeholder while the icon downloads) and acts when the button is pressed,
// after the parental gate: it launches the companion app when it is installed, opens its page
// otherwise, and for the suggestion tile opens the review page or the suggestion mail. Main thread.
#pragma once

#include <memory>
#include <string>

#include "host/runtime/Value.h"
#include "host/ui/Geometry.h"

namespace host {
class Button;
class Image;
}  // namespace host
class CollectionScreen;
class InternetImage;

class AppItem : public host::Object {
 public:
  std::string runtimeClassName() const override { return "AppItem"; }

  // Fields, in order.
  std::string targetUrl;
  std::string imageUrl;
  bool isSuggestItem = false;
  std::shared_ptr<host::Image> image;
  std::string fileName;
  std::shared_ptr<InternetImage> asynchImage;
  std::shared_ptr<host::Button> bV;
  std::string appIdentifier;
  std::weak_ptr<CollectionScreen> cS;  // not retained: the screen owns its items
  bool appInstalled = false;

  // A new button with the icon (the bundle's "<fileName>.png", "@2x" on a tablet when there is
  // one), or the placeholder while imageUrl downloads; it sends buttonPressed: when tapped.
  std::shared_ptr<host::Button> fetchImage();
  void buttonPressed(const host::Value& sender);
  void downloadImageFromInternet(const std::string& address, int index);
  // The download ended: the button fades in the image over 1 s (on a tablet a 98-point-wide
  // image is first redrawn to 196 x 219).
  void internetImageReady(const std::shared_ptr<InternetImage>& loader, int tag);
  // image drawn into a new image of size, scaled to fit and centred on the axis with room left;
  // null (and a log line) without an image.
  static std::shared_ptr<host::Image> imageByScalingProportionallyToSize(
      host::Size size, const std::shared_ptr<host::Image>& image);

  static constexpr double kFadeInDuration = 1.0;

 private:
  // What a press does once the gate has been passed.
  void openAfterGate();
};
