// The node tree: children, life cycle, transforms and forwarding to the scheduler and actions.
#include "engine/nodes/CCNode.h"

#include <cfloat>
#include <cmath>

#include "engine/actions/CCActionManager.h"
#include "engine/director/CCDirector.h"
#include "engine/matrix/mat4.h"
#include "engine/matrix/matrix.h"
#include "engine/scheduler/CCScheduler.h"
#include "engine/script/CCScriptEngineManager.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/touch/CCTouch.h"

namespace canvas {

// Each added or reordered child is stamped with this value and it is then incremented, so a later
// stamp sorts after an earlier one among children of equal z order.
unsigned int s_globalOrderOfArrival = 1;

namespace {

// Looks the engine up through the manager on every call, so an engine installed or removed later
// is seen here; the result may be null, and each caller checks it.
CCScriptEngine* scriptEngine() { return CCScriptEngineManager::sharedManager()->getScriptEngine(); }

}  // namespace

// Starts with unit scale, zero anchor, identity matrices and both dirty flags set, so the first
// nodeToParentMatrix call builds the matrix; tag is -1 and there is no child array until the first
// addChild.
CCNode::CCNode()
    : rotationX_(0),
      rotationY_(0),
      scaleX_(1),
      scaleY_(1),
      vertexZ_(0),
      position_(CCPointZero),
      skewX_(0),
      skewY_(0),
      anchorPointInPoints_(CCPointZero),
      anchorPoint_(CCPointZero),
      contentSize_(CCExtentZero),
      transform_(ccAffineMatrixIdentity),
      inverse_(ccAffineMatrixIdentity),
      zOrder_(0),
      children_(nullptr),
      parent_(nullptr),
      tag_(-1),
      userData_(nullptr),
      userObject_(nullptr),
      shaderProgram_(nullptr),
      glServerState_(0),
      orderOfArrival_(0),
      scheduler_(nullptr),
      actionManager_(nullptr),
      running_(false),
      transformDirty_(true),
      inverseDirty_(true),
      visible_(true),
      ignoreAnchorPointForPosition_(false),
      reorderChildDirty_(false),
      scriptHandler_(0),
      updateScriptHandler_(0),
      scriptType_(kScriptTypeNone) {
  // Takes the director's scheduler and action manager and retains each, matching the releases in
  // the destructor; if either is null, the scheduling or action calls below do nothing.
  CCDirector* director = CCDirector::sharedDirector();
  scheduler_ = director->getScheduler();
  if (scheduler_) scheduler_->retain();
  actionManager_ = director->getActionManager();
  if (actionManager_) actionManager_->retain();
  CCScriptEngine* engine = scriptEngine();
  // Read once here; reportScriptEvent sends node events only when this is not kScriptTypeNone.
  scriptType_ = engine ? engine->getScriptType() : kScriptTypeNone;
}

// Clears each child's parent pointer before the array is released, so a child kept alive elsewhere
// does not point back at this node; the walk stops at the first null entry.
CCNode::~CCNode() {
  unregisterScriptHandler();
  // The update handler is removed separately because unregisterScriptHandler only handles
  // scriptHandler_.
  if (updateScriptHandler_ && scriptEngine()) scriptEngine()->removeScriptHandler(updateScriptHandler_);
  if (actionManager_) actionManager_->release();
  if (scheduler_) scheduler_->release();
  if (shaderProgram_) shaderProgram_->release();
  if (userObject_) userObject_->release();
  if (children_) {
    for (CCObject* object : *children_) {
      if (!object) break;
      static_cast<CCNode*>(object)->setParent(nullptr);
    }
    children_->release();
  }
}

// Constructs, runs the virtual init, deletes on failure and autoreleases on success, so a caller
// that keeps the node must retain it.
CCNode* CCNode::create() {
  CCNode* node = new CCNode();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

// The base has nothing that can fail; subclasses such as CCRGBACascading chain to it.
bool CCNode::init() { return true; }

void CCNode::update(float dt) {
  // Forwards the frame delta to the script update handler when one is set and an engine exists;
  // otherwise it does nothing.
  if (updateScriptHandler_ && scriptEngine()) scriptEngine()->executeSchedule(updateScriptHandler_, dt, this);
}

void CCNode::reportScriptEvent(int event) {
  if (scriptType_ != kScriptTypeNone && scriptEngine()) scriptEngine()->executeNodeEvent(this, event);
}

// --- geometry -------------------------------------------------------------------------------

void CCNode::setZOrder(int zOrder) {
  // Stores the value, then lets the parent restamp the order of arrival and mark its list for
  // sorting; with no parent only the value changes.
  setZOrderOnly(zOrder);
  if (parent_) parent_->reorderChild(this, zOrder);
}
// Sets the value without touching the parent's sort state; addChild and reorderChild call this so
// they do not re-enter reorderChild.
void CCNode::setZOrderOnly(int zOrder) { zOrder_ = zOrder; }
int CCNode::getZOrder() { return zOrder_; }
void CCNode::setVertexZ(float vertexZ) { vertexZ_ = vertexZ; }
float CCNode::getVertexZ() { return vertexZ_; }

void CCNode::setScaleX(float scaleX) {
  if (scaleX == scaleX_) return;  // an unchanged value leaves the transform clean
  scaleX_ = scaleX;
  markTransformDirty();
}
float CCNode::getScaleX() { return scaleX_; }
void CCNode::setScaleY(float scaleY) {
  if (scaleY == scaleY_) return;
  scaleY_ = scaleY;
  markTransformDirty();
}
float CCNode::getScaleY() { return scaleY_; }
void CCNode::setScale(float scale) {
  // Returns early only when both axes already match the new value.
  if (scale == scaleX_ && scale == scaleY_) return;
  scaleX_ = scaleY_ = scale;
  markTransformDirty();
}
// Returns only the x scale: after setScale(2, 3) this gives 2.
float CCNode::getScale() { return scaleX_; }
void CCNode::setScale(float scaleX, float scaleY) {
  if (scaleX == scaleX_ && scaleY == scaleY_) return;
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  markTransformDirty();
}

void CCNode::setPosition(const CCPoint& position) {
  if (position.x == position_.x && position.y == position_.y) return;
  position_ = position;
  markTransformDirty();
}
const CCPoint& CCNode::getPosition() { return position_; }
void CCNode::setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
// Both pointers are written without a check and must be valid.
void CCNode::getPosition(float* x, float* y) {
  *x = position_.x;
  *y = position_.y;
}
// Goes through setPosition so the unchanged-value check and the dirty marking also apply to
// single-axis changes.
void CCNode::setPositionX(float x) { setPosition(CCPoint(x, position_.y)); }
float CCNode::getPositionX() { return position_.x; }
void CCNode::setPositionY(float y) { setPosition(CCPoint(position_.x, y)); }
float CCNode::getPositionY() { return position_.y; }

void CCNode::setSkewX(float skewX) {
  if (skewX == skewX_) return;
  skewX_ = skewX;
  markTransformDirty();
}
float CCNode::getSkewX() { return skewX_; }
void CCNode::setSkewY(float skewY) {
  if (skewY == skewY_) return;
  skewY_ = skewY;
  markTransformDirty();
}
float CCNode::getSkewY() { return skewY_; }

void CCNode::setAnchorPoint(const CCPoint& anchorPoint) {
  if (anchorPoint.equals(anchorPoint_)) return;
  anchorPoint_ = anchorPoint;
  // The anchor in points is the normalised anchor times the content size: anchor (0.5, 0.5) on
  // 100x40 content gives (50, 20).
  anchorPointInPoints_ = CCPoint(contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y);
  markTransformDirty();
}
const CCPoint& CCNode::getAnchorPoint() { return anchorPoint_; }
const CCPoint& CCNode::getAnchorPointInPoints() { return anchorPointInPoints_; }

void CCNode::setContentSize(const CCExtent& contentSize) {
  if (contentSize.equals(contentSize_)) return;
  contentSize_ = contentSize;
  // Recomputed here too, so the anchor in points follows size changes: size 200x40 with anchor
  // (0.5, 0) gives (100, 0).
  anchorPointInPoints_ = CCPoint(contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y);
  markTransformDirty();
}
const CCExtent& CCNode::getContentSize() const { return contentSize_; }

// Does not dirty the transform; visit skips an invisible node together with its whole subtree.
void CCNode::setVisible(bool visible) { visible_ = visible; }
bool CCNode::isVisible() { return visible_; }

void CCNode::setRotation(float rotation) {
  // Sets both axes; getRotation returns only rotationX_.
  if (rotation == rotationX_ && rotation == rotationY_) return;
  rotationX_ = rotationY_ = rotation;
  markTransformDirty();
}
float CCNode::getRotation() { return rotationX_; }
void CCNode::setRotationX(float rotationX) {
  if (rotationX == rotationX_) return;
  rotationX_ = rotationX;
  markTransformDirty();
}
float CCNode::getRotationX() { return rotationX_; }
void CCNode::setRotationY(float rotationY) {
  if (rotationY == rotationY_) return;
  rotationY_ = rotationY;
  markTransformDirty();
}
float CCNode::getRotationY() { return rotationY_; }

void CCNode::setOrderOfArrival(unsigned int orderOfArrival) { orderOfArrival_ = orderOfArrival; }
unsigned int CCNode::getOrderOfArrival() { return orderOfArrival_; }
void CCNode::setGLServerState(int glServerState) { glServerState_ = glServerState; }
int CCNode::getGLServerState() { return glServerState_; }

void CCNode::setIgnoreAnchorPointForPosition(bool ignore) {
  // The flag decides whether the anchor offset is added back in nodeToParentMatrix, so a change
  // dirties the matrix.
  if (ignore == ignoreAnchorPointForPosition_) return;
  ignoreAnchorPointForPosition_ = ignore;
  markTransformDirty();
}
bool CCNode::isIgnoreAnchorPointForPosition() { return ignoreAnchorPointForPosition_; }

// --- children -------------------------------------------------------------------------------

void CCNode::addChild(CCNode* child) { addChild(child, child->zOrder_, child->tag_); }
void CCNode::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child->tag_); }

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
  // The array is created on the first add with room for four entries and released in the
  // destructor.
  if (!children_) {
    children_ = new CCArray();
    children_->initWithCapacity(4);
  }
  // Sorting is deferred: the list is only sorted on the next visit.
  reorderChildDirty_ = true;
  children_->addObject(child);
  child->setZOrderOnly(zOrder);
  child->tag_ = tag;
  child->setParent(this);
  // A fresh stamp makes children of equal z draw in the order they were added.
  child->setOrderOfArrival(s_globalOrderOfArrival++);
  // A child added to a running node is entered at once, so its paused selectors and actions resume
  // as they would under onEnter.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// A linear scan returns the first child with the tag, so with duplicate tags the earliest in array
