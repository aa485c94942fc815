// An array of sortable engine objects kept in ascending order of their ids. Every element must
// also be a CCSortableObject.
#pragma once

#include "engine/base/CCArray.h"
#include "extensions/table/CCSortableObject.h"

namespace canvas {
namespace extension {

class CCArrayForObjectSorting : public CCArray {
 public:
  // Where an object with this id belongs: before the first element with the same id or a
  // larger one; the count when none; kInvalidIndex for null.
  unsigned int indexOfSortedObject(CCSortableObject* object);
  // Retains the object (it must be a CCObject).
  void insertSortedObject(CCSortableObject* object);
  // Removes (and releases) the element with the object's id, if there is one.
  void removeSortedObject(CCSortableObject* object);
  // The element with this id, or null.
  CCSortableObject* objectWithObjectID(unsigned int objectID);

 private:
  CCSortableObject* sortableAt(unsigned int index) const;
};

}  // namespace extension
}  // namespace canvas
