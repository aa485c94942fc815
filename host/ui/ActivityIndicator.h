// A spinning activity indicator: a ring of dots whose brightest dot turns once a second on the
// host clock while animating. Hidden while stopped unless told otherwise.
#pragma once

#include "host/ui/View.h"

namespace host {

class ActivityIndicator : public View {
 public:
  explicit ActivityIndicator(Rect frame = Rect(0, 0, 20, 20));
  std::string runtimeClassName() const override { return "ActivityIndicator"; }

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);
  Color color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }

  void drawContent(ViewPainter& painter) override;

  static constexpr int kDots = 8;

 private:
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
  double startedAt_ = 0;
  Color color_ = Color::white();
};

}  // namespace host