// order wins; it returns null when no child has the tag or there are no children.
CCNode* CCNode::getChildByTag(int tag) {
  if (!children_) return nullptr;
  for (CCObject* object : *children_) {
    CCNode* child = static_cast<CCNode*>(object);
    if (child && child->tag_ == tag) return child;
  }
  return nullptr;
}

CCArray* CCNode::getChildren() { return children_; }
// Gives 0 before the first addChild, since the array does not exist yet.
unsigned int CCNode::getChildrenCount() const { return children_ ? children_->count() : 0; }
// Only stores the pointer: no retain, and no removal from a former parent.
void CCNode::setParent(CCNode* parent) { parent_ = parent; }
CCNode* CCNode::getParent() { return parent_; }

void CCNode::removeFromParent() { removeFromParentAndCleanup(true); }
// Does nothing for a node without a parent; the default of true also stops actions and scheduled
// selectors.
void CCNode::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child) { removeChild(child, true); }

// Exit callbacks run only while this node is running, mirroring the enter calls in addChild, with
// the transition event first; the child is still in the array, and callers remove it afterwards.
void CCNode::detachChild(CCNode* child, bool doCleanup) {
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (doCleanup) child->cleanup();
  child->setParent(nullptr);
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
  // A missing array or a node that is not a child returns early, so a second removal does nothing.
  if (!children_ || !children_->containsObject(child)) return;
  detachChild(child, cleanup);
  children_->removeObject(child);
}

