// The scheduler's timing rules: arming tick, repeats, delay carry, re-entrancy, priorities, pause.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas.h"

using namespace canvas;

namespace {

// Shared by every Recorder, so one log shows the order of calls across targets and selectors; each
// fixture constructor empties it.
std::vector<std::string> g_log;

// Records every call it receives, by name.
class Recorder : public CCObject {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  // The per-frame update callback logs only the bare name; onUpdate runs after logging, so a test
  // can act from inside the scheduler's own tick and still see the call recorded.
  void update(float) override {
    g_log.push_back(name_);
    if (onUpdate) onUpdate();
  }
  // Keeps each delta it was given, so tests can compare the time the scheduler accumulated and not
  // just the number of calls.
  void tick(float dt) {
    ticks.push_back(dt);
    g_log.push_back(name_ + ".tick");
    if (onTick) onTick();
  }
  void tock(float dt) {
    tocks.push_back(dt);
    g_log.push_back(name_ + ".tock");
  }
  std::vector<float> ticks, tocks;
  std::function<void()> onUpdate, onTick;

 private:
  std::string name_;
};

// Each test gets a new scheduler; the destructor releases it before the recorders, each of which
// the fixture holds one reference to from make.
struct SchedulerTest : ::testing::Test {
  SchedulerTest() { g_log.clear(); }
  ~SchedulerTest() override {
    scheduler->release();
    for (Recorder* r : made) r->release();
  }
  Recorder* make(const std::string& name) {
    made.push_back(new Recorder(name));
    return made.back();
  }
  void run(int ticks, float dt) {
    for (int i = 0; i < ticks; ++i) scheduler->update(dt);
  }
  CCScheduler* scheduler = new CCScheduler();
  std::vector<Recorder*> made;
};

}  // namespace

TEST_F(SchedulerTest, FirstTickOnlyArmsAndCallbackGetsAccumulatedTime) {
  Recorder* r = make("r");
  // Interval 1.0 and not paused; no repeat or delay argument is passed.
  scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 1.0f, false);
  scheduler->update(5.0f);  // arming tick: its delta is not counted
  EXPECT_TRUE(r->ticks.empty());
  scheduler->update(0.6f);
  EXPECT_TRUE(r->ticks.empty());
  // 0.6 + 0.6 = 1.2 reaches the interval, and the callback gets the whole 1.2, not 1.0.
  scheduler->update(0.6f);
  ASSERT_EQ(r->ticks.size(), 1u);
  EXPECT_FLOAT_EQ(r->ticks[0], 1.2f);
}

TEST_F(SchedulerTest, RepeatCountsFireRepeatPlusOneTimes) {
  struct Case {
    unsigned int repeat;
    size_t fired;
  } cases[] = {{0, 1}, {2, 3}, {kRepeatForeverCount, 50}};
  // Over 51 updates of 0.1 the first only arms, so a forever timer fires 50 times; finite ones
  // stop after repeat + 1.
  for (const Case& c : cases) {
    Recorder* r = make("r");
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 0.1f, c.repeat, 0.0f, false);
    run(51, 0.1f);
    EXPECT_EQ(r->ticks.size(), c.fired) << "repeat " << c.repeat;
    // Stops the finished case's timer so it cannot fire during the next case's run.
    scheduler->unscheduleAllForTarget(r);
  }
}

TEST_F(SchedulerTest, DelayExcessCarriesOnceThenIntervalExcessIsDropped) {
  Recorder* r = make("r");
  scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 1.0f, kRepeatForeverCount, 0.5f, false);
  std::vector<int> firedAt;
  for (int tick = 1; tick <= 8; ++tick) {
    size_t before = r->ticks.size();
    scheduler->update(0.375f);
    if (r->ticks.size() != before) firedAt.push_back(tick);
  }
  // Trace at 0.375 per update: update 1 arms; 0.75 at update 3 passes the 0.5 delay and fires with
  // 0.75, carrying 0.25; 0.25 + 0.375 + 0.375 = 1.0 fires at 5; from then on the count restarts at
  // zero, so 1.125 fires at 8.
  EXPECT_EQ(firedAt, (std::vector<int>{3, 5, 8}));
  EXPECT_EQ(r->ticks, (std::vector<float>{0.75f, 1.0f, 1.125f}));
}

TEST_F(SchedulerTest, SchedulingTheSameSelectorAgainOnlyChangesTheInterval) {
  Recorder* r = make("r");
  scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 1.0f, 0, 0.0f, false);
  scheduler->update(0.5f);
  // The interval becomes 0.25, but the repeat of 5 is not taken: the timer keeps repeat 0 and ends
  // after its single firing.
  scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 0.25f, 5, 0.0f, false);
  run(10, 0.25f);
  EXPECT_EQ(r->ticks.size(), 1u);  // still repeat 0
}

