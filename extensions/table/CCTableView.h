// A scroll view that lays out one cell per index along its scroll direction. It asks its data
// source (not retained) for the number of cells, their sizes and the cell nodes, keeps only the
// cells in view as children of its container, and reports taps and highlights on cells to its
// delegate (not retained). Main thread only.
#pragma once

#include <set>
#include <vector>

#include "extensions/scroll/CCScrollView.h"
#include "extensions/table/CCArrayForObjectSorting.h"
#include "extensions/table/CCTableViewCell.h"
#include "extensions/table/CCTableViewDataSource.h"
#include "extensions/table/CCTableViewDelegate.h"

namespace canvas {
namespace extension {

enum CCTableViewVerticalFillOrder {
  kCCTableViewFillTopDown = 0,   // cell 0 at the top of the content
  kCCTableViewFillBottomUp = 1,  // cell 0 at the bottom
};

class CCTableView : public CCScrollView, public CCScrollViewDelegate {
 public:
  CCTableView();
  ~CCTableView() override;

  // A new autoreleased table with positions and content size computed from the data source,
  // which must be given; null when initialisation fails.
  static CCTableView* create(CCTableViewDataSource* dataSource, CCExtent size);
  static CCTableView* create(CCTableViewDataSource* dataSource, CCExtent size, CCNode* container);
  // A vertical, bottom-up table that is its own scroll delegate.
  bool initWithViewSize(CCExtent size, CCNode* container = nullptr);

  CCTableViewDataSource* getDataSource() { return dataSource_; }
  void setDataSource(CCTableViewDataSource* source) { dataSource_ = source; }  // not retained
  CCTableViewDelegate* getDelegate() { return tableViewDelegate_; }
  void setDelegate(CCTableViewDelegate* delegate) { tableViewDelegate_ = delegate; }  // not retained
  CCTableViewVerticalFillOrder getVerticalFillOrder() const { return verticalFillOrder_; }
  // A change reloads the cells in use.
  void setVerticalFillOrder(CCTableViewVerticalFillOrder order);

  // Drops every cell, recomputes positions and content size, scrolls back to the start.
  void reloadData();
  // The cell in use at idx, or null.
  CCTableViewCell* cellAtIndex(unsigned int idx);
  // Asks the data source for the cell at idx again (ignored outside 0..n-1).
  void updateCellAtIndex(unsigned int idx);

  void updateCellPositions();
  void updateContentSize();
  // Cell start along the scroll axis, with the fill order applied to y.
  CCPoint offsetFromIndex(unsigned int idx);
  CCPoint rawOffsetFromIndex(unsigned int idx);
  // The cell at a point of the container's space; kInvalidIndex past the last cell.
  unsigned int indexFromOffset(CCPoint offset);
  unsigned int rawIndexFromOffset(CCPoint offset);

  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

  // Every offset change: recycles the cells that left the view and fills in those that came in.
  void scrollViewDidScroll(CCScrollView* view) override;
  // Zoom changes are not handled.
  void scrollViewDidZoom(CCScrollView* view) override { (void)view; }

 protected:
  void setIndexForCell(unsigned int idx, CCTableViewCell* cell);
  void addCellIfNecessary(CCTableViewCell* cell);
  void moveCellOutOfSight(CCTableViewCell* cell);
  unsigned int cellCount();

  CCTableViewCell* touchedCell_;  // not retained: cellsUsed_ holds it
  CCTableViewVerticalFillOrder verticalFillOrder_;
  std::set<unsigned int>* indices_;  // owned
  std::vector<float> cellPositions_;
  CCArrayForObjectSorting* cellsUsed_;      // retained
  CCArrayForObjectSorting* cellsFreed_;     // retained
  CCTableViewDataSource* dataSource_;       // not retained
  CCTableViewDelegate* tableViewDelegate_;  // not retained
  int oldDirection_;
};

}  // namespace extension
}  // namespace canvas
