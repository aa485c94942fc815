// CCArrayForObjectSorting: ordered insertion and look-up by id.
#include "extensions/table/CCArrayForObjectSorting.h"

#include "engine/base/ccObjectArray.h"
#include "extensions/table/CCSortedObject.h"

namespace canvas {
namespace extension {

CCSortableObject* CCArrayForObjectSorting::sortableAt(unsigned int index) const {
  // Null when the element is not a CCSortableObject.
  return dynamic_cast<CCSortableObject*>(objectAtIndex(index));
}

unsigned int CCArrayForObjectSorting::indexOfSortedObject(CCSortableObject* object) {
  if (!object) return kInvalidIndex;
  if (count() == 0) return 0;
  unsigned int id = object->getObjectID();
  unsigned int previous = 0;
  for (unsigned int i = 0; i < count(); ++i) {
    unsigned int current = sortableAt(i)->getObjectID();
    // A linear scan over ascending ids: for ids 2, 5, 9, id 5 gives 1, id 6 gives 2 because 5 <= 6
    // < 9, and id 12 runs off the end and gives count(), 3.
    if (id == current || (previous <= id && id < current)) return i;
    previous = current;
  }
  return count();
}

void CCArrayForObjectSorting::insertSortedObject(CCSortableObject* object) {
  CCObject* element = dynamic_cast<CCObject*>(object);
  if (!element) return;
  // An id already present is inserted before its equal, at the index the search returns.
  insertObjectAtIndex(element, indexOfSortedObject(object));
}

void CCArrayForObjectSorting::removeSortedObject(CCSortableObject* object) {
  if (count() == 0) return;
  unsigned int index = indexOfSortedObject(object);
  // Removes only when the element at the found index has the same id.
  if (index < count() && sortableAt(index)->getObjectID() == object->getObjectID())
    removeObjectAtIndex(index);
}

CCSortableObject* CCArrayForObjectSorting::objectWithObjectID(unsigned int objectID) {
  if (count() == 0) return nullptr;
  // A temporary key carries the id into the search and is released straight after.
  CCSortedObject* key = new CCSortedObject();
  key->setObjectID(objectID);
  unsigned int index = indexOfSortedObject(key);
  key->release();
  if (index < count()) {
    CCSortableObject* found = sortableAt(index);
    if (found->getObjectID() == objectID) return found;
  }
  return nullptr;
}

}  // namespace extension
}  // namespace canvas
