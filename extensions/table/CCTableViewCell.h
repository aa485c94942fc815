// One cell of a table view: a node that knows its index (its sortable id); kInvalidIndex when
// it is not in use.
#pragma once

#include "engine/nodes/CCNode.h"
#include "extensions/table/CCSortableObject.h"

namespace canvas {
namespace extension {

class CCTableViewCell : public CCNode, public CCSortableObject {
 public:
  CCTableViewCell();
  // A new autoreleased cell; null when the node cannot initialise.
  static CCTableViewCell* create();

  unsigned int getIdx() const { return idx_; }
  void setIdx(unsigned int idx) { idx_ = idx; }
  // No index: the cell is out of use.
  void reset();
  void setObjectID(unsigned int objectID) override { idx_ = objectID; }
  unsigned int getObjectID() override { return idx_; }

 private:
  unsigned int idx_;
};

}  // namespace extension
}  // namespace canvas
