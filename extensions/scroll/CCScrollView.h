// A layer that shows a window (the view) onto a larger container node: one finger drags the
// container, two fingers zoom it; a drag leaves inertia behind, the content may bounce an elastic
// margin past its edges and settles back inside; drawing is clipped to the view with the GL
// scissor. The delegate (not retained) hears every offset and zoom change. Main thread only.
#pragma once

#include "engine/base/CCArray.h"
#include "engine/base/CCGeometry.h"
#include "engine/layers/CCLayer.h"
#include "extensions/scroll/CCScrollViewDelegate.h"

namespace canvas {
namespace extension {

enum CCScrollViewDirection {
  kCCScrollViewDirectionHorizontal = 0,
  kCCScrollViewDirectionVertical = 1,
  kCCScrollViewDirectionBoth = 2,
};

class CCScrollView : public CCLayer {
 public:
  CCScrollView();
  ~CCScrollView() override;

  // A new autoreleased view; null when initialisation fails. A null container gets a new layer.
  static CCScrollView* create(CCExtent viewSize, CCNode* container = nullptr);
  // A 200 x 200 view with its own container.
  bool init() override;
  // False when the layer cannot initialise.
  bool initWithViewSize(CCExtent viewSize, CCNode* container = nullptr);

  // Animated: moves there in 0.15 s. Otherwise a view that does not bounce keeps the offset
  // within the content.
  void setContentOffset(CCPoint offset, bool animated = false);
  CCPoint getContentOffset();
  // Moves the container in the given time (unclamped); a drag that begins ends the reports.
  void setContentOffsetInDuration(CCPoint offset, float duration);
  void setContentOffsetInDurationEaseOut(CCPoint offset, float duration);

  // The container's scale, kept within the zoom limits (1..1 unless changed).
  void setZoomScale(float scale);
  float getZoomScale();
  float getMinScale() const { return minScale_; }
  void setMinScale(float scale) { minScale_ = scale; }
  float getMaxScale() const { return maxScale_; }
  void setMaxScale(float scale) { maxScale_ = scale; }

  CCPoint minContainerOffset();
  CCPoint maxContainerOffset();
  // Brings the container back inside its content (animated in 0.15 s when asked).
  void relocateContainer(bool animated);
  void updateBounceInsets();
  // The view's rectangle in world space, with a positive size even under flipping scales.
  CCRectangle getViewRect();

  CCExtent getViewSize() const { return viewSize_; }
  void setViewSize(CCExtent size);
  CCNode* getContainer() { return container_; }
  // Replaces every child by the node (null is ignored).
  void setContainer(CCNode* container);
  CCScrollViewDelegate* getDelegate() { return delegate_; }
  void setDelegate(CCScrollViewDelegate* delegate) { delegate_ = delegate; }  // not retained
  CCScrollViewDirection getDirection() const { return direction_; }
  virtual void setDirection(CCScrollViewDirection direction) { direction_ = direction; }
  bool isBounceable() const { return bounceable_; }
  void setBounceable(bool bounceable) { bounceable_ = bounceable; }
  bool isClippingToBounds() const { return clippingToBounds_; }
  void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
  bool isDragging() const { return dragging_; }
  bool isTouchMoved() const { return touchMoved_; }
  virtual float getDecelerationRate() { return decelerationRate_; }
  virtual void setDecelerationRate(float rate) { decelerationRate_ = rate; }
  virtual float getStopDistance() { return stopDistance_; }
  virtual void setStopDistance(float points) { stopDistance_ = points; }

  // Points on screen to inches, through the GL view's scale and the screen's density.
  static float convertDistanceFromPointToInch(float points);

  // The content size is the container's.
  void setContentSize(const CCExtent& size) override;
  const CCExtent& getContentSize() const override;
  // Children go to the container; the container itself to the view.
  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  void visit() override;

  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
  // Targeted at the layer's priority, not swallowing.
  void registerWithTouchDispatcher() override;
  // Disabling also forgets the touches held.
  void setTouchEnabled(bool enabled) override;

  // Hooks for subclasses; nothing here.
  virtual void onDragStarted(CCPoint move) { (void)move; }
  virtual void onContentOffsetChanged() {}

  // Per-frame callbacks: one inertia step; one report of an animated offset change; its end.
  void deaccelerateScrolling(float dt);
  void performedAnimatedScroll(float dt);
  void stoppedAnimatedScroll(CCNode* node);

 protected:
  void beforeDraw();
  void afterDraw();

  float decelerationRate_;
  float stopDistance_;
  CCScrollViewDelegate* delegate_;  // not retained
  CCScrollViewDirection direction_;
  bool dragging_;
  CCNode* container_;  // a child: the children array holds it
  bool touchMoved_;
  CCPoint maxInset_;
  CCPoint minInset_;
  bool bounceable_;
  bool clippingToBounds_;
  CCPoint scrollDistance_;
  CCPoint touchPoint_;
  float touchLength_;
  CCArray* touches_;  // retained
  CCExtent viewSize_;
  float minScale_;
  float maxScale_;
  CCRectangle parentScissorRect_;
  bool scissorRestored_;
};

}  // namespace extension
}  // namespace canvas
