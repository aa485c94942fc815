// One image download for the more-apps screen.
#include "app/InternetImage.h"

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/runtime/Runtime.h"
#include "host/ui/Image.h"
#include "host/ui/ImageLoader.h"

namespace {

// Shared by every InternetImage. Loads are numbered from 1, which leaves 0 for "no load" in
// imageConnection.
unsigned nextConnection = 0;

// Maps each runtime message to a member or field. The init messages answer the object itself, so
// the calls can be chained.
void build(host::RuntimeClass& cls) {
  using host::Arguments;
  using host::Value;
  cls.addClassMethod("new", [](const Arguments&) { return Value(std::make_shared<InternetImage>()); });
  cls.addMethod<InternetImage>("initWithUrl:andTag:", [](InternetImage& self, const Arguments& args) {
    self.initWithUrlAndTag(args[0].text(), int(args[1].integerValue()));
    return Value(self.shared_from_this());
  });
  cls.addMethod<InternetImage>("initWithUrl:", [](InternetImage& self, const Arguments& args) {
    self.initWithUrl(args[0].text());
    return Value(self.shared_from_this());
  });
  cls.addMethod<InternetImage>("setDelegate:", [](InternetImage& self, const Arguments& args) {
    self.setDelegate(args[0].object());
    return Value();
  });
  cls.addMethod<InternetImage>("downloadImage:", [](InternetImage& self, const Arguments& args) {
    self.downloadImage(args[0].object());
    return Value();
  });
  cls.addMethod<InternetImage>("abortDownload", [](InternetImage& self, const Arguments&) {
    self.abortDownload();
    return Value();
  });
  cls.addMethod<InternetImage>("Image", [](InternetImage& self, const Arguments&) {
    // A missing image answers an empty Value.
    return self.Image ? Value(self.Image) : Value();
  });
  cls.addMethod<InternetImage>("ImageUrl",
                               [](InternetImage& self, const Arguments&) { return Value(self.ImageUrl); });
  cls.addMethod<InternetImage>(
      "workInProgress", [](InternetImage& self, const Arguments&) { return Value(self.workInProgress); });
  cls.addMethod<InternetImage>("tag", [](InternetImage& self, const Arguments&) { return Value(self.tag); });
  cls.addMethod<InternetImage>("setImage:", [](InternetImage& self, const Arguments& args) {
    self.Image = args[0].objectAs<host::Image>();
    return Value();
  });
  cls.addMethod<InternetImage>("setImageUrl:", [](InternetImage& self, const Arguments& args) {
    self.ImageUrl = args[0].text();
    return Value();
  });
  cls.addMethod<InternetImage>("setWorkInProgress:", [](InternetImage& self, const Arguments& args) {
    self.workInProgress = args[0].boolValue();
    return Value();
  });
  cls.addMethod<InternetImage>("setTag:", [](InternetImage& self, const Arguments& args) {
    self.tag = int(args[0].integerValue());
    return Value();
  });
}

// Registers the class under the name runtimeClassName returns.
host::ClassRegistrar internetImageClass("InternetImage", build);

}  // namespace

void InternetImage::initWithUrlAndTag(const std::string& address, int newTag) {
  tag = newTag;
  initWithUrl(address);
}

// A new call replaces the delegate and the load number, so the end of any earlier load no longer
// matches and is ignored.
void InternetImage::downloadImage(const std::shared_ptr<host::Object>& delegate) {
  m_Delegate = delegate;
  unsigned connection = ++nextConnection;
  imageConnection = connection;
  workInProgress = true;
  // The callback holds only a weak pointer, so a loader released before its load ends is not kept
  // alive and its end is dropped.
  std::weak_ptr<host::Object> weak = weak_from_this();
  host::ImageLoader::load(ImageUrl,
                          [weak, connection](std::shared_ptr<host::Image> image, const std::string& error) {
                            if (auto self = std::static_pointer_cast<InternetImage>(weak.lock()))
                              self->loadEnded(connection, image, error);
                          });
}

void InternetImage::abortDownload() {
  // Setting imageConnection to zero makes loadEnded return at its first check for the running
  // load.
  if (!workInProgress) return;
  imageConnection = 0;
  workInProgress = false;
}

void InternetImage::loadEnded(unsigned connection, const std::shared_ptr<host::Image>& image,
                              const std::string& error) {
  if (connection != imageConnection) return;  // aborted, or a newer load runs
  imageConnection = 0;
  // A failed transfer logs the error and the address, clears workInProgress and does not tell the
  // delegate.
  if (!image && !host::ImageLoader::isNotAnImageError(error)) {
    host::logWrite("Connection failed! Error - " + host::printable(error) + " " + host::printable(ImageUrl) +
                   "\n");
    workInProgress = false;
    return;
  }
  // If workInProgress was cleared through "setWorkInProgress:", the result is dropped and the
  // delegate is not told.
  if (!workInProgress) return;
  workInProgress = false;
  Image = image;  // null when the bytes were no image
  // If the delegate is gone, the image is still kept but nobody is told.
  auto delegate = m_Delegate.lock();
  if (!delegate) return;
  // The message carries this loader and its tag, so a delegate with several loaders can tell which
  // one has finished.
  host::sendMessage(host::Value(delegate),
                    "internetImageReady:withTag:", {host::Value(shared_from_this()), host::Value(tag)});
}
