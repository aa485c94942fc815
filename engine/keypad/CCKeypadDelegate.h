// What a layer implements to hear the hardware back and menu keys. The platform has no such
// keys, so nothing calls these here; the defaults do nothing.
#pragma once

namespace canvas {

class CCKeypadDelegate {
 public:
  virtual ~CCKeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

}  // namespace canvas
