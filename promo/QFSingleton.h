// The kit's singletons: created on first use (construct, init, autorelease) and retained for the
// process; an init that fails deletes the object and answers null, so the next call tries again.
#pragma once

namespace qf {

template <class T>
T* sharedInstanceOf(T*& slot) {
  if (!slot) {
    T* object = new T();
    if (!object->init()) {
      delete object;
      return nullptr;
    }
    object->autorelease();
    object->retain();
    slot = object;
  }
  return slot;
}

}  // namespace qf
