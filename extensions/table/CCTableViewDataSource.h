// What a table view asks of its data source: how many cells, their sizes, and the cell nodes.
#pragma once

#include "engine/base/CCGeometry.h"

namespace canvas {
namespace extension {

class CCTableView;
class CCTableViewCell;

class CCTableViewDataSource {
 public:
  virtual ~CCTableViewDataSource() {}
  // By default every cell has the default size.
  virtual CCExtent cellSizeAtIndex(CCTableView* table, unsigned int idx) {
    (void)idx;
    return defaultCellSize(table);
  }
  virtual CCExtent defaultCellSize(CCTableView* table) {
    (void)table;
    return CCExtent(0, 0);
  }
  // The cell to show at idx (the table retains it while it is in use).
  virtual CCTableViewCell* cellForIndex(CCTableView* table, unsigned int idx) = 0;
  virtual unsigned int numberOfCells(CCTableView* table) = 0;
};

}  // namespace extension
}  // namespace canvas
