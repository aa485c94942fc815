// The base of everything drawn or placed on a screen: geometry relative to the parent, an
// ordered list of children, z order and tag, and hooks into the scheduler and the action manager.
// The director visits the running scene once per frame; visit draws children of negative z,
// then the node, then the rest, each under its transform. Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/CCAffineMatrix.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/scheduler/CCScheduleSelector.h"

namespace canvas {

class CCAction;
class CCActionManager;
class CCGLProgram;
class CCScheduler;
class CCTouch;

// Node events reported to an installed script engine.
enum {
  kCCNodeOnEnter = 0,
  kCCNodeOnExit = 1,
  kCCNodeOnEnterTransitionDidFinish = 2,
  kCCNodeOnExitTransitionDidStart = 3,
  kCCNodeOnCleanup = 4,
};

class CCNode : public CCObject {
 public:
  CCNode();
  ~CCNode() override;

  // A new autoreleased node; null when init fails.
  static CCNode* create();
  virtual bool init();

  void update(float dt) override;

  virtual void setZOrder(int zOrder);
  virtual void setZOrderOnly(int zOrder);
  virtual int getZOrder();
  virtual void setVertexZ(float vertexZ);
  virtual float getVertexZ();
  virtual void setScaleX(float scaleX);
  virtual float getScaleX();
  virtual void setScaleY(float scaleY);
  virtual float getScaleY();
  virtual void setScale(float scale);
  virtual float getScale();
  virtual void setScale(float scaleX, float scaleY);
  virtual void setPosition(const CCPoint& position);
  virtual const CCPoint& getPosition();
  virtual void setPosition(float x, float y);
  virtual void getPosition(float* x, float* y);
  virtual void setPositionX(float x);
  virtual float getPositionX();
  virtual void setPositionY(float y);
  virtual float getPositionY();
  virtual void setSkewX(float skewX);
  virtual float getSkewX();
  virtual void setSkewY(float skewY);
  virtual float getSkewY();
  virtual void setAnchorPoint(const CCPoint& anchorPoint);
  virtual const CCPoint& getAnchorPoint();
  virtual const CCPoint& getAnchorPointInPoints();
  virtual void setContentSize(const CCExtent& contentSize);
  virtual const CCExtent& getContentSize() const;
  virtual void setVisible(bool visible);
  virtual bool isVisible();
  virtual void setRotation(float rotation);
  virtual float getRotation();
  virtual void setRotationX(float rotationX);
  virtual float getRotationX();
  virtual void setRotationY(float rotationY);
  virtual float getRotationY();
  virtual void setOrderOfArrival(unsigned int orderOfArrival);
  virtual unsigned int getOrderOfArrival();
  virtual void setGLServerState(int glServerState);
  virtual int getGLServerState();
  virtual void setIgnoreAnchorPointForPosition(bool ignore);
  virtual bool isIgnoreAnchorPointForPosition();

  // The child must not be null and must have no parent (not checked).
  virtual void addChild(CCNode* child);
  virtual void addChild(CCNode* child, int zOrder);
  virtual void addChild(CCNode* child, int zOrder, int tag);
  virtual CCNode* getChildByTag(int tag);
  virtual CCArray* getChildren();
  virtual unsigned int getChildrenCount() const;
  virtual void setParent(CCNode* parent);
  virtual CCNode* getParent();
  virtual void removeFromParent();
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(CCNode* child);
  virtual void removeChild(CCNode* child, bool cleanup);
  virtual void removeChildByTag(int tag);
  virtual void removeChildByTag(int tag, bool cleanup);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(CCNode* child, int zOrder);
  virtual void sortAllChildren();

  virtual int getTag() const;
  virtual void setTag(int tag);
  virtual void* getUserData();
  virtual void setUserData(void* userData);
  virtual CCObject* getUserObject();
  virtual void setUserObject(CCObject* userObject);
  virtual CCGLProgram* getShaderProgram();
  virtual void setShaderProgram(CCGLProgram* program);
  virtual bool isRunning();

  virtual void registerScriptHandler(int handler);
  virtual void unregisterScriptHandler();
  int getScriptHandler() const { return scriptHandler_; }

  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  virtual void onExitTransitionDidStart();
  virtual void cleanup();
  virtual void draw();
  virtual void visit();
  virtual CCRectangle boundingBox();

  virtual void setActionManager(CCActionManager* actionManager);
  virtual CCActionManager* getActionManager();
  CCAction* runAction(CCAction* action);
  void stopAllActions();
  void stopAction(CCAction* action);
  void stopActionByTag(int tag);
  CCAction* getActionByTag(int tag);

  virtual void setScheduler(CCScheduler* scheduler);
  virtual CCScheduler* getScheduler();
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(CCScheduleSelector selector);
  void schedule(CCScheduleSelector selector, float interval);
  void unschedule(CCScheduleSelector selector);

  virtual void updateTransform();
  virtual CCAffineMatrix nodeToParentMatrix();
  virtual CCAffineMatrix parentToNodeMatrix();
  virtual CCAffineMatrix nodeToWorldMatrix();
  virtual CCAffineMatrix worldToNodeMatrix();
  CCPoint convertToNodeSpace(const CCPoint& worldPoint);
  CCPoint convertToWorldSpace(const CCPoint& nodePoint);
  CCPoint convertTouchToNodeSpace(CCTouch* touch);
  // Multiplies the modelview matrix by this node's transform.
  void transform();
  // Applies every ancestor's transform, root first.
  void transformAncestors();

 protected:
  void markTransformDirty() { transformDirty_ = inverseDirty_ = true; }
  void detachChild(CCNode* child, bool doCleanup);
  void reportScriptEvent(int event);

  float rotationX_;
  float rotationY_;
  float scaleX_;
  float scaleY_;
  float vertexZ_;
  CCPoint position_;
  float skewX_;
  float skewY_;
  CCPoint anchorPointInPoints_;
  CCPoint anchorPoint_;
  CCExtent contentSize_;
  CCAffineMatrix transform_;
  CCAffineMatrix inverse_;
  int zOrder_;
  CCArray* children_;  // retained; created by the first addChild
  CCNode* parent_;     // not retained
  int tag_;
  void* userData_;              // not owned
  CCObject* userObject_;        // retained
  CCGLProgram* shaderProgram_;  // retained
  int glServerState_;
  unsigned int orderOfArrival_;
  CCScheduler* scheduler_;          // retained
  CCActionManager* actionManager_;  // retained
  bool running_;
  bool transformDirty_;
  bool inverseDirty_;
  bool visible_;
  bool ignoreAnchorPointForPosition_;
  bool reorderChildDirty_;
  int scriptHandler_;
  int updateScriptHandler_;
  int scriptType_;
};

// The process-wide order-of-arrival counter (starts at 1).
extern unsigned int s_globalOrderOfArrival;

}  // namespace canvas
