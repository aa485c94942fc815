// The notification centre.
#include "engine/support/CCNotificationCenter.h"

#include <cstring>

#include "engine/script/CCScriptEngineManager.h"

namespace canvas {

namespace {

// Reset to null by purgeNotificationCenter, so the next call to sharedNotificationCenter builds a
// fresh centre with no observers.
CCNotificationCenter* g_sharedCenter = nullptr;

// A null name and the empty name compare equal. This matches the observer, which stores a null
// name as "".
bool sameName(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

}  // namespace

CCNotificationCenter::CCNotificationCenter() : observers(new CCArray()) { observers->initWithCapacity(3); }

CCNotificationCenter::~CCNotificationCenter() { observers->release(); }

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter() {
  if (!g_sharedCenter) g_sharedCenter = new CCNotificationCenter();
  return g_sharedCenter;
}

// The global is cleared before the release, so any code that asks for the centre while this one is
// being destroyed gets a new centre.
void CCNotificationCenter::purgeNotificationCenter() {
  if (!g_sharedCenter) return;
  CCNotificationCenter* center = g_sharedCenter;
  g_sharedCenter = nullptr;
  center->release();
}

// Only the target and name are matched; the selector and object are not compared.
bool CCNotificationCenter::observerExisted(CCObject* target, const char* name) {
  for (CCObject* object : *observers) {
    CCNotificationObserver* observer = static_cast<CCNotificationObserver*>(object);
    if (observer->getTarget() == target && sameName(observer->getName(), name)) return true;
  }
  return false;
}

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                                       CCObject* object) {
  if (observerExisted(target, name)) return;
  CCNotificationObserver* observer = new CCNotificationObserver(target, selector, name, object);
  observers->addObject(observer);
  observer->release();  // the array holds the only reference
}

// The method returns right after the removal, so it never goes on iterating the array it has just
// changed, and at most one observer goes.
void CCNotificationCenter::removeObserver(CCObject* target, const char* name) {
  for (CCObject* object : *observers) {
    CCNotificationObserver* observer = static_cast<CCNotificationObserver*>(object);
    if (observer->getTarget() == target && sameName(observer->getName(), name)) {
      observers->removeObject(observer);
      return;
    }
  }
}

// Matches are collected first and then removed in one call, so observers is not changed while it
// is being iterated.
int32_t CCNotificationCenter::removeAllObservers(CCObject* target) {
  CCArray* doomed = new CCArray();
  for (CCObject* object : *observers) {
    if (static_cast<CCNotificationObserver*>(object)->getTarget() == target) doomed->addObject(object);
  }
  observers->removeObjectsInArray(doomed);
  const int32_t removed = static_cast<int32_t>(doomed->count());
  doomed->release();
  return removed;
}

void CCNotificationCenter::postNotification(const char* name, CCObject* posted) {
  // The snapshot keeps every observer alive for this post, even if a callback removes it (or
  // purges the centre).
  CCArray* snapshot = new CCArray();
  snapshot->initWithCapacity(observers->count());
  snapshot->addObjectsFromArray(observers);
  for (CCObject* object : *snapshot) {
    // Delivery stops at the first null entry in the snapshot.
    if (!object) break;
    CCNotificationObserver* observer = static_cast<CCNotificationObserver*>(object);
    if (!sameName(observer->getName(), name)) continue;
    // An observer is skipped only when both objects are non-null and differ. An observer without
    // an object hears every sender, and a post without an object reaches every observer of the
    // name.
    if (observer->getObject() != posted && observer->getObject() && posted) continue;
    // When the observer has a non-zero handler, the post goes to the script engine, if one is set,
    // instead of the selector.
    if (observer->getHandler() != 0) {
      if (CCScriptEngine* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->executeNotificationEvent(this, name);
      }
    } else {
      observer->performSelector(posted);
    }
  }
  snapshot->release();
}

void CCNotificationCenter::postNotification(const char* name) { postNotification(name, nullptr); }

}  // namespace canvas
