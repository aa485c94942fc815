// The frame clock's work list: per-frame updates by priority (negative, zero, positive lists) and
// timers per target. Every operation may be called from inside a callback while the tick runs;
// removals are then deferred or corrected so nothing is skipped, fired twice or freed in use.
// Targets are retained while registered. Main thread only.
#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/ccObjectArray.h"
#include "engine/scheduler/CCScheduleSelector.h"
#include "engine/scheduler/CCTimer.h"

namespace canvas {

struct tListEntry;
struct tHashUpdateEntry;
struct tHashTimerEntry;

class CCScheduler : public CCObject {
 public:
  CCScheduler();
  ~CCScheduler() override;

  // Schedules selector on target. An existing timer with the same selector only gets the new
  // interval. A target's first timer decides whether its timers start paused.
  void scheduleSelector(CCScheduleSelector selector, CCObject* target, float interval, unsigned int repeat,
                        float delay, bool paused);
  // Repeats forever, no delay.
  void scheduleSelector(CCScheduleSelector selector, CCObject* target, float interval, bool paused);
  // Null target or selector, or an unknown one, does nothing.
  void unscheduleSelector(CCScheduleSelector selector, CCObject* target);

  // Per-frame update of target at priority (lower first). A target already registered keeps its
  // priority and only takes the new paused flag.
  void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);
  void unscheduleUpdateForTarget(const CCObject* target);

  // Every timer of the target and its update entry.
  void unscheduleAllForTarget(CCObject* target);
  // Every timer, and every update entry whose priority is at least minPriority.
  void unscheduleAllFromPriority(int minPriority);
  void unscheduleAll();

  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);

  // The tick: updates, then timers, then deferred removals.
  void update(float dt) override;

 private:
  void removeHashElement(tHashTimerEntry* element);
  void removeUpdateFromHash(tListEntry* entry);
  void priorityIn(tListEntry** list, CCObject* target, int priority, bool paused);
  void appendIn(tListEntry** list, CCObject* target, bool paused);

  tListEntry* updatesNegList_ = nullptr;
  tListEntry* updates0List_ = nullptr;
  tListEntry* updatesPosList_ = nullptr;
  tHashUpdateEntry* hashForUpdates_ = nullptr;
  tHashTimerEntry* hashForTimers_ = nullptr;
  tHashTimerEntry* currentTarget_ = nullptr;
  bool currentTargetSalvaged_ = false;
  bool updateHashLocked_ = false;
};

}  // namespace canvas
