// Autorelease pool draining.
#include "engine/base/CCAutoreleasePool.h"

#include "engine/base/CCArray.h"

namespace canvas {

// A new array has capacity 1 and keeps whatever capacity it grows to across frames.
CCAutoreleasePool::CCAutoreleasePool() : managedObjects_(new CCArray()) {}

CCAutoreleasePool::~CCAutoreleasePool() { delete managedObjects_; }

void CCAutoreleasePool::addObject(CCObject* object) {
  managedObjects_->addObject(object);
  ++object->autoreleaseCount;
}

void CCAutoreleasePool::removeObject(CCObject* object) {
  managedObjects_->removeObject(object, false);
}

void CCAutoreleasePool::clear() {
  ccObjectArray* items = managedObjects_->data;
  if (items->count == 0) return;
  for (unsigned int i = items->count; i > 0; --i) {
    CCObject* object = items->items[i - 1];
    if (object == nullptr) break;
    --object->autoreleaseCount;
  }
  managedObjects_->removeAllObjects();
}

}  // namespace canvas
