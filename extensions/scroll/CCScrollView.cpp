// CCScrollView: dragging, inertia, bouncing, pinch zoom and scissor clipping.
#include "extensions/scroll/CCScrollView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/actions/CCCallFunc.h"
#include "engine/actions/CCCallFuncN.h"
#include "engine/actions/CCEaseExponential.h"
#include "engine/actions/CCMoveTo.h"
#include "engine/actions/CCSequence.h"
#include "engine/director/CCDirector.h"
#include "engine/matrix/matrix.h"
#include "engine/platform/CCEGLViewProtocol.h"
#include "engine/support/ccScreenDensity.h"
#include "engine/touch/CCTouch.h"
#include "engine/touch/CCTouchDispatcher.h"

namespace canvas {
namespace extension {
namespace {

// Duration used by setContentOffset when animated is true.
constexpr float kAnimatedScrollSeconds = 0.15f;
// For example, a 200-point-wide view may overscroll 40 points past each horizontal limit during
// inertia.
constexpr float kBounceMargin = 0.2f;  // of the view size, beyond each edge
// A single touch must move this far before the content follows. For example, 30 points at a view
// scale of 2 and 320 dpi is exactly 0.1875 inch.
constexpr float kDragThresholdInch = 0.1875f;

float screenDPI() { return static_cast<float>(ccGetScreenDPI()); }

}  // namespace

// Inert defaults. Real setup happens in initWithViewSize, and until then there is no container or
// touch array.
CCScrollView::CCScrollView()
    : decelerationRate_(0.975f),
      stopDistance_(5.0f),
      delegate_(nullptr),
      direction_(kCCScrollViewDirectionBoth),
      dragging_(false),
      container_(nullptr),
      touchMoved_(false),
      bounceable_(false),
      clippingToBounds_(false),
      touchLength_(0),
      touches_(nullptr),
      minScale_(0),
      maxScale_(0),
      scissorRestored_(false) {}

CCScrollView::~CCScrollView() {
  if (touches_) touches_->release();
}

// On failure the object is deleted directly. On success it is autoreleased, so the caller must
// retain it to keep it.
CCScrollView* CCScrollView::create(CCExtent viewSize, CCNode* container) {
  CCScrollView* view = new CCScrollView();
  if (!view->initWithViewSize(viewSize, container)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool CCScrollView::init() { return initWithViewSize(CCExtent(200, 200), nullptr); }

bool CCScrollView::initWithViewSize(CCExtent viewSize, CCNode* container) {
  if (!CCLayer::init()) return false;
  // Without a container, an empty layer is created to hold the content.
  container_ = container ? container : CCLayer::create();
  container_->setIgnoreAnchorPointForPosition(false);
  // Anchoring at the bottom-left makes the container's position equal to the content offset.
  container_->setAnchorPoint(CCPoint(0, 0));
  setViewSize(viewSize);
  // The touch array does not exist yet at this point, which is why setTouchEnabled checks it for
  // null.
  setTouchEnabled(true);
  if (touches_) touches_->release();
  touches_ = new CCArray();
  delegate_ = nullptr;
  bounceable_ = true;
  clippingToBounds_ = true;
  direction_ = kCCScrollViewDirectionBoth;
  container_->setPosition(CCPoint(0, 0));
  touchLength_ = 0;
  // Because this child is the container, addChild places it directly under the layer.
  addChild(container_);
  // With equal limits, pinch zoom cannot change the scale until the caller widens the range.
  minScale_ = maxScale_ = 1.0f;
  return true;
}

void CCScrollView::setViewSize(CCExtent size) {
  viewSize_ = size;
  // The base class setter is called, so the container keeps its size. Bounce insets are not
  // recomputed here.
  CCNode::setContentSize(size);
}

void CCScrollView::setContainer(CCNode* container) {
  // A null container is ignored, and the current one stays.
  if (!container) return;
  container->retain();  // removing the children may drop the last reference to it
  // This also removes and cleans up the previous container.
  removeAllChildrenWithCleanup(true);
  container->setIgnoreAnchorPointForPosition(false);
  container->setAnchorPoint(CCPoint(0, 0));
  container_ = container;
  addChild(container_);
  // addChild now holds the container, so this release balances the retain above.
  container->release();
  setViewSize(viewSize_);
}

// Setting the content size resizes the container, not the view.
void CCScrollView::setContentSize(const CCExtent& size) {
  // The layer's own initialisation sets a size before any container exists.
  if (!container_) return;
  container_->setContentSize(size);
  updateBounceInsets();
}

const CCExtent& CCScrollView::getContentSize() const {
  return container_ ? container_->getContentSize() : CCNode::getContentSize();
}

void CCScrollView::addChild(CCNode* child) { addChild(child, child->getZOrder(), child->getTag()); }

void CCScrollView::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child->getTag()); }

// Every child is anchored at its origin. Children other than the container go into the container,
// so they scroll with it.
void CCScrollView::addChild(CCNode* child, int zOrder, int tag) {
  child->setIgnoreAnchorPointForPosition(false);
  child->setAnchorPoint(CCPoint(0, 0));
  if (container_ != child) {
    container_->addChild(child, zOrder, tag);
  } else {
    CCLayer::addChild(child, zOrder, tag);
  }
}

// --- offsets ------------------------------------------------------------------------------

CCPoint CCScrollView::getContentOffset() { return container_->getPosition(); }

// Immediate moves set the position, notify the delegate and run onContentOffsetChanged. Animated
// moves do the same over time through an action.
void CCScrollView::setContentOffset(CCPoint offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kAnimatedScrollSeconds);
    return;
  }
  // For example, a 200-wide view over 500-wide content allows x from -300 to 0, so an offset of
  // -400 becomes -300.
  if (!bounceable_) {
    CCPoint minOffset = minContainerOffset();
    CCPoint maxOffset = maxContainerOffset();
    offset.x = std::max(minOffset.x, std::min(maxOffset.x, offset.x));
    offset.y = std::max(minOffset.y, std::min(maxOffset.y, offset.y));
  }
  container_->setPosition(offset);
  // The delegate hears every immediate move, including each inertia step.
  if (delegate_) delegate_->scrollViewDidScroll(this);
  onContentOffsetChanged();
}