void CCNode::removeChildByTag(int tag) { removeChildByTag(tag, true); }
// Only the first child with the tag is removed.
void CCNode::removeChildByTag(int tag, bool cleanup) {
  CCNode* child = getChildByTag(tag);
  if (child) removeChild(child, cleanup);
}

void CCNode::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Detaches every child up to the first null entry, then empties the array in one step.
void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
  if (!children_ || children_->count() == 0) return;
  for (CCObject* object : *children_) {
    if (!object) break;
    detachChild(static_cast<CCNode*>(object), cleanup);
  }
  children_->removeAllObjects();
}

// Does not move the child; the new stamp puts it last among equal z. For example, A (z 0, stamp 5)
// and B (z 0, stamp 6) become B, A after reorderChild(A, 0) stamps A with 7.
void CCNode::reorderChild(CCNode* child, int zOrder) {
  reorderChildDirty_ = true;
  child->setOrderOfArrival(s_globalOrderOfArrival++);
  child->setZOrderOnly(zOrder);
}

void CCNode::sortAllChildren() {
  // Skips all work when nothing was added or reordered since the last sort.
  if (!reorderChildDirty_ || !children_) return;
  // Stable insertion sort in place: by z, then by order of arrival.
  CCObject** items = children_->data->items;
  unsigned int count = children_->data->count;
  for (unsigned int i = 1; i < count; ++i) {
    CCNode* moving = static_cast<CCNode*>(items[i]);
    int j = static_cast<int>(i) - 1;
    while (j >= 0) {
      CCNode* other = static_cast<CCNode*>(items[j]);
      // An element moves left only when it is strictly earlier, so equal keys keep their order: z
      // values 1, -1, 0 with stamps 3, 4, 5 end as -1, 0, 1.
      bool precedes = moving->zOrder_ < other->zOrder_ ||
                      (moving->zOrder_ == other->zOrder_ && moving->orderOfArrival_ < other->orderOfArrival_);
      if (!precedes) break;
      items[j + 1] = items[j];
      --j;
    }
    items[j + 1] = moving;
  }
  reorderChildDirty_ = false;
}

