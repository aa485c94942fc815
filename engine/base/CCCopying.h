// Copy protocol of engine objects: a copy either creates its own instance or fills in one that a
// subclass already created, so that each class in a hierarchy copies only its own fields.
#pragma once

namespace canvas {

class CCObject;

// The already-created object that a copy fills in, or null. Not owned.
struct CCCopyTarget {
  CCObject* object = nullptr;
};

class CCCopying {
 public:
  // Returns the copy (owned by the caller), or null when the class cannot be copied.
  virtual CCObject* copyWithTarget(CCCopyTarget* target) = 0;

 protected:
  ~CCCopying() = default;
};

}  // namespace canvas
