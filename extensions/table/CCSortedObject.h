// The plainest sortable object: an engine object holding only its id (used as a search key).
#pragma once

#include "engine/base/CCObject.h"
#include "extensions/table/CCSortableObject.h"

namespace canvas {
namespace extension {

class CCSortedObject : public CCObject, public CCSortableObject {
 public:
  CCSortedObject() : objectID_(0) {}
  void setObjectID(unsigned int objectID) override { objectID_ = objectID; }
  unsigned int getObjectID() override { return objectID_; }

 private:
  unsigned int objectID_;
};

}  // namespace extension
}  // namespace canvas