// --- attachments ----------------------------------------------------------------------------

int CCNode::getTag() const { return tag_; }
void CCNode::setTag(int tag) { tag_ = tag; }
void* CCNode::getUserData() { return userData_; }
void CCNode::setUserData(void* userData) { userData_ = userData; }
CCObject* CCNode::getUserObject() { return userObject_; }
// The new object is retained before the old one is released, so setting the same object again does
// not free it in between.
void CCNode::setUserObject(CCObject* userObject) {
  if (userObject) userObject->retain();
  if (userObject_) userObject_->release();
  userObject_ = userObject;
}
CCGLProgram* CCNode::getShaderProgram() { return shaderProgram_; }
// Same order as setUserObject: retain the new, then release the old.
void CCNode::setShaderProgram(CCGLProgram* program) {
  if (program) program->retain();
  if (shaderProgram_) shaderProgram_->release();
  shaderProgram_ = program;
}
bool CCNode::isRunning() { return running_; }

void CCNode::registerScriptHandler(int handler) {
  // Replacing a handler first removes the previous one from the engine.
  unregisterScriptHandler();
  scriptHandler_ = handler;
}

void CCNode::unregisterScriptHandler() {
  if (scriptHandler_ && scriptEngine()) scriptEngine()->removeScriptHandler(scriptHandler_);
  scriptHandler_ = 0;
}

