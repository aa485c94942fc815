// What a touch handler implements. Targeted handlers answer the single-touch operations (claiming
// a touch by returning true from ccTouchBegan); standard handlers get whole sets. Every delegate
// must also be a CCObject: its handler retains it through that side.
#pragma once

namespace canvas {

class CCTouch;
class CCEvent;
class CCSet;

class CCTouchDelegate {
 public:
  virtual ~CCTouchDelegate() = default;

  virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    return false;
  }
  virtual void ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
  }
  virtual void ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
  }
  virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
  }

  virtual void ccTouchesBegan(CCSet* touches, CCEvent* event) {
    (void)touches;
    (void)event;
  }
  virtual void ccTouchesMoved(CCSet* touches, CCEvent* event) {
    (void)touches;
    (void)event;
  }
  virtual void ccTouchesEnded(CCSet* touches, CCEvent* event) {
    (void)touches;
    (void)event;
  }
  virtual void ccTouchesCancelled(CCSet* touches, CCEvent* event) {
    (void)touches;
    (void)event;
  }
};

}  // namespace canvas
