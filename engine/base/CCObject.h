// The root of every engine, game and kit object: a process-unique id, a reference count, an
// autorelease count, copying through CCCopying, visiting and a per-frame update hook.
//
// Ownership: a new object has a reference count of 1, owned by its creator; create factories
// return autoreleased objects; init/new/copy results are owned by the caller. Counts are plain
// integers: main thread only.
#pragma once

#include <cstdint>

#include "engine/base/CCCopying.h"

namespace canvas {

class CCDataVisitor;

class CCObject : public CCCopying {
 public:
  CCObject();
  virtual ~CCObject();

  CCObject(const CCObject&) = delete;
  CCObject& operator=(const CCObject&) = delete;

  // The base class cannot be copied: returns null.
  CCObject* copyWithTarget(CCCopyTarget* target) override;
  // Identity comparison in the base class.
  virtual bool isEqual(const CCObject* other);
  // Calls the visitor's operation for this object's class (visitObject here).
  virtual void acceptVisitor(CCDataVisitor& visitor);
  // Per-frame hook called by the scheduler; does nothing here.
  virtual void update(float dt);

  void retain();
  // Destroys the object when the count reaches 0.
  void release();
  // Hands the caller's reference to the current autorelease pool; returns this object.
  CCObject* autorelease();
  unsigned int retainCount() const { return referenceCount; }
  // copyWithTarget with no target; the result (or null) is owned by the caller.
  CCObject* copy();

  uint32_t objectId;
  int32_t scriptHandle;
  uint32_t referenceCount;
  uint32_t autoreleaseCount;
};

}  // namespace canvas