// --- life cycle -----------------------------------------------------------------------------

void CCNode::onEnter() {
  // Marked running before the children are entered, so children added in their callbacks are
  // entered by addChild.
  running_ = true;
  reportScriptEvent(kCCNodeOnEnter);
  if (children_) {
    for (unsigned int i = 0; i < children_->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children_->objectAtIndex(i));
      if (!child) break;
      // Skips children that are already running, so a child entered by addChild during this loop
      // is not entered twice.
      if (!child->running_) child->onEnter();
    }
  }
  // Selectors and actions added while not running were added paused (the !running_ arguments
  // below); this resumes them.
  if (scheduler_) scheduler_->resumeTarget(this);
  if (actionManager_) actionManager_->resumeTarget(this);
}

void CCNode::onEnterTransitionDidFinish() {
  // The parent reports before its children, while onExitTransitionDidStart and onExit notify the
  // children first.
  reportScriptEvent(kCCNodeOnEnterTransitionDidFinish);
  if (children_) {
    for (unsigned int i = 0; i < children_->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children_->objectAtIndex(i));
      if (child) child->onEnterTransitionDidFinish();
    }
  }
}

void CCNode::onExitTransitionDidStart() {
  if (children_) {
    for (unsigned int i = 0; i < children_->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children_->objectAtIndex(i));
      if (child) child->onExitTransitionDidStart();
    }
  }
  reportScriptEvent(kCCNodeOnExitTransitionDidStart);
}

void CCNode::onExit() {
  // Paused rather than removed, so a later onEnter resumes them; clearing running_ makes later
  // schedule calls add paused.
  if (scheduler_) scheduler_->pauseTarget(this);
  if (actionManager_) actionManager_->pauseTarget(this);
  running_ = false;
  if (children_) {
    for (unsigned int i = 0; i < children_->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children_->objectAtIndex(i));
      if (child) child->onExit();
    }
  }
  reportScriptEvent(kCCNodeOnExit);
}

void CCNode::cleanup() {
  // Unlike onExit, this removes actions and selectors for the whole subtree instead of pausing
  // them.
  stopAllActions();
  if (scheduler_) scheduler_->unscheduleAllForTarget(this);
  reportScriptEvent(kCCNodeOnCleanup);
  if (children_) {
    for (unsigned int i = 0; i < children_->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children_->objectAtIndex(i));
      if (child) child->cleanup();
    }
  }
}

// Empty in the base; visit calls it between the negative-z children and the rest.
void CCNode::draw() {}

void CCNode::visit() {
  if (!visible_) return;
  // The push and pop keep this node's transform confined to its subtree.
  mxGLPushMatrix();
  transform();
  if (children_ && children_->count() > 0) {
    sortAllChildren();
    unsigned int i = 0;
    for (; i < children_->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children_->objectAtIndex(i));
      // The first loop stops at the first child with z of at least 0 and leaves i there: children
      // with z -2, -1, 0, 3 draw as -2, -1, this node, 0, 3.
      if (!child || child->zOrder_ >= 0) break;
      child->visit();
    }
    draw();
    // The count is read again each time: children appended while visiting are visited too.
    for (; i < children_->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children_->objectAtIndex(i));
      if (child) child->visit();
    }
  } else {
    draw();
  }
  // Resets this node's own stamp after each visit; addChild and reorderChild stamp it again.
  orderOfArrival_ = 0;
  mxGLPopMatrix();
}

CCRectangle CCNode::boundingBox() {
  // The content rectangle from the origin, mapped by the parent-relative matrix, so the box is in
  // the parent's coordinates.
  CCRectangle rect(0, 0, contentSize_.width, contentSize_.height);
  return ccAffineMatrixApplyToRectangle(rect, nodeToParentMatrix());
}

// --- actions and scheduling -----------------------------------------------------------------

