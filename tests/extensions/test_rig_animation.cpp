// Timelines and the animation state: key search, curves, rotation, colours, events, mixing,
// queueing and the start, end, complete and event notifications.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "extensions/rig/Rig.h"
#include "test_rig_hooks.h"

namespace {

// Bone b has setup x 1, and the tests expect keyed translations to add to it. A moves b from 0 to
// 10 over one second. B holds it at 100 and fires "hit" at 0.5 with the event's int 7. "long"
// lasts two seconds. The last "ticks" key sits exactly at that animation's duration of 2.
const char* const kAnimations = R"({
  "bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 1}],
  "slots": [{"name": "s", "bone": "b"}],
  "events": {"hit": {"int": 7}, "tick": {}},
  "animations": {
    "A": {"bones": {"b": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10}]}}},
    "B": {"bones": {"b": {"translate": [{"time": 0, "x": 100}, {"time": 1, "x": 100}]}},
          "events": [{"time": 0.5, "name": "hit"}]},
    "long": {"bones": {"b": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 0}]}}},
    "ticks": {"events": [{"time": 0, "name": "tick"}, {"time": 0.5, "name": "tick"}, {"time": 1.5, "name": "tick"},
                         {"time": 1.95, "name": "tick"}, {"time": 2, "name": "tick"}]}
  }
})";

// Every notification heard by either listener, as text and in the order heard. SetUp clears it,
// and tests clear it again just before the steps they check.
std::vector<std::string> gHeard;

// Builds "track type", then adds " name=int" for an event, " xN" for a complete, and the current
// entry's animation name for a start. kTypes is indexed by the enum value. For example, starting B
// on track 0 gives "0 start B".
std::string describe(RigAnimationState* state, int track, RigEventType type, RigEvent* event, int loops) {
  static const char* const kTypes[] = {"start", "end", "complete", "event"};
  RigTrackEntry* current = rigAnimationStateGetCurrent(state, track);
  std::string text = std::to_string(track) + " " + kTypes[type];
  if (event) text += std::string(" ") + event->data->name + "=" + std::to_string(event->intValue);
  if (type == RIG_ANIMATION_COMPLETE) text += " x" + std::to_string(loops);
  // When a start is heard, the new entry is already current, which is why the expected text "0
  // start B" names the animation being started.
  if (type == RIG_ANIMATION_START && current) text += std::string(" ") + current->animation->name;
  return text;
}

void stateListener(RigAnimationState* state, int track, RigEventType type, RigEvent* event, int loops) {
  gHeard.push_back(describe(state, track, type, event, loops));
}

// The "entry: " prefix tells per-entry notifications apart from the state's own; the queue test
// expects the entry's end to be heard before the state's end.
void entryListener(RigAnimationState* state, int track, RigEventType type, RigEvent* event, int loops) {
  gHeard.push_back("entry: " + describe(state, track, type, event, loops));
}

struct Player : ::testing::Test {
  // The atlas has one page and no regions. It is read with an empty folder, so the page image is
  // just "p.png".
  void SetUp() override {
    std::string text = "p.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    atlas = rigAtlasRead(text.data(), static_cast<int>(text.size()), "");
    RigSkeletonJson* reader = rigSkeletonJsonCreateWithAtlas(atlas);
    data = rigSkeletonJsonReadSkeletonData(reader, kAnimations);
    // EXPECT rather than ASSERT, so a parse failure shows the reader's error text. The reader is
    // disposed right after, while data stays in use until TearDown.
    EXPECT_NE(data, nullptr) << reader->error;
    rigSkeletonJsonDispose(reader);
    skeleton = rigSkeletonCreate(data);
    stateData = rigAnimationStateDataCreate(data);
    state = rigAnimationStateCreate(stateData);
    state->listener = stateListener;
    gHeard.clear();
  }
  // Releases in reverse order of creation: the state before its data, the skeleton before the
  // skeleton data, and the atlas last.
  void TearDown() override {
    rigAnimationStateDispose(state);
    rigAnimationStateDataDispose(stateData);
    rigSkeletonDispose(skeleton);
    rigSkeletonDataDispose(data);
    rigAtlasDispose(atlas);
  }
  RigAnimation* find(const char* name) { return rigSkeletonDataFindAnimation(data, name); }
  // Update only advances time; the bone values the tests read change only after apply poses the
  // skeleton, so every step does both.
  void step(float delta) {
    rigAnimationStateUpdate(state, delta);
    rigAnimationStateApply(state, skeleton);
  }
  // Index 1 is bone "b", since bones take their order from the JSON array (root is 0).
  float boneX() { return skeleton->bones[1]->x; }

