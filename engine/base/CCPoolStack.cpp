// The process-wide autorelease pool stack.
#include "engine/base/CCPoolStack.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"

namespace canvas {
namespace {
// Created lazily: nothing is allocated before the first autorelease or the director's start.
CCPoolStack* g_poolStack = nullptr;
}  // namespace

CCPoolStack* CCPoolStack::sharedPoolStack() {
  // The instance is made on the first call, so autorelease works even before any pool is pushed.
  if (g_poolStack == nullptr) g_poolStack = new CCPoolStack();
  return g_poolStack;
}

void CCPoolStack::purgePoolStack() {
  delete g_poolStack;
  g_poolStack = nullptr;
}

CCPoolStack::CCPoolStack() : pools_(new CCArray()), currentPool_(nullptr) {}

CCPoolStack::~CCPoolStack() {
  clearAllPools();
  currentPool_ = nullptr;
  if (pools_->count() > 0) pools_->removeObjectAtIndex(0, true);
  delete pools_;
}

unsigned int CCPoolStack::poolCount() const { return pools_->count(); }

void CCPoolStack::push() {
  auto* pool = new CCAutoreleasePool();
  currentPool_ = pool;
  pools_->addObject(pool);
  // After this release the array holds the pool's only reference, so removing the pool from the
  // array destroys it.
  pool->release();
}

void CCPoolStack::pop() {
  if (currentPool_ == nullptr) return;
  const unsigned int n = pools_->count();
  currentPool_->clear();
  // With three pools, index 2 is drained and removed and index 1 becomes current; with one pool,
  // it is only drained and stays current.
  if (n >= 2) {
    pools_->removeObjectAtIndex(n - 1, true);
    currentPool_ = static_cast<CCAutoreleasePool*>(pools_->objectAtIndex(n - 2));
  }
}

void CCPoolStack::addObject(CCObject* object) {
  if (currentPool_ == nullptr) push();
  currentPool_->addObject(object);
  // The caller gives up its reference here, and the current pool holds the object in its place.
  object->release();
}

void CCPoolStack::removeObject(CCObject* object) {
  if (currentPool_ == nullptr) return;
  // One entry is removed for each pending autorelease, for example two calls for a count of 2;
  // only the current pool is searched.
  for (unsigned int i = object->autoreleaseCount; i > 0; --i) currentPool_->removeObject(object);
}

void CCPoolStack::clearAllPools() {
  for (CCObject* pool : *pools_) {
    // The walk stops at the first null entry.
    if (pool == nullptr) break;
    static_cast<CCAutoreleasePool*>(pool)->clear();
  }
}

}  // namespace canvas