void CCNode::setActionManager(CCActionManager* actionManager) {
  // The node's actions are stopped on the old manager before the switch; the new manager is
  // retained before the old one is released.
  if (actionManager == actionManager_) return;
  stopAllActions();
  if (actionManager) actionManager->retain();
  if (actionManager_) actionManager_->release();
  actionManager_ = actionManager;
}
CCActionManager* CCNode::getActionManager() { return actionManager_; }

CCAction* CCNode::runAction(CCAction* action) {
  // Added paused when the node is not running, and onEnter resumes it; without a manager the
  // action is returned unused.
  if (actionManager_) actionManager_->addAction(action, this, !running_);
  return action;
}
void CCNode::stopAllActions() {
  if (actionManager_) actionManager_->removeAllActionsFromTarget(this);
}
void CCNode::stopAction(CCAction* action) {
  if (actionManager_) actionManager_->removeAction(action);
}
void CCNode::stopActionByTag(int tag) {
  // The tag is cast to unsigned, so with a 32-bit int -1 becomes 4294967295.
  if (actionManager_) actionManager_->removeActionByTag(static_cast<unsigned int>(tag), this);
}
CCAction* CCNode::getActionByTag(int tag) {
  return actionManager_ ? actionManager_->getActionByTag(static_cast<unsigned int>(tag), this) : nullptr;
}

void CCNode::setScheduler(CCScheduler* scheduler) {
  if (scheduler == scheduler_) return;
  // Selectors are removed from the old scheduler only; nothing is moved to the new one.
  if (scheduler_) scheduler_->unscheduleAllForTarget(this);
  if (scheduler) scheduler->retain();
  if (scheduler_) scheduler_->release();
  scheduler_ = scheduler;
}
CCScheduler* CCNode::getScheduler() { return scheduler_; }

void CCNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }
void CCNode::scheduleUpdateWithPriority(int priority) {
  // Added paused when the node is not running, and resumed by onEnter.
  if (scheduler_) scheduler_->scheduleUpdateForTarget(this, priority, !running_);
}
void CCNode::unscheduleUpdate() {
  if (scheduler_) scheduler_->unscheduleUpdateForTarget(this);
  // Also drops the script update handler, so update stops forwarding.
  if (updateScriptHandler_) {
    if (scriptEngine()) scriptEngine()->removeScriptHandler(updateScriptHandler_);
    updateScriptHandler_ = 0;
  }
}
void CCNode::schedule(CCScheduleSelector selector) { schedule(selector, 0.0f); }
void CCNode::schedule(CCScheduleSelector selector, float interval) {
  // Repeats forever with no delay, and is added paused when the node is not running.
  if (scheduler_)
    scheduler_->scheduleSelector(selector, this, interval, kRepeatForeverCount, 0.0f, !running_);
}
void CCNode::unschedule(CCScheduleSelector selector) {
  // A null selector is ignored.
  if (selector && scheduler_) scheduler_->unscheduleSelector(selector, this);
}

// --- transforms -----------------------------------------------------------------------------

void CCNode::updateTransform() {
  // The base does no work for itself and only recurses, so overriding children are reached.
  if (!children_) return;
  for (unsigned int i = 0; i < children_->count(); ++i) {
    CCNode* child = static_cast<CCNode*>(children_->objectAtIndex(i));
    if (child) child->updateTransform();
  }
}

