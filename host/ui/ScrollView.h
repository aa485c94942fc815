// A view whose bounds origin is a content offset into a larger content size: a finger drags the
// content (clamped to its edges), paging snaps to whole pages when the finger lifts, and the
// offset can move animated. It clips its subviews to its bounds.
#pragma once

#include "host/ui/View.h"

namespace host {

class ScrollView : public View {
 public:
  explicit ScrollView(Rect frame = Rect());
  std::string runtimeClassName() const override { return "ScrollView"; }

  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size) { contentSize_ = size; }
  Point contentOffset() const { return bounds().origin; }
  // Inside an animation block the move animates with the block.
  void setContentOffset(Point offset) { setBounds(Rect(offset, bounds().size)); }
  // Animated: moves over kScrollDuration, easing in and out.
  void setContentOffset(Point offset, bool animated);

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
  bool isDragging() const { return dragTouch_ >= 0; }

  // The largest offset the content allows (never negative).
  Point maximumContentOffset() const;

  // Takes over a touch that started on a subview (the window calls it once the finger moves).
  void beginDrag(const Touch& touch);
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;

  static constexpr double kScrollDuration = 0.3;

 private:
  Point clamp(Point offset) const;
  void endDrag();

  Size contentSize_;
  bool scrollEnabled_ = true;
  bool pagingEnabled_ = false;
  int dragTouch_ = -1;
  Point dragStartOffset_;
  Point dragStartLocation_;
};

}  // namespace host
