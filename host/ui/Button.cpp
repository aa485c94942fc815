// Buttons: per-state content and the layout of their image and title.
#include "host/ui/Button.h"

#include <algorithm>

#include "host/ui/Image.h"
#include "host/ui/ImageView.h"
#include "host/ui/Label.h"

namespace host {

namespace {

// Tries the exact state mask first, then normal, then the fallback. For example, a button both
// highlighted and disabled (mask 3) with only a normal title shows that title, and with no entries
// at all gets the fallback.
template <class T>
T lookUp(const std::map<unsigned, T>& table, unsigned state, T fallback) {
  auto it = table.find(state);
  if (it != table.end()) return it->second;
  // Highlighted or disabled while selected: the selected content, then the normal one.
  if (state & kControlStateSelected) {
    it = table.find(kControlStateSelected);
    if (it != table.end()) return it->second;
  }
  it = table.find(kControlStateNormal);
  return it != table.end() ? it->second : fallback;
}

}  // namespace

Button::Button(Rect frame) : Control(frame) {
  imageView_ = std::make_shared<ImageView>();
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setTextColor(Color::white());
  titleLabel_->setTextAlignment(TextAlignment::Center);
  addSubview(imageView_);
  addSubview(titleLabel_);
}

void Button::setImage(std::shared_ptr<Image> image, unsigned state) {
  // A null image erases the state's entry instead of storing null, so lookUp falls back to the
  // selected or normal image.
  if (image) images_[state] = std::move(image);
  else images_.erase(state);
  refresh();
}

std::shared_ptr<Image> Button::image(unsigned state) const { return lookUp(images_, state, std::shared_ptr<Image>()); }

void Button::setTitle(const std::string& title, unsigned state) {
  // An empty title is stored like any other, so it hides the normal title for that state.
  titles_[state] = title;
  refresh();
}

std::string Button::title(unsigned state) const { return lookUp(titles_, state, std::string()); }

void Button::setTitleColor(const Color& color, unsigned state) {
  titleColors_[state] = color;
  refresh();
}

// White is the fallback, the same colour the constructor gives the label.
Color Button::titleColor(unsigned state) const { return lookUp(titleColors_, state, Color::white()); }

void Button::stateChanged() { refresh(); }

// Each setter and each state change ends here, so what shows always follows the current state().
// setNeedsLayout is needed because a new image can change the image view's frame.
void Button::refresh() {
  imageView_->setImage(currentImage());
  titleLabel_->setText(currentTitle());
  titleLabel_->setTextColor(titleColor(state()));
  setNeedsLayout();
}

// With an image the title plays no part in the size, even when it is not empty.
Size Button::sizeThatFits(Size available) const {
  if (auto img = currentImage()) return img->size();
  return titleLabel_->sizeThatFits(available);
}

void Button::layoutSubviews() {
  Rect b = bounds();
  Rect imageRect = b;
  if (auto img = imageView_->image()) {
    Size s = img->size();
    // An image larger than the button shrinks to fit unless an alignment fills.
    float shrink = std::min({1.0f, s.width > 0 ? b.size.width / s.width : 1.0f, s.height > 0 ? b.size.height / s.height : 1.0f});
    Size drawn{s.width * shrink, s.height * shrink};
    float x = b.midX() - drawn.width / 2, y = b.midY() - drawn.height / 2;
    switch (contentHorizontalAlignment()) {
      case ContentHorizontalAlignment::Left: x = b.minX(); break;
      case ContentHorizontalAlignment::Right: x = b.maxX() - drawn.width; break;
      // Fill stretches only its own axis; the other keeps the scaled size, so the image's
      // proportions can change.
      case ContentHorizontalAlignment::Fill: x = b.minX(); drawn.width = b.size.width; break;
      default: break;
    }
    switch (contentVerticalAlignment()) {
      case ContentVerticalAlignment::Top: y = b.minY(); break;
      case ContentVerticalAlignment::Bottom: y = b.maxY() - drawn.height; break;
      case ContentVerticalAlignment::Fill: y = b.minY(); drawn.height = b.size.height; break;
      default: break;
    }
    imageRect = Rect(x, y, drawn.width, drawn.height);
  }
  // With no image the image view takes the whole bounds. The title label always does, its text
  // centred by the constructor.
  imageView_->setFrame(imageRect);
  titleLabel_->setFrame(b);
}

}  // namespace host
