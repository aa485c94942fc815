// The scheduler: uthash tables keyed by target identity, utlist doubly linked update lists (the
// first entry's prev points at the last one).
#include "engine/scheduler/CCScheduler.h"

#include <uthash.h>
#include <utlist.h>

#include <cstdlib>

#include "host/foundation/Log.h"

namespace canvas {

// Node of one of the three per-frame update lists, kept in priority order; a node marked for
// deletion stays linked until the end of the tick.
struct tListEntry {
  tListEntry* prev;
  tListEntry* next;
  CCObject* target;  // retained by the registration
  int priority;
  bool paused;
  bool markedForDeletion;
};

// Registration for one update target, recording which list holds its node so removal can unlink it
// from the right head.
struct tHashUpdateEntry {
  tListEntry** list;  // the list holding the entry
  tListEntry* entry;
  CCObject* target;  // retained; the key
  UT_hash_handle hh;
};

struct tHashTimerEntry {
  ccObjectArray* timers;  // retains its timers
  CCObject* target;       // retained; the key
  // Tick position in timers, adjusted by unscheduleSelector when a timer before or at it is
  // removed mid-tick.
  unsigned int timerIndex;
  CCTimer* currentTimer;
  // Set when the firing timer was retained to survive its own removal; the tick releases that
  // extra reference after the firing returns.
  bool currentTimerSalvaged;
  bool paused;
  UT_hash_handle hh;
};

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler() { unscheduleAll(); }

// Frees the timers array and the hash entry, then releases the target.
void CCScheduler::removeHashElement(tHashTimerEntry* element) {
  CCObject* target = element->target;
  ccObjectArrayFree(element->timers);
  HASH_DEL(hashForTimers_, element);
  free(element);
  // Last: the target's destruction may call back into the scheduler.
  target->release();
}

void CCScheduler::scheduleSelector(CCScheduleSelector selector, CCObject* target, float interval,
                                   bool paused) {
  scheduleSelector(selector, target, interval, kRepeatForeverCount, 0.0f, paused);
}

void CCScheduler::scheduleSelector(CCScheduleSelector selector, CCObject* target, float interval,
                                   unsigned int repeat, float delay, bool paused) {
  // Null selector or target is logged and ignored; nothing is registered.
  if (!selector || !target) {
    host::logWrite("Canvas: scheduleSelector needs a target and a selector\n");
    return;
  }
  tHashTimerEntry* element = nullptr;
  HASH_FIND_PTR(hashForTimers_, &target, element);
  if (!element) {
    element = static_cast<tHashTimerEntry*>(calloc(1, sizeof(tHashTimerEntry)));
    element->target = target;
    target->retain();
    HASH_ADD_PTR(hashForTimers_, target, element);
    // Paused state is taken only when the target's entry is first created; a later call with a
    // different paused value leaves it unchanged.
    element->paused = paused;
  }
  if (!element->timers) {
    element->timers = ccObjectArrayNew(10);
  } else {
    for (unsigned int i = 0; i < element->timers->count; ++i) {
      CCTimer* timer = static_cast<CCTimer*>(element->timers->items[i]);
      // A selector already scheduled for this target only gets the new interval; the new repeat
      // count and delay are ignored.
      if (timer->getSelector() == selector) {
        timer->setInterval(interval);
        return;
      }
    }
  }
  CCTimer* timer = new CCTimer();
  timer->initWithTarget(this, target, selector, interval, repeat, delay);
  ccObjectArrayAppendWithResize(element->timers, timer);
  // The array retains the timer, so this drops the reference taken by new.
  timer->release();
}

void CCScheduler::unscheduleSelector(CCScheduleSelector selector, CCObject* target) {
  if (!target || !selector) return;
  tHashTimerEntry* element = nullptr;
  HASH_FIND_PTR(hashForTimers_, &target, element);
  if (!element || !element->timers) return;
  for (unsigned int i = 0; i < element->timers->count; ++i) {
    CCTimer* timer = static_cast<CCTimer*>(element->timers->items[i]);
    if (timer->getSelector() != selector) continue;
    if (timer == element->currentTimer && !element->currentTimerSalvaged) {
      // It is firing right now: keep it alive until its firing returns.
      element->currentTimer->retain();
      element->currentTimerSalvaged = true;
    }
    ccObjectArrayRemoveAt(element->timers, i, true);
    // Unsigned on purpose: 0 wraps and the tick's increment brings it back to 0.
    if (element->timerIndex >= i) element->timerIndex--;
    // An empty target is freed at once unless it is the one being ticked, in which case update
    // frees it after its loop ends.
    if (element->timers->count == 0) {
      if (currentTarget_ == element) {
        currentTargetSalvaged_ = true;
      } else {
        removeHashElement(element);
      }
    }
    return;
  }
}

void CCScheduler::priorityIn(tListEntry** list, CCObject* target, int priority, bool paused) {
  // Inserted before the first entry of greater priority, so equal priorities run in scheduling
  // order: with -5 and -3 listed, -4 lands between them and another -3 after the existing -3.
  tListEntry* entry = static_cast<tListEntry*>(calloc(1, sizeof(tListEntry)));
  entry->target = target;
  entry->priority = priority;
  entry->paused = paused;
  entry->markedForDeletion = false;
  tListEntry* before = nullptr;
  tListEntry* walk = nullptr;
  DL_FOREACH(*list, walk) {
    if (walk->priority > priority) {
      before = walk;
      break;
    }
  }
  if (before) {
    DL_PREPEND_ELEM(*list, before, entry);
  } else {
    DL_APPEND(*list, entry);
  }
  tHashUpdateEntry* registration = static_cast<tHashUpdateEntry*>(calloc(1, sizeof(tHashUpdateEntry)));
  registration->target = target;
  target->retain();
  registration->list = list;
  registration->entry = entry;
  HASH_ADD_PTR(hashForUpdates_, target, registration);
}

void CCScheduler::appendIn(tListEntry** list, CCObject* target, bool paused) {
  // Priority 0 entries are only appended, so they run in the order they were scheduled.
  tListEntry* entry = static_cast<tListEntry*>(calloc(1, sizeof(tListEntry)));
  entry->target = target;
  entry->priority = 0;
  entry->paused = paused;
  entry->markedForDeletion = false;
  DL_APPEND(*list, entry);
  tHashUpdateEntry* registration = static_cast<tHashUpdateEntry*>(calloc(1, sizeof(tHashUpdateEntry)));
  registration->target = target;
  target->retain();
  registration->list = list;
  registration->entry = entry;
  HASH_ADD_PTR(hashForUpdates_, target, registration);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
  if (!target) return;
  tHashUpdateEntry* registration = nullptr;
  HASH_FIND_PTR(hashForUpdates_, &target, registration);
  // A target already registered keeps its list and priority; only paused is updated and any
  // pending deletion is cancelled.
  if (registration) {
    registration->entry->paused = paused;
    registration->entry->markedForDeletion = false;
    return;
  }
  // Three lists are kept so negative priorities run before 0 and positive ones after.
  if (priority == 0) {
    appendIn(&updates0List_, target, paused);
  } else if (priority < 0) {
    priorityIn(&updatesNegList_, target, priority, paused);
  } else {
    priorityIn(&updatesPosList_, target, priority, paused);
  }
}

void CCScheduler::removeUpdateFromHash(tListEntry* entry) {
  tHashUpdateEntry* registration = nullptr;
  CCObject* target = entry->target;
  HASH_FIND_PTR(hashForUpdates_, &target, registration);
  if (!registration) return;
  // In a utlist list every member's prev is set (the head's points at the tail), so a null prev
  // here means the entry is not linked and the process stops.
  if (registration->entry->prev == nullptr) {
    host::logWrite(
        "Assertion failed: (element->entry)->prev != NULL, function removeUpdateFromHash, file "
        "engine/CCScheduler, line 502.\n");
    std::abort();
  }
  DL_DELETE(*registration->list, registration->entry);
  free(registration->entry);
  HASH_DEL(hashForUpdates_, registration);
  free(registration);
  // Last: the target's destruction may call back into the scheduler.
  target->release();
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
  if (!target) return;
  tHashUpdateEntry* registration = nullptr;
  HASH_FIND_PTR(hashForUpdates_, &target, registration);
  if (!registration) return;
  // During update the lists are being walked, so the node is only marked and freed in update's
  // last pass.
  if (updateHashLocked_) {
    registration->entry->markedForDeletion = true;
  } else {
    removeUpdateFromHash(registration->entry);
  }
}

void CCScheduler::unscheduleAllForTarget(CCObject* target) {
  if (!target) return;
  tHashTimerEntry* element = nullptr;
  HASH_FIND_PTR(hashForTimers_, &target, element);
  if (element) {
    // The firing timer is retained before the removal below so its own call can finish after the
    // array lets go of it.
    if (element->timers && element->currentTimer &&
        ccObjectArrayContains(element->timers, element->currentTimer) && !element->currentTimerSalvaged) {
      element->currentTimer->retain();
      element->currentTimerSalvaged = true;
    }
    if (element->timers) ccObjectArrayRemoveAll(element->timers);
    if (currentTarget_ == element) {
      currentTargetSalvaged_ = true;
    } else {
      removeHashElement(element);
    }
  }
  // Per-frame updates are dropped as well as timers.
  unscheduleUpdateForTarget(target);
}

void CCScheduler::unscheduleAll() { unscheduleAllFromPriority(kCCPriorityEngine); }

// Timers are removed for every target whatever minPriority is; only the update lists are filtered
// by it.
void CCScheduler::unscheduleAllFromPriority(int minPriority) {
  tHashTimerEntry* element = hashForTimers_;
  while (element) {
    // Next is read first because unscheduling may free the current entry.
    tHashTimerEntry* next = static_cast<tHashTimerEntry*>(element->hh.next);
    unscheduleAllForTarget(element->target);
    element = next;
  }
  tListEntry* entry = nullptr;
  tListEntry* tmp = nullptr;
  // Example with minPriority -1: a -1 entry is removed and a -5 entry kept, the priority-0 list is
  // cleared, and every positive entry goes.
  if (minPriority < 0) {
    DL_FOREACH_SAFE(updatesNegList_, entry, tmp) {
      if (entry->priority >= minPriority) unscheduleUpdateForTarget(entry->target);
    }
  }
  if (minPriority <= 0) {
    DL_FOREACH_SAFE(updates0List_, entry, tmp) { unscheduleUpdateForTarget(entry->target); }
  }
  DL_FOREACH_SAFE(updatesPosList_, entry, tmp) {
    if (entry->priority >= minPriority) unscheduleUpdateForTarget(entry->target);
  }
}

// Pausing covers both the timers and the per-frame update of the target; a target with neither is
// ignored.
void CCScheduler::pauseTarget(CCObject* target) {
  if (!target) return;
  tHashTimerEntry* element = nullptr;
  HASH_FIND_PTR(hashForTimers_, &target, element);
  if (element) element->paused = true;
  tHashUpdateEntry* registration = nullptr;
  HASH_FIND_PTR(hashForUpdates_, &target, registration);
  if (registration) registration->entry->paused = true;
}

void CCScheduler::resumeTarget(CCObject* target) {
  if (!target) return;
  tHashTimerEntry* element = nullptr;
  HASH_FIND_PTR(hashForTimers_, &target, element);
  if (element) element->paused = false;
  tHashUpdateEntry* registration = nullptr;
  HASH_FIND_PTR(hashForUpdates_, &target, registration);
  if (registration) registration->entry->paused = false;
}

void CCScheduler::update(float dt) {
  // While locked, unscheduling an update only marks it, so the list walk below never loses its
  // next node.
  updateHashLocked_ = true;

  tListEntry** heads[3] = {&updatesNegList_, &updates0List_, &updatesPosList_};
  for (int l = 0; l < 3; ++l) {
    tListEntry* entry = *heads[l];
    while (entry) {
      tListEntry* next = entry->next;  // read first: the entry itself is only marked if removed
      if (!entry->paused && !entry->markedForDeletion) entry->target->update(dt);
      entry = next;
    }
  }

  for (tHashTimerEntry* element = hashForTimers_; element;) {
    currentTarget_ = element;
    currentTargetSalvaged_ = false;
    if (!element->paused) {
      // The index restarts each tick and is read back from the entry, so a removal during a firing
      // can move it.
      for (element->timerIndex = 0; element->timerIndex < element->timers->count; ++element->timerIndex) {
        element->currentTimer = static_cast<CCTimer*>(element->timers->items[element->timerIndex]);
        element->currentTimerSalvaged = false;
        element->currentTimer->update(dt);
        if (element->currentTimerSalvaged) element->currentTimer->release();
        element->currentTimer = nullptr;
      }
    }
    // Next is read before the entry may be freed below.
    tHashTimerEntry* next = static_cast<tHashTimerEntry*>(element->hh.next);
    // Deferred removal from unscheduleSelector or unscheduleAllForTarget, done now that this
    // target's loop has finished.
    if (currentTargetSalvaged_ && element->timers->count == 0) removeHashElement(element);
    element = next;
  }

  for (int l = 0; l < 3; ++l) {
    tListEntry* entry = nullptr;
    tListEntry* tmp = nullptr;
    // Frees the update entries marked during this tick, now that no list walk is in progress.
    DL_FOREACH_SAFE(*heads[l], entry, tmp) {
      if (entry->markedForDeletion) removeUpdateFromHash(entry);
    }
  }

  updateHashLocked_ = false;
  currentTarget_ = nullptr;
}

}  // namespace canvas
