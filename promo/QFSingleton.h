// The kit's singletons: created on first use (construct, init, autorelease) and retained until the
// end of a run (SharedInstancesEnd below); an init that fails deletes the object and answers null,
// so the next call tries again.
#pragma once

#include <functional>

namespace qf {

// Registers how one shared object is let go at the end of a run. Main thread.
void keepUntilEnd(std::function<void()> release);
// False while a run ends (SharedInstancesEnd): no shared object is made then.
bool sharedInstancesMade();

// Registers the release of the object in slot at the end of a run, which empties the slot, so
// that the next use makes the object again. Main thread.
template <class T>
void releaseAtEnd(T*& slot) {
  keepUntilEnd([&slot] {
    T* kept = slot;
    slot = nullptr;
    kept->release();
  });
}

template <class T>
T* sharedInstanceOf(T*& slot) {
  if (!slot) {
    if (!sharedInstancesMade()) return nullptr;
    T* object = new T();
    if (!object->init()) {
      delete object;
      return nullptr;
    }
    object->autorelease();
    object->retain();
    slot = object;
    releaseAtEnd(slot);
  }
  return slot;
}

// The end of a run (the program's exit, a test's end): releases every shared object of the kit,
// newest first, while the director they unschedule from still runs; until it is destroyed none is
// made again (asking answers null, as a failed init does), so that a scene destroyed as the run
// ends does not make a new one. The next run starts without any. Main thread.
class SharedInstancesEnd {
 public:
  SharedInstancesEnd();
  ~SharedInstancesEnd();
  SharedInstancesEnd(const SharedInstancesEnd&) = delete;
  SharedInstancesEnd& operator=(const SharedInstancesEnd&) = delete;
};

}  // namespace qf