  RigAtlas* atlas = nullptr;
  RigSkeletonData* data = nullptr;
  RigSkeleton* skeleton = nullptr;
  RigAnimationStateData* stateData = nullptr;
  RigAnimationState* state = nullptr;
};

using Strings = std::vector<std::string>;

}  // namespace

// The search returns the index of the first key whose time is strictly greater than the target,
// with keys spaced step floats apart. For example, target 1 in {0,1,2,3} gives 2. With step 2,
// only the even entries are times, so 0.5 and 1.9 both give index 2, the key at time 2.
TEST(RigTimeline, BinarySearchFindsTheNextKey) {
  const float times[] = {0, 1, 2, 3};
  struct Case {
    int length, step;
    float target;
    int result;
  } cases[] = {
      {2, 1, 0.5f, 1}, {4, 1, 0.5f, 1}, {4, 1, 1, 2}, {4, 1, 2.5f, 3}, {4, 2, 0.5f, 2}, {4, 2, 1.9f, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rigBinarySearch(times, c.length, c.target, c.step), c.result) << c.length << " " << c.target;
  // The result counts array entries, not keys: 1.5 lands on index 4, the third key, whose time is
  // 2.
  const float pairs[] = {0, 10, 1, 20, 2, 30};  // step 2: times 0, 1, 2
  EXPECT_EQ(rigBinarySearch(pairs, 6, 0.5f, 2), 2);
  EXPECT_EQ(rigBinarySearch(pairs, 6, 1.5f, 2), 4);
}

TEST(RigTimeline, CurvesEaseTheIntervalPercent) {
  RigRotateTimeline* timeline = rigRotateTimelineCreate(4);
  // The control points (0,0) and (1,1) make a straight line, so the eased percent stays within
  // 0.02 of the input.
  rigCurveTimelineSetCurve(timeline, 0, 0, 0, 1, 1);
  rigCurveTimelineSetStepped(timeline, 1);
  rigCurveTimelineSetCurve(timeline, 2, 0.5f, 0, 1, 0.5f);
  rigCurveTimelineSetStepped(timeline, 3);  // the last key has no interval: ignored
  for (float p : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    EXPECT_NEAR(rigCurveTimelineGetCurvePercent(timeline, 0, p), p, 0.02f) << p;
    // A stepped interval gives 0 even at p = 1, so the earlier key's value holds for the whole
    // interval.
    EXPECT_FLOAT_EQ(rigCurveTimelineGetCurvePercent(timeline, 1, p), 0) << p;
  }
  EXPECT_LT(rigCurveTimelineGetCurvePercent(timeline, 2, 0.5f), 0.5f);  // slow in
  EXPECT_NEAR(rigCurveTimelineGetCurvePercent(timeline, 2, 1), 1, 1e-4f);
  rigTimelineDispose(timeline);
}

// Keys are 170 at time 1 and -170 at time 2. The short way between them spans 20 degrees through
// 180, so halfway is 180 rather than 0.
TEST_F(Player, RotationTurnsTheShortWayAndKeysBound) {
  RigRotateTimeline* rotate = rigRotateTimelineCreate(2);
  rotate->boneIndex = 1;
  rigRotateTimelineSetFrame(rotate, 0, 1, 170);
  rigRotateTimelineSetFrame(rotate, 1, 2, -170);
  RigBone* bone = skeleton->bones[1];
  struct Case {
    float time, alpha, start, rotation;
  } cases[] = {
      {0.5f, 1, 5, 5},        // before the first key: nothing
      {1.5f, 1, 0, 180},      // through 180, not through 0
      {3, 1, 0, -170},        // after the last key
      {3, 0.5f, 170, 180},    // halfway from 170 to -170 the short way
  };
  for (const Case& c : cases) {
    bone->rotation = c.start;
    rigTimelineApply(rotate, skeleton, 0, c.time, nullptr, nullptr, c.alpha);
    // Compared by magnitude because 180 and -180 are the same angle and either may come out.
    EXPECT_NEAR(std::fabs(bone->rotation), std::fabs(c.rotation), 1e-3f) << c.time;
  }
  rigTimelineDispose(rotate);

  // Keys far beyond one turn, or not finite, end in a turn within -180..180 (or none), not a hang.
  const float far[] = {1e30f, -1e30f, 3.4e38f, 1e9f, -725, INFINITY, -INFINITY, NAN};
  for (float key : far) {
    RigRotateTimeline* wild = rigRotateTimelineCreate(1);
    wild->boneIndex = 1;
    rigRotateTimelineSetFrame(wild, 0, 0, key);
    bone->rotation = 0;
    rigTimelineApply(wild, skeleton, 0, 1, nullptr, nullptr, 1);
    EXPECT_TRUE(bone->rotation >= -180 && bone->rotation <= 180) << key << " gave " << bone->rotation;
    rigTimelineDispose(wild);
  }

  // The slot has no setup colour in the JSON; the test expects its red to start at 1.
  RigColorTimeline* color = rigColorTimelineCreate(1);
  color->slotIndex = 0;
  rigColorTimelineSetFrame(color, 0, 1, 0.2f, 0.4f, 0.6f, 0.8f);
  RigSlot* slot = skeleton->slots[0];
  rigTimelineApply(color, skeleton, 0, 0.5f, nullptr, nullptr, 1);
  EXPECT_FLOAT_EQ(slot->r, 1);  // before its only key
  // Alpha 0.5 is passed here, yet past the last key the test still expects the full key values 0.2
  // and 0.8.
  rigTimelineApply(color, skeleton, 0, 5, nullptr, nullptr, 0.5f);
  EXPECT_FLOAT_EQ(slot->r, 0.2f);  // past the last key the colour is set fully
  EXPECT_FLOAT_EQ(slot->a, 0.8f);
  rigTimelineDispose(color);
}

TEST_F(Player, EventKeysFireOnceAcrossLoops) {
  RigAnimation* ticks = find("ticks");
  // The duration comes from the last event key, at time 2.
  ASSERT_FLOAT_EQ(ticks->duration, 2);
  RigEvent* fired[RIG_MAX_FIRED_EVENTS];
  // The indexes of the keys fired (keys at 0, 0.5, 1.5, 1.95 and 2).
  auto keys = [&](float lastTime, float time, int loop) {
    int count = 0;
    rigAnimationApply(ticks, skeleton, lastTime, time, loop, fired, &count);
    std::vector<int> result;
    auto* timeline = static_cast<RigEventTimeline*>(ticks->timelines[0]);
    for (int i = 0; i < count; ++i)
      for (int k = 0; k < timeline->framesLength; ++k)
        if (timeline->events[k] == fired[i]) result.push_back(k);
    return result;
  };
  // Looping from 1.9 to 2.1 fires 1.95, then the key at exactly the duration 2, then wraps and
  // fires the key at 0.
  EXPECT_EQ(keys(1.9f, 2.1f, 1), (std::vector<int>{3, 4, 0}));  // after 1.9, then up to 0.1
  EXPECT_EQ(keys(0.5f, 1.5f, 0), (std::vector<int>{2}));        // the key at lastTime is not repeated
  // With lastTime 0, the key at 0 does fire, unlike the key sitting on lastTime 0.5 above.
  EXPECT_EQ(keys(0, 0.6f, 0), (std::vector<int>{0, 1}));
  // Not looping: the key at 2 equals lastTime and is not repeated, and nothing lies beyond the
  // duration.
  EXPECT_EQ(keys(2, 3, 0), (std::vector<int>{}));

  // However many keys fall in one apply, the buffer is never overrun.
  RigEventTimeline* many = rigEventTimelineCreate(100);
  for (int k = 0; k < 100; ++k) rigEventTimelineSetFrame(many, k, 0.5f, rigEventCreate(data->events[0]));
  int count = 0;
  rigTimelineApply(many, skeleton, 0, 1, fired, &count, 1);
  EXPECT_EQ(count, RIG_MAX_FIRED_EVENTS);
  rigTimelineDispose(many);
}

TEST_F(Player, CrossFadeFromOneAnimationToAnother) {
  rigAnimationStateDataSetMixByName(stateData, "A", "B", 0.2f);
  // The mix table is keyed by animation pair and directional: B to A was never set, so it reads 0.
  rigAnimationStateDataSetMixByName(stateData, "A", "nothing", 9);  // ignored
  EXPECT_FLOAT_EQ(rigAnimationStateDataGetMix(stateData, find("A"), find("B")), 0.2f);
  EXPECT_FLOAT_EQ(rigAnimationStateDataGetMix(stateData, find("B"), find("A")), 0);

  rigAnimationStateSetAnimation(state, 0, find("A"), 1);
  step(0.5f);
  // Halfway through A, b is at 1 + 5 = 6.
  EXPECT_NEAR(boneX(), 6, 1e-4f);  // setup 1 + half of 10
  gHeard.clear();
  // Replacing the current entry reports A's end before B's start. B keeps A as previous, with the
  // 0.2 mix from the table.
  RigTrackEntry* b = rigAnimationStateSetAnimation(state, 0, find("B"), 0);
  EXPECT_EQ(gHeard, (Strings{"0 end", "0 start B"}));
  ASSERT_NE(b->previous, nullptr);
  EXPECT_FLOAT_EQ(b->mixDuration, 0.2f);

  // The mix is 0.1 of 0.2, so the bone is halfway between 7 and 101, which is 54.
  step(0.1f);  // A at 0.6 (x 7), B keyed at 101, half mixed
  EXPECT_NEAR(boneX(), 7 + (101 - 7) * 0.5f, 1e-3f);
  EXPECT_NE(b->previous, nullptr);
  // The mix time reaches 0.2, so only B poses and the previous link is cleared.
  step(0.1f);  // mix complete: A is released
  EXPECT_NEAR(boneX(), 101, 1e-3f);
  EXPECT_EQ(b->previous, nullptr);
}

TEST_F(Player, SettingTwiceInOneFrameReleasesTheOldest) {
  rigAnimationStateDataSetMixByName(stateData, "A", "B", 0.2f);
  rigAnimationStateDataSetMixByName(stateData, "B", "long", 0.2f);
  rigAnimationStateSetAnimation(state, 0, find("A"), 1);
  step(0.1f);
  RigTrackEntry* b = rigAnimationStateSetAnimation(state, 0, find("B"), 1);
  // Long takes B as its previous entry, and B drops A at once, so only one fading entry is kept
  // behind the current one.
  RigTrackEntry* last = rigAnimationStateSetAnimation(state, 0, find("long"), 1);
  EXPECT_EQ(last->previous, b);
  EXPECT_EQ(b->previous, nullptr);  // A released at once
  // Disposing the state mid-fade releases the fading entry too (checked by the leak sanitizer).
}

TEST_F(Player, CompletionCountsAndNonLoopingEnd) {
  rigAnimationStateSetAnimation(state, 0, find("A"), 1);
  step(0.9f);
  gHeard.clear();
  // Looping A goes from 0.9 to 2.1, crossing its end twice, yet one complete is heard; its count
  // of 2 is 2.1 over the duration of 1, rounded down.
  step(1.2f);  // 0.9 -> 2.1: one notification, count 2
  EXPECT_EQ(gHeard, (Strings{"0 complete x2"}));

  rigAnimationStateClearTrack(state, 0);
  // Track 0 is cleared, so only this non-looping A on track 1 poses b.
  rigAnimationStateSetAnimation(state, 1, find("A"), 0);
  gHeard.clear();
  step(0.6f);
  step(0.6f);  // passes the end once
  EXPECT_EQ(gHeard, (Strings{"1 complete x1"}));
  // At time 1.2, past A's end, b holds the last key: 1 + 10 = 11.
  EXPECT_NEAR(boneX(), 11, 1e-4f);  // the last key is posed
  gHeard.clear();
  step(0.1f);  // the next update ends and clears the track
  EXPECT_EQ(gHeard, (Strings{"1 end"}));
  EXPECT_EQ(rigAnimationStateGetCurrent(state, 1), nullptr);
}

TEST_F(Player, QueuedEntriesFollowWithTheirEvents) {
  rigAnimationStateDataSetMixByName(stateData, "long", "B", 0.5f);
  // Added to an empty track, the entry becomes current at once with delay 0, and no start is
  // heard.
  RigTrackEntry* first = rigAnimationStateAddAnimation(state, 0, find("long"), 0, 0);
  EXPECT_EQ(rigAnimationStateGetCurrent(state, 0), first);
  EXPECT_FLOAT_EQ(first->delay, 0);
  EXPECT_TRUE(gHeard.empty());  // no start for an entry added to an empty track

  first->listener = entryListener;
  RigTrackEntry* queued = rigAnimationStateAddAnimation(state, 0, find("B"), 0, 0);
  // A delay of 0 becomes the previous entry's duration minus the mix: 2 - 0.5 = 1.5.
  EXPECT_FLOAT_EQ(queued->delay, 1.5f);  // 2 - mix 0.5
  RigTrackEntry* later = rigAnimationStateAddAnimation(state, 0, find("A"), 0, 0.25f);
  // A positive delay is kept as given.
  EXPECT_FLOAT_EQ(later->delay, 0.25f);

  step(1.4f);
  EXPECT_TRUE(gHeard.empty());
  step(0.2f);  // 1.6: the queue was checked against the time before this update (1.4)
  EXPECT_EQ(rigAnimationStateGetCurrent(state, 0), first);
  // The time before this update is 1.6, which is at least 1.5, so B takes over. The end is heard
  // by the entry's listener first, then by the state.
  step(0.2f);  // 1.8: B starts, fading in over 0.5 s
  EXPECT_EQ(gHeard, (Strings{"entry: 0 end", "0 end", "0 start B"}));
  EXPECT_EQ(rigAnimationStateGetCurrent(state, 0), queued);
  EXPECT_EQ(queued->previous, first);
  EXPECT_EQ(queued->next, later);
  gHeard.clear();
  // The test expects B to reach time 0.6 after this 0.6 step, so it started at 0. It passes its
  // event at 0.5, and its fade of 0.5 is done. "later" is not started, since no start is heard.
  step(0.6f);  // B reaches 0.6: its event fires, the fade is complete
  EXPECT_EQ(gHeard, (Strings{"0 event hit=7"}));
  EXPECT_EQ(queued->previous, nullptr);

  rigAnimationStateClearTrack(state, 0);
  EXPECT_EQ(rigAnimationStateGetCurrent(state, 0), nullptr);
  // Clearing a track beyond the tracks in use is accepted.
  rigAnimationStateClearTrack(state, 7);  // nothing there
}

TEST_F(Player, TracksAndTimeScale) {
  // A lookup past the track count returns null without adding tracks.
  EXPECT_EQ(rigAnimationStateGetCurrent(state, 5), nullptr);
  EXPECT_EQ(state->trackCount, 0);
  // Setting track 2 grows the count to index + 1 = 3.
  rigAnimationStateSetAnimation(state, 2, find("A"), 1);
  EXPECT_EQ(state->trackCount, 3);
  EXPECT_EQ(rigAnimationStateGetCurrent(state, 5), nullptr);
  EXPECT_EQ(state->trackCount, 3);

  state->timeScale = 2;
  rigAnimationStateGetCurrent(state, 2)->timeScale = 0.5f;
  // The state scale 2 times the entry scale 0.5 gives 1, so the entry's time advances 0.3 and b is
  // at 1 + 3 = 4.
  step(0.3f);
  EXPECT_FLOAT_EQ(rigAnimationStateGetCurrent(state, 2)->time, 0.3f);
  EXPECT_NEAR(boneX(), 4, 1e-4f);
}
