// A view that shows an image, placed in its bounds by its content mode. Image views take no
// touches unless told to.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/ui/View.h"

namespace host {

class Image;

class ImageView : public View {
 public:
  // Framed at the image's size (empty without an image).
  explicit ImageView(std::shared_ptr<Image> image = nullptr);
  explicit ImageView(Rect frame);
  std::string runtimeClassName() const override { return "ImageView"; }

  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    ++loadGeneration_;
  }

  // Shows placeholder now, then the image loaded from url (ImageLoader); a failed load leaves
  // the image empty. completion (optional) gets the loaded image or null and the error text.
  // A later call, or setImage, wins over a load still running.
  void setImageFromURL(const std::string& url, std::shared_ptr<Image> placeholder = nullptr,
                       std::function<void(std::shared_ptr<Image>, const std::string&)> completion = {});

  Size sizeThatFits(Size available) const override;
  void drawContent(ViewPainter& painter) override;

  // Where an image of imageSize lands in bounds for a content mode.
  static Rect placeImage(Size imageSize, const Rect& bounds, ContentMode mode);

 private:
  std::shared_ptr<Image> image_;
  unsigned loadGeneration_ = 0;
};

}  // namespace host
