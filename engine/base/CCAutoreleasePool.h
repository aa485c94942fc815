// One autorelease pool: holds a reference for every pending autorelease and gives them all up
// when it is cleared. Pools live on the process-wide CCPoolStack.
#pragma once

#include "engine/base/CCObject.h"

namespace canvas {

class CCArray;

class CCAutoreleasePool : public CCObject {
 public:
  CCAutoreleasePool();
  // Destroys the managed array, releasing whatever it still holds.
  ~CCAutoreleasePool() override;

  // Appends the object (retained) and counts one pending autorelease on it.
  void addObject(CCObject* object);
  // Forgets one entry for the object without releasing it (the object is being destroyed).
  void removeObject(CCObject* object);
  // Releases every entry, last first; objects nobody else holds are destroyed here.
  void clear();

  CCArray* getManagedObjects() const { return managedObjects_; }

 private:
  CCArray* managedObjects_;  // owned
};

}  // namespace canvas
