// The more-apps icon items: their buttons, downloads and presses.
#include "app/AppItem.h"

#include "app/CollectionScreen.h"
#include "app/InternetImage.h"
#include "app/MoreAppsList.h"
#include "bridge/ScreenFlags.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/runtime/Runtime.h"
#include "host/ui/Application.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"

namespace {

// A resource counts as present when the bundle returns a non-empty path for it. The type argument
// is empty because the extension is part of the name.
bool bundleHas(const std::string& file) { return !host::Bundle::pathForResource(file, "").empty(); }

void build(host::RuntimeClass& cls) {
  using host::Arguments;
  using host::Value;
  // "new" makes an item with default fields; "init" returns the same object unchanged.
  cls.addClassMethod("new", [](const Arguments&) { return Value(std::make_shared<AppItem>()); });
  cls.addMethod<AppItem>("init",
                         [](AppItem& self, const Arguments&) { return Value(self.shared_from_this()); });
  cls.addMethod<AppItem>("fetchImage",
                         [](AppItem& self, const Arguments&) { return Value(self.fetchImage()); });
  cls.addMethod<AppItem>("buttonPressed:", [](AppItem& self, const Arguments& args) {
    self.buttonPressed(args[0]);
    return Value();
  });
  addInternetImageDelegateMethods<AppItem>(cls);
  // The text and flag properties with their setters.
  auto text = [&cls](const char* getter, const char* setter, std::string AppItem::*member) {
    cls.addMethod<AppItem>(getter, [member](AppItem& self, const Arguments&) { return Value(self.*member); });
    cls.addMethod<AppItem>(setter, [member](AppItem& self, const Arguments& args) {
      self.*member = args[0].text();
      return Value();
    });
  };
  text("targetUrl", "setTargetUrl:", &AppItem::targetUrl);
  text("imageUrl", "setImageUrl:", &AppItem::imageUrl);
  text("fileName", "setFileName:", &AppItem::fileName);
  text("appIdentifier", "setAppIdentifier:", &AppItem::appIdentifier);
  auto flag = [&cls](const char* getter, const char* setter, bool AppItem::*member) {
    cls.addMethod<AppItem>(getter, [member](AppItem& self, const Arguments&) { return Value(self.*member); });
    cls.addMethod<AppItem>(setter, [member](AppItem& self, const Arguments& args) {
      self.*member = args[0].boolValue();
      return Value();
    });
  };
  flag("isSuggestItem", "setIsSuggestItem:", &AppItem::isSuggestItem);
  flag("appInstalled", "setAppInstalled:", &AppItem::appInstalled);
  // The getter returns an empty value rather than a null object when no image is set.
  cls.addMethod<AppItem>(
      "image", [](AppItem& self, const Arguments&) { return self.image ? Value(self.image) : Value(); });
  cls.addMethod<AppItem>("setImage:", [](AppItem& self, const Arguments& args) {
    self.image = args[0].objectAs<host::Image>();
    return Value();
  });
  cls.addMethod<AppItem>("bV",
                         [](AppItem& self, const Arguments&) { return self.bV ? Value(self.bV) : Value(); });
  cls.addMethod<AppItem>("setBV:", [](AppItem& self, const Arguments& args) {
    self.bV = args[0].objectAs<host::Button>();
    return Value();
  });
  // cS is weak, so the getter returns an empty value once the screen is gone.
  cls.addMethod<AppItem>("cS", [](AppItem& self, const Arguments&) {
    auto screen = self.cS.lock();
    return screen ? Value(screen) : Value();
  });
  cls.addMethod<AppItem>("setCS:", [](AppItem& self, const Arguments& args) {
    self.cS = args[0].objectAs<CollectionScreen>();
    return Value();
  });
}

host::ClassRegistrar appItemClass("AppItem", build);

}  // namespace

std::shared_ptr<host::Button> AppItem::fetchImage() {
  bool bundled = bundleHas(fileName + ".png");
  bV = std::make_shared<host::Button>();
  std::shared_ptr<host::Image> icon;
  if (bundled) {
    if (isTabletLayout && bundleHas(fileName + "@2x.png")) icon = host::Image::named(fileName + "@2x.png");
    if (!icon) icon = host::Image::named(fileName + ".png");
  } else {
    bV->setContentMode(host::ContentMode::ScaleToFill);
    icon = host::Image::named(isTabletLayout ? "qfcs_icon_placeholder@2x.png" : "qfcs_icon_placeholder.png");
  }
  bV->setImage(icon, host::kControlStateNormal);
  // The frame takes the icon's size, or zero when there is no icon.
  bV->setFrame(host::Rect(0, 0, icon ? icon->size().width : 0, icon ? icon->size().height : 0));
  // The download starts only for icons that are not bundled. internetImageReady swaps the
  // placeholder when it arrives.
  if (!bundled) downloadImageFromInternet(imageUrl, 0);
  // The action holds the item weakly and routes the press through the runtime message
  // "buttonPressed:".
  std::weak_ptr<host::Object> weak = weak_from_this();
  bV->addAction(host::kControlEventTouchUpInside, [weak](host::Control& sender) {
    if (auto self = weak.lock())
      host::sendMessage(host::Value(self), "buttonPressed:", {host::Value(sender.shared_from_this())});
  });
  return bV;
}