// The scheduled callback reports intermediate positions each frame, and the final callback stops
// it. This path neither clamps nor calls onContentOffsetChanged.
void CCScrollView::setContentOffsetInDuration(CCPoint offset, float duration) {
  CCFiniteTimeAction* scroll = CCMoveTo::create(duration, offset);
  CCFiniteTimeAction* expire =
      CCCallFuncN::create(this, callfuncN_selector(CCScrollView::stoppedAnimatedScroll));
  container_->runAction(CCSequence::create(scroll, expire, nullptr));
  schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

// Same as above, with the move eased out exponentially.
void CCScrollView::setContentOffsetInDurationEaseOut(CCPoint offset, float duration) {
  CCFiniteTimeAction* scroll = CCEaseExponentialOut::create(CCMoveTo::create(duration, offset));
  CCFiniteTimeAction* expire =
      CCCallFuncN::create(this, callfuncN_selector(CCScrollView::stoppedAnimatedScroll));
  container_->runAction(CCSequence::create(scroll, expire, nullptr));
  schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

// Reporting stops once a drag begins.
void CCScrollView::performedAnimatedScroll(float /*dt*/) {
  if (dragging_) {
    unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
    return;
  }
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

void CCScrollView::stoppedAnimatedScroll(CCNode* /*node*/) {
  unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

// The scaled content size is used. When the content is smaller than the view, this minimum exceeds
// the maximum of 0.
CCPoint CCScrollView::minContainerOffset() {
  return CCPoint(viewSize_.width - container_->getContentSize().width * container_->getScaleX(),
                 viewSize_.height - container_->getContentSize().height * container_->getScaleY());
}

CCPoint CCScrollView::maxContainerOffset() { return CCPoint(0, 0); }

void CCScrollView::updateBounceInsets() {
  if (!container_) return;
  // For example, a 200x100 view over 500x100 content gives a maximum inset of (40, 20) and a
  // minimum of (-340, -20).
  CCPoint margin(kBounceMargin * viewSize_.width, kBounceMargin * viewSize_.height);
  maxInset_ = maxContainerOffset() + margin;
  minInset_ = minContainerOffset() - margin;
}

// Only the scrolling axes are pulled back within the limits.
void CCScrollView::relocateContainer(bool animated) {
  CCPoint oldPoint = container_->getPosition();
  CCPoint minOffset = minContainerOffset();
  CCPoint maxOffset = maxContainerOffset();
  float newX = oldPoint.x;
  float newY = oldPoint.y;
  if (direction_ == kCCScrollViewDirectionBoth || direction_ == kCCScrollViewDirectionHorizontal) {
    // When the minimum exceeds the maximum, x ends at 0 and y ends at the minimum. For example,
    // 100-high content in a 200-high view gets y = 100, pinned to the top.
    newX = std::min(std::max(newX, minOffset.x), maxOffset.x);
  }
  if (direction_ == kCCScrollViewDirectionBoth || direction_ == kCCScrollViewDirectionVertical) {
    newY = std::max(std::min(newY, maxOffset.y), minOffset.y);
  }
  // Nothing moves and no delegate is called when the container is already within limits.
  if (newX != oldPoint.x || newY != oldPoint.y) setContentOffset(CCPoint(newX, newY), animated);
  updateBounceInsets();
}

// --- zoom ---------------------------------------------------------------------------------

float CCScrollView::getZoomScale() { return container_->getScale(); }

// The requested scale is compared before clamping.
void CCScrollView::setZoomScale(float scale) {
  if (container_->getScale() == scale) return;
  CCPoint center;
  // A new single touch resets touchLength_, and a pinch sets it. While it is nonzero, zooming
  // centres on the last touch point.
  if (touchLength_ == 0.0f) {
    center = convertToWorldSpace(CCPoint(viewSize_.width * 0.5f, viewSize_.height * 0.5f));
  } else {
    center = touchPoint_;
  }
  // The centre is taken into container space before scaling and back out after. The drift is the
  // distance that point moved, and shifting by it keeps the point under the centre.
  CCPoint oldCenter = container_->convertToNodeSpace(center);
  container_->setScale(std::max(minScale_, std::min(maxScale_, scale)));
  CCPoint newCenter = container_->convertToWorldSpace(oldCenter);
  CCPoint drift = center - newCenter;
  // The zoom is reported before the offset change, which then reports a scroll.
  if (delegate_) delegate_->scrollViewDidZoom(this);
  setContentOffset(container_->getPosition() + drift);
}

// --- inertia ------------------------------------------------------------------------------

void CCScrollView::deaccelerateScrolling(float /*dt*/) {
  if (dragging_) {
    unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
    return;
  }
  container_->setPosition(container_->getPosition() + scrollDistance_);
  // While bouncing is on, the bounce margins widen the limits.
  CCPoint maxOffset = bounceable_ ? maxInset_ : maxContainerOffset();
  CCPoint minOffset = bounceable_ ? minInset_ : minContainerOffset();
  // Only x is clamped here. setContentOffset clamps both axes only when bouncing is off.
  float newX = std::max(std::min(container_->getPosition().x, maxOffset.x), minOffset.x);
  float newY = container_->getPosition().y;
  // For example, a 20-point step falls to 5 or less after about 55 frames at 0.975.
  scrollDistance_ = scrollDistance_ * decelerationRate_;
  setContentOffset(CCPoint(newX, newY));

  // Inertia stops when the step is slow enough, or when the container reaches or passes a limit.
  // The container is then animated back inside the real limits.
  if ((std::fabs(scrollDistance_.x) <= stopDistance_ && std::fabs(scrollDistance_.y) <= stopDistance_) ||
      newY > maxOffset.y || newY < minOffset.y || newX > maxOffset.x || newX < minOffset.x ||
      newX == maxOffset.x || newX == minOffset.x || newY == maxOffset.y || newY == minOffset.y) {
    unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
    relocateContainer(true);
  }
}

// --- geometry and drawing -----------------------------------------------------------------

CCRectangle CCScrollView::getViewRect() {
  // The rectangle is in world space, and the accumulated scales of this node and its ancestors
  // size it.
  CCPoint origin = convertToWorldSpace(CCPointZero);
  float scaleX = getScaleX();
  float scaleY = getScaleY();
  for (CCNode* p = getParent(); p; p = p->getParent()) {
    scaleX *= p->getScaleX();
    scaleY *= p->getScaleY();
  }
  // A mirrored ancestor puts the origin on the other side; the rectangle stays positive.
  if (scaleX < 0) {
    // For example, with scale -1, origin x 300 and width 200, the origin becomes 100 and the width
    // 200.
    origin.x += viewSize_.width * scaleX;
    scaleX = -scaleX;
  }
  if (scaleY < 0) {
    origin.y += viewSize_.height * scaleY;
    scaleY = -scaleY;
  }
  return CCRectangle(origin.x, origin.y, viewSize_.width * scaleX, viewSize_.height * scaleY);
}

void CCScrollView::beforeDraw() {
  if (!clippingToBounds_) return;
  // Cleared every frame so that afterDraw knows whether to restore an outer scissor rectangle or
  // disable the test.
  scissorRestored_ = false;
  CCEGLViewProtocol* glView = CCDirector::sharedDirector()->getOpenGLView();
  if (!glView) return;
  CCRectangle frame = getViewRect();
  if (glView->isScissorEnabled()) {
    scissorRestored_ = true;
    // An active scissor belongs to an enclosing clip. It is saved for afterDraw, and only the
    // overlap with it is drawn.
    parentScissorRect_ = glView->getScissorRect();
    if (frame.intersectsRectangle(parentScissorRect_)) {
      float x = std::max(frame.getMinX(), parentScissorRect_.getMinX());
      float y = std::max(frame.getMinY(), parentScissorRect_.getMinY());
      float xx = std::min(frame.getMaxX(), parentScissorRect_.getMaxX());
      float yy = std::min(frame.getMaxY(), parentScissorRect_.getMaxY());
      glView->setScissorInPoints(x, y, xx - x, yy - y);
    } else {
      // Outside the enclosing clip: nothing of this view may show.
      glView->setScissorInPoints(frame.getMinX(), frame.getMinY(), 0, 0);
    }
  } else {
    // The test is turned on only here, and afterDraw turns it off again.
    glEnable(GL_SCISSOR_TEST);
    glView->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
  }
}

// Must follow the matching beforeDraw in the same visit, since it relies on the state beforeDraw
// stored.
void CCScrollView::afterDraw() {
  if (!clippingToBounds_) return;
  CCEGLViewProtocol* glView = CCDirector::sharedDirector()->getOpenGLView();
  if (scissorRestored_) {
    if (glView) {
      glView->setScissorInPoints(parentScissorRect_.origin.x, parentScissorRect_.origin.y,
                                 parentScissorRect_.size.width, parentScissorRect_.size.height);
    }
  } else if (glView) {
    glDisable(GL_SCISSOR_TEST);
  }
}

// The clip surrounds the children and the layer's own draw. Children up to the first one with z
// order 0 or more draw beneath the layer's own draw, and the rest draw above it.
void CCScrollView::visit() {
  if (!isVisible()) return;
  mxGLPushMatrix();
  transform();
  beforeDraw();
  CCArray* children = getChildren();
  if (children && children->count() > 0) {
    unsigned int i = 0;
    for (; i < children->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
      if (child->getZOrder() >= 0) break;
      child->visit();
    }
    draw();
    for (; i < children->count(); ++i) static_cast<CCNode*>(children->objectAtIndex(i))->visit();
  } else {
    draw();
  }
  afterDraw();
  mxGLPopMatrix();
}

// --- touches ------------------------------------------------------------------------------

void CCScrollView::registerWithTouchDispatcher() {
  // The final false means touches are not swallowed, so other handlers still receive them.
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

void CCScrollView::setTouchEnabled(bool enabled) {
  CCLayer::setTouchEnabled(enabled);
  // Clearing the touch state keeps a drag or pinch from surviving a disable.
  if (!enabled) {
    dragging_ = false;
    touchMoved_ = false;
    if (touches_) touches_->removeAllObjects();
  }
}

float CCScrollView::convertDistanceFromPointToInch(float points) {
  CCEGLViewProtocol* glView = CCDirector::sharedDirector()->getOpenGLView();
  // The view's x and y scales are averaged. Without a GL view, points are used as they are.
  float factor = glView ? (glView->getScaleX() + glView->getScaleY()) / 2 : 1.0f;
  return points * factor / screenDPI();
}

bool CCScrollView::ccTouchBegan(CCTouch* touch, CCEvent* /*event*/) {
  if (!isVisible()) return false;
  CCRectangle frame = getViewRect();
  // A touch is refused after a drag has started, outside the visible rectangle, or when three or
  // more touches are already tracked.
  if (touches_->count() > 2 || touchMoved_ ||
      !frame.containsPoint(container_->convertToWorldSpace(container_->convertTouchToNodeSpace(touch)))) {
    return false;
  }
  if (!touches_->containsObject(touch)) touches_->addObject(touch);

  // One finger starts a drag from this point, with no inertia step yet.
  if (touches_->count() == 1) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    touchMoved_ = false;
    dragging_ = true;
    scrollDistance_ = CCPoint(0, 0);
    touchLength_ = 0;
  } else if (touches_->count() == 2) {
    CCTouch* first = static_cast<CCTouch*>(touches_->objectAtIndex(0));
    CCTouch* second = static_cast<CCTouch*>(touches_->objectAtIndex(1));
    // The pinch midpoint, in view space, becomes the zoom centre. The finger distance in container
    // space is the baseline, and dragging is switched off so moves zoom instead.
    touchPoint_ = (convertTouchToNodeSpace(first) + convertTouchToNodeSpace(second)) * 0.5f;
    touchLength_ = ccPointDistance(container_->convertTouchToNodeSpace(first),
                                   container_->convertTouchToNodeSpace(second));
    dragging_ = false;
  }
  return true;
}

void CCScrollView::ccTouchMoved(CCTouch* touch, CCEvent* /*event*/) {
  if (!isVisible()) return;
  if (!touches_->containsObject(touch)) return;

  if (touches_->count() == 1 && dragging_) {
    CCPoint newPoint = convertTouchToNodeSpace(touch);
    CCPoint move = newPoint - touchPoint_;
    float distance;
    // A one-axis view measures movement only along its axis. A two-axis view uses the full length.
    if (direction_ == kCCScrollViewDirectionVertical) {
      distance = move.y;
    } else if (direction_ == kCCScrollViewDirectionHorizontal) {
      distance = move.x;
    } else {
      distance = move.getLength();
    }
    if (!touchMoved_) {
      if (std::fabs(convertDistanceFromPointToInch(distance)) < kDragThresholdInch) return;
      // The threshold itself is not applied: the content follows from this event on.
      move = CCPoint(0, 0);
    }
    touchPoint_ = newPoint;
    touchMoved_ = true;
    // This is called on every move past the threshold, with a zero move on the first.
    onDragStarted(move);
    // The content follows only while the finger stays inside the visible rectangle.
    if (getViewRect().containsPoint(convertToWorldSpace(newPoint))) {
      if (direction_ == kCCScrollViewDirectionHorizontal) {
        move = CCPoint(move.x, 0);
      } else if (direction_ == kCCScrollViewDirectionVertical) {
        move = CCPoint(0, move.y);
      }
      // The last step is kept as the starting speed for inertia.
      scrollDistance_ = move;
      setContentOffset(container_->getPosition() + move);
    }
  } else if (touches_->count() == 2 && !dragging_) {
    CCTouch* first = static_cast<CCTouch*>(touches_->objectAtIndex(0));
    CCTouch* second = static_cast<CCTouch*>(touches_->objectAtIndex(1));
    float length = ccPointDistance(container_->convertTouchToNodeSpace(first),
                                   container_->convertTouchToNodeSpace(second));
    // The current zoom is scaled by the ratio of the current finger distance to the baseline.
    setZoomScale(getZoomScale() * length / touchLength_);
  }
}

void CCScrollView::ccTouchEnded(CCTouch* touch, CCEvent* /*event*/) {
  if (!isVisible()) return;
  if (touches_->containsObject(touch)) {
    // Inertia starts only when the lifted finger was the only one and had dragged.
    if (touches_->count() == 1 && touchMoved_)
      schedule(schedule_selector(CCScrollView::deaccelerateScrolling));
    touches_->removeObject(touch);
  }
  // Once every finger is up, a new drag can begin.
  if (touches_->count() == 0) {
    dragging_ = false;
    touchMoved_ = false;
  }
}

// Cancelling drops the touch without starting inertia.
void CCScrollView::ccTouchCancelled(CCTouch* touch, CCEvent* /*event*/) {
  if (!isVisible()) return;
  touches_->removeObject(touch);
  if (touches_->count() == 0) {
    dragging_ = false;
    touchMoved_ = false;
  }
}

}  // namespace extension
}  // namespace canvas
