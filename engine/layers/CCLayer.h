// A node that receives input: touches, accelerometer samples and the back/menu keys. It registers
// with the director's touch dispatcher, accelerometer bridge and keypad dispatcher only while it
// is running (onEnter to onExit); the switches may be flipped at any time. A layer's position is
// its lower-left corner (the anchor is ignored for positioning).
#pragma once

#include "engine/keypad/CCKeypadDelegate.h"
#include "engine/nodes/CCNode.h"
#include "engine/platform/CCAccelerometerDelegate.h"
#include "engine/touch/CCTouchDelegate.h"

namespace canvas {

class CCScriptHandlerEntry;
class CCTouchScriptHandlerEntry;

// Touch modes of a layer.
enum {
  kCCTouchesAllAtOnce = 0,  // a standard delegate at priority 0
  kCCTouchesOneByOne = 1,   // a targeted, swallowing delegate at the layer's priority
};

class CCLayer : public CCNode,
                public CCTouchDelegate,
                public CCAccelerometerDelegate,
                public CCKeypadDelegate {
 public:
  CCLayer();
  ~CCLayer() override;

  // A new autoreleased layer; null when init fails (no director).
  static CCLayer* create();
  // Window-sized; false without a director.
  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // Defaults: a targeted layer claims every touch that reaches it; the rest do nothing.
  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
  void ccTouchesBegan(CCSet* touches, CCEvent* event) override;
  void ccTouchesMoved(CCSet* touches, CCEvent* event) override;
  void ccTouchesEnded(CCSet* touches, CCEvent* event) override;
  void ccTouchesCancelled(CCSet* touches, CCEvent* event) override;
  void didAccelerate(CCAcceleration* acceleration) override;

  // Called on entry when touch is enabled; subclasses register differently (menus).
  virtual void registerWithTouchDispatcher();
  virtual void registerScriptTouchHandler(int handler, bool isMultiTouches = false, int priority = 0,
                                          bool swallowsTouches = false);
  virtual void unregisterScriptTouchHandler();
  virtual bool isTouchEnabled();
  virtual void setTouchEnabled(bool enabled);
  virtual void setTouchMode(int mode);
  virtual int getTouchMode();
  virtual void setTouchPriority(int priority);
  virtual int getTouchPriority();
  virtual bool isAccelerometerEnabled();
  virtual void setAccelerometerEnabled(bool enabled);
  virtual void setAccelerometerInterval(double interval);
  virtual bool isKeypadEnabled();
  virtual void setKeypadEnabled(bool enabled);
  void keyBackClicked() override;
  void keyMenuClicked() override;

  void registerScriptKeypadHandler(int handler);
  void unregisterScriptKeypadHandler();
  void registerScriptAccelerateHandler(int handler);
  void unregisterScriptAccelerateHandler();
  CCTouchScriptHandlerEntry* getScriptTouchHandlerEntry() { return scriptTouchHandlerEntry_; }

 protected:
  // Touches go to a script only when one is bound to this layer and an engine is installed.
  bool hasScript() const;

  bool touchEnabled_;
  bool accelerometerEnabled_;
  bool keypadEnabled_;
  CCTouchScriptHandlerEntry* scriptTouchHandlerEntry_;  // retained
  CCScriptHandlerEntry* scriptKeypadHandlerEntry_;      // retained
  CCScriptHandlerEntry* scriptAccelerateHandlerEntry_;  // retained
  int touchPriority_;
  int touchMode_;
};

}  // namespace canvas
