// The animation registry.
#include "engine/sprites/CCAnimationCache.h"

#include "engine/base/CCDictionary.h"

namespace canvas {
namespace {

// The shared instance: null before the first request and again after a purge.
CCAnimationCache* g_sharedAnimationCache = nullptr;

}  // namespace

CCAnimationCache::CCAnimationCache() : animations_(nullptr) {}

CCAnimationCache::~CCAnimationCache() {
  if (animations_) animations_->release();
}

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
  if (!g_sharedAnimationCache) {
    g_sharedAnimationCache = new CCAnimationCache();
    g_sharedAnimationCache->init();
  }
  return g_sharedAnimationCache;
}

void CCAnimationCache::purgeSharedAnimationCache() {
  if (g_sharedAnimationCache) g_sharedAnimationCache->release();
  // Clearing the pointer after the release makes the next sharedAnimationCache call build a new,
  // empty registry instead of returning the released one.
  g_sharedAnimationCache = nullptr;
}

bool CCAnimationCache::init() {
  animations_ = new CCDictionary();
  return true;
}

CCObject* CCAnimationCache::animationByName(const char* name) {
  // A null name answers null without reaching the dictionary.
  return name ? animations_->objectForKey(name) : nullptr;
}

}  // namespace canvas
