// Scroll view dragging, paging and animated offsets.
#include "host/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace host {

ScrollView::ScrollView(Rect frame) : View(frame) { setClipsToBounds(true); }

void ScrollView::setContentOffset(Point offset, bool animated) {
  if (!animated) {
    setContentOffset(offset);
    return;
  }
  View::animate(kScrollDuration, 0, kAnimationCurveEaseInOut, [this, offset] { setContentOffset(offset); });
}

Point ScrollView::maximumContentOffset() const {
  // Example: content 1000 wide in a 320-wide view allows x up to 680; content narrower than the
  // view gives 0.
  return Point{std::max(0.0f, contentSize_.width - bounds().size.width),
               std::max(0.0f, contentSize_.height - bounds().size.height)};
}

Point ScrollView::clamp(Point offset) const {
  Point max = maximumContentOffset();
  return Point{std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)};
}

void ScrollView::beginDrag(const Touch& touch) {
  // Ignored while scrolling is disabled, so dragTouch_ stays -1 and later moves are dropped.
  if (!scrollEnabled_) return;
  dragTouch_ = touch.id;
  dragStartOffset_ = contentOffset();
  dragStartLocation_ = touch.startWindowLocation;  // the content follows the finger from where it went down
}

void ScrollView::touchBegan(const Touch& touch) {
  // Only one finger drags at a time; others are ignored until the drag ends.
  if (dragTouch_ < 0) beginDrag(touch);
}

void ScrollView::touchMoved(const Touch& touch) {
  if (touch.id != dragTouch_) return;
  // Window points to content points through this view's scale on screen.
  Point now = touch.locationInView(this), start = convertPointFromView(dragStartLocation_, nullptr);
  Point offsetNow = contentOffset();
  // Both points are in this view's current coordinates, so the current offset cancels out and dx
  // is the finger's travel since the drag began. Example: start offset x 100, finger moved 30
  // left: dx -30, offset 130.
  float dx = (now.x - offsetNow.x) - (start.x - offsetNow.x);
  float dy = (now.y - offsetNow.y) - (start.y - offsetNow.y);
  setContentOffset(clamp(Point{dragStartOffset_.x - dx, dragStartOffset_.y - dy}));
}

void ScrollView::touchEnded(const Touch& touch) {
  if (touch.id != dragTouch_) return;
  // The final position is applied before the drag ends and paging snaps.
  touchMoved(touch);
  endDrag();
}

void ScrollView::touchCancelled(const Touch& touch) {
  // A cancelled drag ends where it stands, without a last move.
  if (touch.id == dragTouch_) endDrag();
}

void ScrollView::endDrag() {
  dragTouch_ = -1;
  if (!pagingEnabled_) return;
  Size page = bounds().size;
  Point o = contentOffset();
  // Example: page width 320 and offset x 500: 500 / 320 rounds to 2, so x snaps to 640, then is
  // clamped; a zero page size snaps to 0.
  Point snapped{page.width > 0 ? std::round(o.x / page.width) * page.width : 0,
                page.height > 0 ? std::round(o.y / page.height) * page.height : 0};
  snapped = clamp(snapped);
  // Animates only when the snapped offset differs.
  if (snapped != o) setContentOffset(snapped, true);
}

}  // namespace host
