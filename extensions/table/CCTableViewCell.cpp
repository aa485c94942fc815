// CCTableViewCell.
#include "extensions/table/CCTableViewCell.h"

#include "engine/base/ccObjectArray.h"

namespace canvas {
namespace extension {

// A new cell has idx kInvalidIndex, meaning out of use, until a table gives it an index.
CCTableViewCell::CCTableViewCell() : idx_(kInvalidIndex) {}

CCTableViewCell* CCTableViewCell::create() {
  CCTableViewCell* cell = new CCTableViewCell();
  if (!cell->init()) {
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

// The sortable id is cleared as well, since it is the same field as idx_.
void CCTableViewCell::reset() { idx_ = kInvalidIndex; }

}  // namespace extension
}  // namespace canvas
