// Who receives the touches the window's input mapping lets through to the GL view: each call
// carries the touches of one event, with ids unique among the fingers down, in pixels of the
// picture the window shows (y down; see InputMapper::setPictureFit).
#pragma once

#include <cstdint>
#include <vector>

namespace host {

struct TouchPoint {
  int32_t id = 0;
  float x = 0;
  float y = 0;
};

class TouchSink {
 public:
  virtual ~TouchSink() = default;
  virtual void touchesBegan(const std::vector<TouchPoint>& touches) = 0;
  virtual void touchesMoved(const std::vector<TouchPoint>& touches) = 0;
  virtual void touchesEnded(const std::vector<TouchPoint>& touches) = 0;
  virtual void touchesCancelled(const std::vector<TouchPoint>& touches) = 0;
};

}  // namespace host
