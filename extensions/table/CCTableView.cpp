// CCTableView: cell positions as prefix sums, the visible range, recycling and cell touches.
#include "extensions/table/CCTableView.h"

#include <algorithm>

#include "engine/base/ccObjectArray.h"
#include "engine/touch/CCTouch.h"

namespace canvas {
namespace extension {

// Every pointer starts null until initWithViewSize runs. oldDirection_ starts at -1, the same
// value reloadData sets, and updateContentSize compares it with direction_ before it resets the
// offset.
CCTableView::CCTableView()
    : touchedCell_(nullptr),
      verticalFillOrder_(kCCTableViewFillBottomUp),
      indices_(nullptr),
      cellsUsed_(nullptr),
      cellsFreed_(nullptr),
      dataSource_(nullptr),
      tableViewDelegate_(nullptr),
      oldDirection_(-1) {}

// Only the two retained arrays and the owned index set are freed here. The data source and the
// delegate are not retained, so they are left alone.
CCTableView::~CCTableView() {
  delete indices_;
  if (cellsUsed_) cellsUsed_->release();
  if (cellsFreed_) cellsFreed_->release();
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCExtent size) {
  return create(dataSource, size, nullptr);
}

// If initialisation fails, the table is deleted directly rather than autoreleased. Positions must
// be computed before the content size, because updateContentSize reads cellPositions_[n].
CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCExtent size, CCNode* container) {
  CCTableView* table = new CCTableView();
  if (!table->initWithViewSize(size, container)) {
    delete table;
    return nullptr;
  }
  table->autorelease();
  table->setDataSource(dataSource);
  table->updateCellPositions();
  table->updateContentSize();
  return table;
}

// A second call first releases the previous arrays and deletes the previous set, then makes new
// ones.
bool CCTableView::initWithViewSize(CCExtent size, CCNode* container) {
  if (!CCScrollView::initWithViewSize(size, container)) return false;
  if (cellsUsed_) cellsUsed_->release();
  if (cellsFreed_) cellsFreed_->release();
  cellsUsed_ = new CCArrayForObjectSorting();
  cellsFreed_ = new CCArrayForObjectSorting();
  delete indices_;
  indices_ = new std::set<unsigned int>();
  verticalFillOrder_ = kCCTableViewFillBottomUp;
  setDirection(kCCScrollViewDirectionVertical);
  // The scroll view's own delegate slot is filled by the table itself, so every offset change
  // reaches scrollViewDidScroll. The user's delegate is kept apart in tableViewDelegate_.
  CCScrollView::setDelegate(this);
  return true;
}

// The count is never cached: every caller asks the data source again. Without a data source the
// table behaves as empty.
unsigned int CCTableView::cellCount() { return dataSource_ ? dataSource_->numberOfCells(this) : 0; }

void CCTableView::setVerticalFillOrder(CCTableViewVerticalFillOrder order) {
  if (verticalFillOrder_ == order) return;
  verticalFillOrder_ = order;
  // The fill order only changes where cells are placed, so with no cells in use there is nothing
  // to redo.
  if (cellsUsed_->count() > 0) reloadData();
}

// Each cell in use is reported to the delegate and added to cellsFreed_ before the container drops
// it. Its index is cleared and it leaves the container. After that, the whole used array is
// replaced at once, so the loop never changes the array it walks.
void CCTableView::reloadData() {
  oldDirection_ = -1;
  for (CCObject* object : *cellsUsed_) {
    CCTableViewCell* cell = static_cast<CCTableViewCell*>(object);
    if (tableViewDelegate_) tableViewDelegate_->cellWillRecycle(this, cell);
    cellsFreed_->addObject(cell);
    cell->reset();
    if (cell->getParent() == container_) container_->removeChild(cell, true);
  }
  indices_->clear();
  // Releasing the old array drops its hold on the cells; cellsFreed_ still holds them.
  cellsUsed_->release();
  cellsUsed_ = new CCArrayForObjectSorting();
  updateCellPositions();
  updateContentSize();
  // Setting oldDirection_ to -1 above makes updateContentSize reset the offset. This call then
  // fills in the cells now in view.
  if (cellCount() > 0) scrollViewDidScroll(this);
}

// --- positions ----------------------------------------------------------------------------

void CCTableView::updateCellPositions() {
  // cellPositions_ gets n+1 entries. Entry i is where cell i starts along the scroll axis, and
  // entry n is the total length. For heights 40, 60 and 30 it becomes {0, 40, 100, 130}; with no
  // cells it is just {0}.
  unsigned int n = cellCount();
  cellPositions_.assign(n + 1, 0.0f);
  if (n == 0) return;
  float position = 0;
  for (unsigned int i = 0; i < n; ++i) {
    cellPositions_[i] = position;
    CCExtent size = dataSource_->cellSizeAtIndex(this, i);
    position += direction_ == kCCScrollViewDirectionHorizontal ? size.width : size.height;
  }
  cellPositions_[n] = position;
}

// Along the scroll axis the content is cellPositions_[n] long; across it, it takes the view's
// size. For example, a vertical table of 130 in a view 320 wide gets 320x130, and an empty table
// gets 0x0.
void CCTableView::updateContentSize() {
  CCExtent size(0, 0);
  unsigned int n = cellCount();
  if (n > 0) {
    float length = cellPositions_[n];
    size = direction_ == kCCScrollViewDirectionHorizontal ? CCExtent(length, viewSize_.height)
                                                          : CCExtent(viewSize_.width, length);
  }
  setContentSize(size);
  if (oldDirection_ != direction_) {
    // A vertical list starts at its top.
    if (direction_ == kCCScrollViewDirectionHorizontal) {
      // A horizontal list starts at its left edge.
      setContentOffset(CCPoint(0, 0));
    } else {
      setContentOffset(CCPoint(0, minContainerOffset().y));
    }
    oldDirection_ = direction_;
  }
}

// idx may run from 0 to n, since cellPositions_ has n+1 entries. The coordinate across the axis is
// always 0.
CCPoint CCTableView::rawOffsetFromIndex(unsigned int idx) {
  return direction_ == kCCScrollViewDirectionHorizontal ? CCPoint(cellPositions_[idx], 0)
                                                        : CCPoint(0, cellPositions_[idx]);
}

// Top-down flips y to the container height minus the cell's start minus its own height. With a
// container of height 130, cell 0 (height 40) lands at y 90 and cell 1 (start 40, height 60) at y
// 30.
CCPoint CCTableView::offsetFromIndex(unsigned int idx) {
  CCPoint offset = rawOffsetFromIndex(idx);
  if (verticalFillOrder_ == kCCTableViewFillTopDown) {
    offset.y =
        container_->getContentSize().height - offset.y - dataSource_->cellSizeAtIndex(this, idx).height;
  }
  return offset;
}

// A binary search for the cell whose span [start, end] holds the point. With positions
// {0,40,100,130}, 50 gives cell 1. When nothing matches, a point below the first cell (or a table
// with no cells, where the loop never runs) gives 0. A point past the end, such as 150, leaves low
// at 3 and gives kInvalidIndex.
unsigned int CCTableView::rawIndexFromOffset(CCPoint offset) {
  int low = 0;
  int high = static_cast<int>(cellCount()) - 1;
  float search = direction_ == kCCScrollViewDirectionHorizontal ? offset.x : offset.y;
  while (high >= low) {
    int mid = low + (high - low) / 2;
    float start = cellPositions_[mid];
    float end = cellPositions_[mid + 1];
    if (search >= start && search <= end) return static_cast<unsigned int>(mid);
    if (search < start) {
      high = mid - 1;
    } else {
      low = mid + 1;
    }
  }
  return low <= 0 ? 0 : kInvalidIndex;
}

unsigned int CCTableView::indexFromOffset(CCPoint offset) {
  int maxIdx = static_cast<int>(cellCount()) - 1;
  // Top-down measures y from the top of the content, to match how rawIndexFromOffset lays out
  // positions.
  if (verticalFillOrder_ == kCCTableViewFillTopDown)
    offset.y = container_->getContentSize().height - offset.y;
  unsigned int index = rawIndexFromOffset(offset);
  // With no cells, maxIdx is -1 while rawIndexFromOffset returns 0, so the result here becomes
  // kInvalidIndex.
  if (index != kInvalidIndex && static_cast<int>(index) > maxIdx) index = kInvalidIndex;
  return index;
}

// --- cells --------------------------------------------------------------------------------

void CCTableView::setIndexForCell(unsigned int idx, CCTableViewCell* cell) {
  // With the anchor at (0,0), the offset is the cell's bottom-left corner. setIdx also sets the
  // cell's sortable id, which must be in place before addCellIfNecessary sorts the cell into
  // cellsUsed_.
  cell->setAnchorPoint(CCPoint(0, 0));
  cell->setPosition(offsetFromIndex(idx));
  cell->setIdx(idx);
}

// insertSortedObject retains the cell and keeps cellsUsed_ ordered by idx. indices_ mirrors the
// set of indices in use, so cellAtIndex and scrollViewDidScroll can test membership quickly.
void CCTableView::addCellIfNecessary(CCTableViewCell* cell) {
  if (cell->getParent() != container_) container_->addChild(cell);
  cellsUsed_->insertSortedObject(cell);
  indices_->insert(cell->getIdx());
}

void CCTableView::moveCellOutOfSight(CCTableViewCell* cell) {
  if (tableViewDelegate_) tableViewDelegate_->cellWillRecycle(this, cell);
  cellsFreed_->addObject(cell);  // keeps it alive through the removals below
  // Removal goes by id, so it and the erase below must come before reset() sets the idx to
  // kInvalidIndex.
  cellsUsed_->removeSortedObject(cell);
  indices_->erase(cell->getIdx());
  cell->reset();
  if (cell->getParent() == container_) container_->removeChild(cell, true);
}

// The indices_ test returns early for indices not in use. Otherwise the sorted array is searched
// by id.
CCTableViewCell* CCTableView::cellAtIndex(unsigned int idx) {
  if (indices_->count(idx) == 0) return nullptr;
  return dynamic_cast<CCTableViewCell*>(cellsUsed_->objectWithObjectID(idx));
}

void CCTableView::updateCellAtIndex(unsigned int idx) {
  unsigned int n = cellCount();
  // Testing n == 0 first keeps n - 1 from wrapping around to the largest unsigned value.
  if (idx == kInvalidIndex || n == 0 || idx > n - 1) return;
  CCTableViewCell* cell = cellAtIndex(idx);
  // The old cell goes first, so cellsUsed_ never holds two cells with the same idx.
  if (cell) moveCellOutOfSight(cell);
  cell = dataSource_->cellForIndex(this, idx);
  setIndexForCell(idx, cell);
  addCellIfNecessary(cell);
}

void CCTableView::scrollViewDidScroll(CCScrollView* /*view*/) {
  unsigned int n = cellCount();
  if (n == 0) return;
  if (tableViewDelegate_) tableViewDelegate_->scrollViewDidScroll(this);

  unsigned int maxIdx = n - 1;
  // Negating the container's offset gives the view's origin in container space. Dividing by the
  // scale turns view sizes into container units.
  CCPoint offset = getContentOffset() * -1;
  float viewHeight = viewSize_.height / container_->getScaleY();
  // In top-down order, indices grow downward, so the first visible cell is found at the view's top
  // edge.
  if (verticalFillOrder_ == kCCTableViewFillTopDown) offset.y += viewHeight;
  unsigned int startIdx = indexFromOffset(offset);
  // A start of kInvalidIndex means the point is past the last cell.
  if (startIdx == kInvalidIndex) startIdx = n - 1;

  // The end point is the view's opposite corner. For example, with ten cells of 50, a bottom-up
  // view at y 120 and 200 high spans y 120 to 320, which is cells 2 to 6.
  if (verticalFillOrder_ == kCCTableViewFillTopDown) {
    offset.y -= viewHeight;
  } else {
    offset.y += viewHeight;
  }
  offset.x += viewSize_.width / container_->getScaleX();
  unsigned int endIdx = indexFromOffset(offset);
  if (endIdx == kInvalidIndex) endIdx = n - 1;

  // Because cellsUsed_ is sorted by idx, the cells that scrolled off before startIdx sit at the
  // front. Those past endIdx sit at the back.
  while (cellsUsed_->count() > 0) {
    CCTableViewCell* cell = static_cast<CCTableViewCell*>(cellsUsed_->objectAtIndex(0));
    if (cell->getIdx() >= startIdx) break;
    moveCellOutOfSight(cell);
  }
  while (cellsUsed_->count() > 0) {
    CCTableViewCell* cell = static_cast<CCTableViewCell*>(cellsUsed_->lastObject());
    unsigned int idx = cell->getIdx();
    if (!(idx <= maxIdx && idx > endIdx)) break;
    moveCellOutOfSight(cell);
  }
  // Only indices that have no cell in use are requested from the data source.
  for (unsigned int i = startIdx; i <= endIdx; ++i) {
    if (indices_->count(i) == 0) updateCellAtIndex(i);
  }
}

// --- touches ------------------------------------------------------------------------------

bool CCTableView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
  // An invisible table claims nothing. Otherwise the scroll view's answer is returned unchanged.
  if (!isVisible()) return false;
  bool claimed = CCScrollView::ccTouchBegan(touch, event);
  if (touches_->count() == 1) {
    // The touch is turned into container space, the same space offsets are measured in. An invalid
    // index leaves no cell touched.
    unsigned int index = indexFromOffset(container_->convertTouchToNodeSpace(touch));
    touchedCell_ = index == kInvalidIndex ? nullptr : cellAtIndex(index);
    if (touchedCell_ && tableViewDelegate_) tableViewDelegate_->cellHighlighted(this, touchedCell_);
  } else if (touchedCell_) {
    // A second finger turns the tap into a pinch.
    if (tableViewDelegate_) tableViewDelegate_->cellUnhighlighted(this, touchedCell_);
    touchedCell_ = nullptr;
  }
  return claimed;
}