CCAffineMatrix CCNode::nodeToParentMatrix() {
  // Cached until a setter marks it dirty. For position (100, 50), anchor in points (10, 20), scale
  // 2, no rotation and no skew: x = 100 - 10*2 = 80 and y = 50 - 20*2 = 10, so the matrix is {2,
  // 0, 0, 2, 80, 10}.
  if (transformDirty_) {
    float x = position_.x;
    float y = position_.y;
    if (ignoreAnchorPointForPosition_) {
      // Adding the anchor here cancels the anchor subtraction below, so with unit scale and no
      // rotation the bottom-left corner sits at the position.
      x += anchorPointInPoints_.x;
      y += anchorPointInPoints_.y;
    }
    float cx = 1, sx = 0, cy = 1, sy = 0;
    if (rotationX_ != 0.0f || rotationY_ != 0.0f) {
      // Degrees become radians with the sign flipped, so positive angles turn clockwise.
      float radiansX = -rotationX_ * 0.017453292f;
      float radiansY = -rotationY_ * 0.017453292f;
      cx = std::cos(radiansX);
      sx = std::sin(radiansX);
      cy = std::cos(radiansY);
      sy = std::sin(radiansY);
    }
    bool needsSkewMatrix = skewX_ != 0.0f || skewY_ != 0.0f;
    // The anchor test of CCPoint::equals against zero, written out: this runs for every moved
    // sprite of a batch every frame.
    const bool anchored =
        !(std::fabs(anchorPointInPoints_.x) < FLT_EPSILON && std::fabs(anchorPointInPoints_.y) < FLT_EPSILON);
    if (!needsSkewMatrix && anchored) {
      // Without skew, the anchor offset is rotated, scaled and folded straight into the
      // translation; with skew it is applied as a translation after the skew concat instead.
      x += cy * -anchorPointInPoints_.x * scaleX_ + -sx * -anchorPointInPoints_.y * scaleY_;
      y += sy * -anchorPointInPoints_.x * scaleX_ + cx * -anchorPointInPoints_.y * scaleY_;
    }
    transform_ = CCAffineMatrix{cy * scaleX_, sy * scaleX_, -sx * scaleY_, cx * scaleY_, x, y};
    if (needsSkewMatrix) {
      // The off-diagonal terms are the tangents of the skew angles, converted from degrees.
      CCAffineMatrix skew = ccAffineMatrixBuild(1.0f, std::tan(skewY_ * 0.017453292f),
                                                std::tan(skewX_ * 0.017453292f), 1.0f, 0.0f, 0.0f);
      transform_ = ccAffineMatrixConcat(skew, transform_);
      if (anchored) {
        transform_ = ccAffineMatrixTranslate(transform_, -anchorPointInPoints_.x, -anchorPointInPoints_.y);
      }
    }
    transformDirty_ = false;
  }
  return transform_;
}

CCAffineMatrix CCNode::parentToNodeMatrix() {
  if (inverseDirty_) {
    // Cached separately: markTransformDirty sets both flags, and nodeToParentMatrix clears only
    // its own.
    inverse_ = ccAffineMatrixInvert(nodeToParentMatrix());
    inverseDirty_ = false;
  }
  return inverse_;
}

CCAffineMatrix CCNode::nodeToWorldMatrix() {
  CCAffineMatrix t = nodeToParentMatrix();
  // Concatenates each ancestor's matrix up to the root on every call, with no caching, so the cost
  // grows with depth.
  for (CCNode* p = parent_; p; p = p->parent_) t = ccAffineMatrixConcat(t, p->nodeToParentMatrix());
  return t;
}

// Inverted afresh on every call.
CCAffineMatrix CCNode::worldToNodeMatrix() { return ccAffineMatrixInvert(nodeToWorldMatrix()); }

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
  return ccAffineMatrixApplyToPoint(worldPoint, worldToNodeMatrix());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
  return ccAffineMatrixApplyToPoint(nodePoint, nodeToWorldMatrix());
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) {
  // The touch location is treated as a world point.
  return ccAffineMatrixApplyToPoint(touch->getLocation(), worldToNodeMatrix());
}

void CCNode::transform() {
  CCAffineMatrix t = nodeToParentMatrix();
  mxMat4 m;
  CGAffineToGL(&t, &m);
  // Element 14 is the z translation in the GL column-major layout, so vertexZ_ sets the depth.
  m.mat[14] = vertexZ_;
  mxGLMultMatrix(&m);
}

void CCNode::transformAncestors() {
  if (parent_) {
    // Recursing before transforming applies the root first, down to this node's parent but not
    // this node itself.
    parent_->transformAncestors();
    parent_->transform();
  }
}

}  // namespace canvas
