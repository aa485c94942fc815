// How the GL view hands touch sets to the engine (the touch dispatcher implements it).
#pragma once

namespace canvas {

class CCSet;
class CCEvent;

class EGLTouchDelegate {
 public:
  virtual void touchesBegan(CCSet* touches, CCEvent* event) = 0;
  virtual void touchesMoved(CCSet* touches, CCEvent* event) = 0;
  virtual void touchesEnded(CCSet* touches, CCEvent* event) = 0;
  virtual void touchesCancelled(CCSet* touches, CCEvent* event) = 0;
  virtual ~EGLTouchDelegate() = default;
};

}  // namespace canvas
