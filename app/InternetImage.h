// The more-apps screen's image loader: loads one image from an https address through the view
// layer's image loader (which answers from its file cache when it holds the address), and tells
// its delegate "internetImageReady:withTag:" (the loader, its tag) through the message runtime
// when the load ends with bytes, the image being null when they are no image. A failed transfer
// only logs. The delegate is not retained. Main thread.
#pragma once

#include <memory>
#include <string>

#include "host/runtime/Object.h"
#include "host/runtime/RuntimeClass.h"

namespace host {
class Image;
}

class InternetImage : public host::Object {
 public:
  std::string runtimeClassName() const override { return "InternetImage"; }

  // Fields, in order (the received bytes are the image loader's: it hands over the image).
  std::weak_ptr<host::Object> m_Delegate;
  unsigned imageConnection = 0;  // the number of the running load, 0 when none
  std::string ImageUrl;
  std::shared_ptr<host::Image> Image;
  bool workInProgress = false;
  int tag = 0;

  void initWithUrlAndTag(const std::string& address, int newTag);
  void initWithUrl(const std::string& address) { ImageUrl = address; }
  void setDelegate(const std::shared_ptr<host::Object>& delegate) { m_Delegate = delegate; }
  // Starts loading ImageUrl for delegate; workInProgress until the load ends or is aborted.
  void downloadImage(const std::shared_ptr<host::Object>& delegate);
  // Drops a running load: its end is ignored.
  void abortDownload();

 private:
  void loadEnded(unsigned connection, const std::shared_ptr<host::Image>& image, const std::string& error);
};

// Registers the two messages an image loader's delegate answers on a delegate class T, which has
// downloadImageFromInternet(address, index) and internetImageReady(loader, tag).
template <class T>
void addInternetImageDelegateMethods(host::RuntimeClass& cls) {
  using host::Arguments;
  using host::Value;
  cls.addMethod<T>("downloadImageFromInternet:withIndex:", [](T& self, const Arguments& args) {
    self.downloadImageFromInternet(args[0].text(), int(args[1].integerValue()));
    return Value();
  });
  cls.addMethod<T>("internetImageReady:withTag:", [](T& self, const Arguments& args) {
    self.internetImageReady(args[0].objectAs<InternetImage>(), int(args[1].integerValue()));
    return Value();
  });
}
