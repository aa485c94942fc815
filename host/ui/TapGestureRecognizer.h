// A tap: the required number of fingers go down and come up again without moving more than
// 10 points.
#pragma once

#include "host/ui/GestureRecognizer.h"

namespace host {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::string runtimeClassName() const override { return "TapGestureRecognizer"; }

  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

  static constexpr float kAllowedMovement = 10;

 protected:
  void began(const Touch& touch) override;
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;

 private:
  int touchesRequired_ = 1;
};

}  // namespace host
