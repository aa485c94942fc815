// A control with an image and a title per state (normal, highlighted, selected, disabled; a
// state without its own falls back to normal). The image shows in the button's image view and
// the title in its title label; both are subviews that take no touches.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "host/ui/Control.h"

namespace host {

class Image;
class ImageView;
class Label;

class Button : public Control {
 public:
  explicit Button(Rect frame = Rect());
  std::string runtimeClassName() const override { return "Button"; }

  void setImage(std::shared_ptr<Image> image, unsigned state = kControlStateNormal);
  std::shared_ptr<Image> image(unsigned state) const;
  void setTitle(const std::string& title, unsigned state = kControlStateNormal);
  std::string title(unsigned state) const;
  void setTitleColor(const Color& color, unsigned state = kControlStateNormal);
  Color titleColor(unsigned state) const;

  std::shared_ptr<Image> currentImage() const { return image(state()); }
  std::string currentTitle() const { return title(state()); }

  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }

  // The current image's size, or the title's when there is no image.
  Size sizeThatFits(Size available) const override;
  void layoutSubviews() override;

 protected:
  void stateChanged() override;

 private:
  void refresh();

  std::map<unsigned, std::shared_ptr<Image>> images_;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, Color> titleColors_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<Label> titleLabel_;
};

}  // namespace host
