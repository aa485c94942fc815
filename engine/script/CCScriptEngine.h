// The interface an embedded script engine would implement, called from the engine's hook sites
// (object destruction, node events, menu items, notifications, call-function actions, timers,
// layer touches, keypad, accelerometer, edit box). No engine is installed in this system, so the
// hook sites find none and skip every call.
#pragma once

#include <cstdint>

namespace canvas {

class CCObject;
class CCNode;
class CCMenuItem;
class CCNotificationCenter;
class CCCallFunc;
class CCTimer;
class CCLayer;
class CCTouch;
class CCSet;
struct CCAcceleration;

// How an engine binds objects; with kScriptTypeObjectBased every destroyed object is reported.
enum ccScriptType : int32_t {
  kScriptTypeNone = 0,
  kScriptTypeHandlerBased = 1,
  kScriptTypeObjectBased = 2,
};

class CCScriptEngine {
 public:
  virtual ~CCScriptEngine() = default;

  virtual ccScriptType getScriptType() = 0;
  virtual void removeScriptObjectByCCObject(CCObject* object) = 0;
  virtual void removeScriptHandler(int32_t handler) = 0;
  virtual int32_t executeNodeEvent(CCNode* node, int32_t action) = 0;
  virtual int32_t executeMenuItemEvent(CCMenuItem* menuItem) = 0;
  virtual int32_t executeNotificationEvent(CCNotificationCenter* center, const char* name) = 0;
  virtual int32_t executeCallFuncActionEvent(CCCallFunc* action, CCObject* target) = 0;
  virtual int32_t executeSchedule(int32_t handler, float dt, CCNode* node) = 0;
  virtual int32_t executeLayerTouchEvent(CCLayer* layer, int32_t eventType, CCTouch* touch) = 0;
  virtual int32_t executeLayerTouchesEvent(CCLayer* layer, int32_t eventType, CCSet* touches) = 0;
  virtual int32_t executeLayerKeypadEvent(CCLayer* layer, int32_t eventType) = 0;
  virtual int32_t executeAccelerometerEvent(CCLayer* layer, CCAcceleration* acceleration) = 0;
  virtual int32_t executeEvent(int32_t handler, const char* eventName, CCObject* object) = 0;
};

}  // namespace canvas
