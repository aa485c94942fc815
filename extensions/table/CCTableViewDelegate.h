// What a table view tells its delegate: scrolling, and taps, highlights and recycling of cells.
#pragma once

#include "extensions/scroll/CCScrollViewDelegate.h"

namespace canvas {
namespace extension {

class CCTableView;
class CCTableViewCell;

class CCTableViewDelegate : public CCScrollViewDelegate {
 public:
  // A tap: the finger went down on the cell and lifted inside the table without dragging.
  virtual void cellTouched(CCTableView* table, CCTableViewCell* cell) = 0;
  virtual void cellHighlighted(CCTableView* table, CCTableViewCell* cell) {
    (void)table;
    (void)cell;
  }
  virtual void cellUnhighlighted(CCTableView* table, CCTableViewCell* cell) {
    (void)table;
    (void)cell;
  }
  // The cell leaves the screen.
  virtual void cellWillRecycle(CCTableView* table, CCTableViewCell* cell) {
    (void)table;
    (void)cell;
  }
};

}  // namespace extension
}  // namespace canvas