void CCTableView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
  CCScrollView::ccTouchMoved(touch, event);
  // Once the scroll view counts the touch as a drag, the highlight ends. touchedCell_ is cleared,
  // so the lift will not count as a tap.
  if (touchedCell_ && isTouchMoved()) {
    if (tableViewDelegate_) tableViewDelegate_->cellUnhighlighted(this, touchedCell_);
    touchedCell_ = nullptr;
  }
}

void CCTableView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
  if (!isVisible()) return;
  if (touchedCell_) {
    // boundingBox is in the parent's space. Only its origin is moved to world space so it can be
    // compared with the touch's world location. The scroll view's own end handling runs after the
    // cell has been handled.
    CCRectangle bounds = boundingBox();
    if (getParent()) bounds.origin = getParent()->convertToWorldSpace(bounds.origin);
    if (tableViewDelegate_) {
      // The highlight ends wherever the finger lifts; only a lift inside the table is a tap.
      tableViewDelegate_->cellUnhighlighted(this, touchedCell_);
      if (bounds.containsPoint(touch->getLocation())) tableViewDelegate_->cellTouched(this, touchedCell_);
    }
    touchedCell_ = nullptr;
  }
  CCScrollView::ccTouchEnded(touch, event);
}

void CCTableView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
  // A cancelled touch ends the highlight without any tap.
  CCScrollView::ccTouchCancelled(touch, event);
  if (touchedCell_) {
    if (tableViewDelegate_) tableViewDelegate_->cellUnhighlighted(this, touchedCell_);
    touchedCell_ = nullptr;
  }
}

}  // namespace extension
}  // namespace canvas