// Only the latest loader is kept. index comes back as the tag in internetImageReady.
void AppItem::downloadImageFromInternet(const std::string& address, int index) {
  asynchImage = std::make_shared<InternetImage>();
  asynchImage->initWithUrlAndTag(address, index);
  asynchImage->downloadImage(shared_from_this());
}

void AppItem::internetImageReady(const std::shared_ptr<InternetImage>& loader, int tag) {
  host::logWrite(host::LogLevel::Debug, "internet image is ready!! with tag " + std::to_string(tag) + "\n");
  // Without a button or a loader nothing changes.
  if (!bV || !loader) return;
  // Alpha starts at 0 and animates to 1 over kFadeInDuration.
  bV->setAlpha(0);
  bV->setContentMode(host::ContentMode::ScaleToFill);
  std::shared_ptr<host::Image> icon = loader->Image;
  // Applies only on a tablet to an image exactly 98 points wide. A 98 x 98 image gives fw 2 and fh
  // about 2.23, so f is 2, drawn is 196 x 196 and origin y is 11.5.
  if (isTabletLayout && icon && icon->size().width == 98)
    icon = imageByScalingProportionallyToSize(host::Size{196, 219}, icon);
  bV->setImage(icon, host::kControlStateNormal);
  std::shared_ptr<host::Button> button = bV;
  host::View::animate(kFadeInDuration, [button] { button->setAlpha(1); });
}

std::shared_ptr<host::Image> AppItem::imageByScalingProportionallyToSize(
    host::Size size, const std::shared_ptr<host::Image>& image) {
  std::shared_ptr<host::Image> scaled;
  if (image) {
    host::Size from = image->size();
    host::Rect drawn(0, 0, size.width, size.height);
    // When the sizes already match, the image fills the whole rectangle unscaled.
    if (from.width != size.width || from.height != size.height) {
      float fw = size.width / from.width, fh = size.height / from.height;
      float f = std::min(fw, fh);
      drawn.size = host::Size{from.width * f, from.height * f};
      // When width is the limiting side, the leftover height is split evenly above and below; when
      // height limits, the leftover width is split left and right.
      if (fw < fh) drawn.origin.y = (size.height - drawn.size.height) / 2;
      if (fw > fh) drawn.origin.x = (size.width - drawn.size.width) / 2;
    }
    scaled = image->drawnInCanvas(size, drawn);
  }
  if (!scaled) host::logWrite("could not scale image\n");
  return scaled;
}

void AppItem::buttonPressed(const host::Value&) {
  auto screen = cS.lock();
  if (!screen) return;
  bool reviewTile = appIdentifier == "review://" || appIdentifier == "review_with_prompt://";
  // The suggestion mail asks for its own gate.
  if (isSuggestItem && !reviewTile) {
    screen->displayCobbitComposerSheet();
    return;
  }
  std::weak_ptr<host::Object> weak = weak_from_this();
  // If the item is gone when the gate is passed, nothing opens.
  screen->actBehindGate([weak] {
    if (auto self = std::static_pointer_cast<AppItem>(weak.lock())) self->openAfterGate();
  });
}

void AppItem::openAfterGate() {
  host::Application& application = *host::Application::shared();
  // Reached only by review tiles among suggestion items, and these open the review page.
  if (isSuggestItem) {
    application.openURL(CollectionScreen::reviewPageURL());
    return;
  }
  // An installed app opens by its own URL only when it is one of the family's built-in apps.
  if (appInstalled && MoreAppsList::isBuiltInAppURL(appIdentifier)) {
    application.openURL(appIdentifier);
    return;
  }
  std::string scheme = host::Application::urlScheme(targetUrl);
  // Only http and https pages are opened; any other scheme is logged and dropped.
  if (scheme != "http" && scheme != "https") {
    host::logWrite("AppItem: the page of \"" + host::printable(fileName) +
                   "\" is not a web link; nothing opens\n");
    return;
  }
  application.openURL(targetUrl);
}