TEST_F(SchedulerTest, TimerUnschedulingItselfLetsTheOthersFireOnce) {
  Recorder* r = make("r");
  r->onTick = [&] { scheduler->unscheduleSelector(schedule_selector(Recorder::tick), r); };
  // Interval 0: after the arming update both timers fire on every update; tick removes itself from
  // inside its own call.
  scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 0.0f, false);
  scheduler->scheduleSelector(schedule_selector(Recorder::tock), r, 0.0f, false);
  unsigned int before = r->retainCount();
  run(3, 0.1f);
  // Update 1 arms both, update 2 fires tick then tock, update 3 only tock.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.tick", "r.tock", "r.tock"}));
  scheduler->unscheduleSelector(schedule_selector(Recorder::tock), r);
  EXPECT_EQ(r->retainCount(), before - 1);  // the element released the target with its last timer
}

TEST_F(SchedulerTest, TargetUnscheduledDuringTheTickIsSkippedAndGone) {
  Recorder* a = make("a");
  Recorder* b = make("b");
  a->onUpdate = [&] { scheduler->unscheduleUpdateForTarget(b); };
  // Both at priority 0 with a registered first, so a runs first and removes b before its turn.
  scheduler->scheduleUpdateForTarget(a, 0, false);
  scheduler->scheduleUpdateForTarget(b, 0, false);
  // One reference from the fixture and one held by the scheduler's entry.
  EXPECT_EQ(b->retainCount(), 2u);
  scheduler->update(0.1f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a"}));
  EXPECT_EQ(b->retainCount(), 1u);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationOrder) {
  const std::pair<const char*, int> order[] = {{"p3", 3}, {"m10", -10}, {"z1", 0},
                                               {"p7", 7}, {"m5", -5},   {"z2", 0}};
  for (const auto& o : order) scheduler->scheduleUpdateForTarget(make(o.first), o.second, false);
  scheduler->scheduleUpdateForTarget(make("engine"), kCCPriorityEngine, false);
  scheduler->update(0.1f);
  // Engine priority first, then ascending priority; the two priority-0 targets keep their
  // registration order.
  EXPECT_EQ(g_log, (std::vector<std::string>{"engine", "m10", "m5", "z1", "z2", "p3", "p7"}));
}

TEST_F(SchedulerTest, PauseStopsTimersAndUpdatesWithoutAccumulating) {
  Recorder* r = make("r");
  scheduler->scheduleUpdateForTarget(r, 0, false);
  scheduler->scheduleSelector(schedule_selector(Recorder::tick), r, 1.0f, false);
  scheduler->update(0.1f);  // arms the timer
  scheduler->pauseTarget(r);
  run(10, 1.0f);
  // A timer added to a paused target starts paused too.
  scheduler->scheduleSelector(schedule_selector(Recorder::tock), r, 0.0f, false);  // stays paused
  run(3, 1.0f);
  // Only the first update reached the target; the paused updates logged nothing.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r"}));
  scheduler->resumeTarget(r);
  scheduler->update(0.5f);
  scheduler->update(0.5f);
  // The already-armed tick counts 0.5 + 0.5 = 1.0 and fires once; the new tock is armed by the
  // first of these updates and fires on the second.
  EXPECT_EQ(r->ticks, (std::vector<float>{1.0f}));  // nothing counted while paused
  EXPECT_EQ(r->tocks.size(), 1u);
}

TEST_F(SchedulerTest, UnscheduleAllFromPriorityKeepsLowerUpdatesAndReleasesTargets) {
  Recorder* low = make("low");
  Recorder* zero = make("zero");
  Recorder* high = make("high");
  scheduler->scheduleUpdateForTarget(low, -5, false);
  scheduler->scheduleUpdateForTarget(zero, 0, false);
  scheduler->scheduleUpdateForTarget(high, 5, false);
  scheduler->scheduleSelector(schedule_selector(Recorder::tick), low, 0.0f, false);
  // Removes the update entries at priority 0 and above, so zero and high fall back to the
  // fixture's single reference.
  scheduler->unscheduleAllFromPriority(0);
  EXPECT_EQ(zero->retainCount(), 1u);
  EXPECT_EQ(high->retainCount(), 1u);
  EXPECT_EQ(low->retainCount(), 1u);  // its timer took its update entry with it
  scheduler->unscheduleAll();
  run(2, 0.1f);
  EXPECT_TRUE(g_log.empty());
  // Null targets and selectors are ignored.
  scheduler->unscheduleSelector(nullptr, low);
  scheduler->unscheduleSelector(schedule_selector(Recorder::tick), nullptr);
  scheduler->unscheduleAllForTarget(nullptr);
}
