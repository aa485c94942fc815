// Image views and their URL loads.
#include "host/ui/ImageView.h"

#include <algorithm>

#include "host/ui/Image.h"
#include "host/ui/ImageLoader.h"
#include "host/ui/ViewPainter.h"

namespace host {

ImageView::ImageView(std::shared_ptr<Image> image)
    : View(image ? Rect(Point(), image->size()) : Rect()), image_(std::move(image)) {
  // Both constructors turn touches off, so image views take none by default.
  setUserInteractionEnabled(false);
}

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

void ImageView::setImageFromURL(const std::string& url, std::shared_ptr<Image> placeholder,
                                std::function<void(std::shared_ptr<Image>, const std::string&)> completion) {
  image_ = std::move(placeholder);
  // Each call, and each setImage, bumps the generation. An earlier load's answer then no longer
  // matches and cannot replace the image.
  unsigned generation = ++loadGeneration_;
  // The weak pointer keeps the view from being held alive by its load. For a view not owned by a
  // shared_ptr it stays empty: the loaded image is never stored, though the completion still runs.
  std::weak_ptr<View> weak = weak_from_this().expired() ? std::weak_ptr<View>()
                                                        : std::static_pointer_cast<View>(shared_from_this());
  ImageLoader::load(url, [weak, generation, completion](std::shared_ptr<Image> image, const std::string& error) {
    auto self = std::static_pointer_cast<ImageView>(weak.lock());
    // A null result from the latest load clears the placeholder.
    if (self && self->loadGeneration_ == generation) self->image_ = image;
    if (completion) completion(image, error);
  });
}

Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size(); }

Rect ImageView::placeImage(Size imageSize, const Rect& bounds, ContentMode mode) {
  // An image with no area fills the bounds.
  if (imageSize.width <= 0 || imageSize.height <= 0) return bounds;
  // For example, a 100×50 image in 200×200 bounds gives sx=2 and sy=4. AspectFit (s=2) draws
  // 200×100 at y=50, while AspectFill (s=4) draws 400×200 at x=−100.
  float sx = bounds.size.width / imageSize.width, sy = bounds.size.height / imageSize.height;
  float s;
  switch (mode) {
    case ContentMode::ScaleToFill: return bounds;
    case ContentMode::AspectFit: s = std::min(sx, sy); break;
    case ContentMode::AspectFill: s = std::max(sx, sy); break;
    // Every other mode keeps the natural size, centred in the bounds.
    default: s = 1; break;
  }
  Size drawn{imageSize.width * s, imageSize.height * s};
  return Rect(bounds.midX() - drawn.width / 2, bounds.midY() - drawn.height / 2, drawn.width, drawn.height);
}

void ImageView::drawContent(ViewPainter& painter) {
  if (!image_) return;
  painter.drawImage(*image_, placeImage(image_->size(), bounds(), contentMode()));
}

}  // namespace host
