// The process-wide stack of autorelease pools. The director pushes the first pool and pops after
// every frame; the bottom pool is emptied and reused, never dropped by pop. Main thread only.
#pragma once

namespace canvas {

class CCArray;
class CCAutoreleasePool;
class CCObject;

class CCPoolStack {
 public:
  // The one instance, created on first use with no pools.
  static CCPoolStack* sharedPoolStack();
  // Drains every pool and destroys the instance; the next sharedPoolStack makes a new one.
  static void purgePoolStack();

  // A new pool becomes the current one.
  void push();
  // Drains the current pool and drops it unless it is the bottom pool.
  void pop();
  // The target of CCObject::autorelease: the current pool (pushed if none) takes the caller's
  // reference.
  void addObject(CCObject* object);
  // Forgets the object's pending entries in the current pool without releasing it (used when an
  // over-released object is destroyed).
  void removeObject(CCObject* object);
  // Drains every pool, bottom first.
  void clearAllPools();

  CCAutoreleasePool* getCurrentPool() const { return currentPool_; }
  unsigned int poolCount() const;

 private:
  CCPoolStack();
  ~CCPoolStack();
  CCPoolStack(const CCPoolStack&) = delete;
  CCPoolStack& operator=(const CCPoolStack&) = delete;

  CCArray* pools_;                  // owned; the array's reference is each pool's only one
  CCAutoreleasePool* currentPool_;  // the top pool; not retained
};

}  // namespace canvas
