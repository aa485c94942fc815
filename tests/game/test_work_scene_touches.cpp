// The treatment scene's eyes that follow the finger (phone and tablet rules, per-dog limits, the
// smoothing over recent touches), the shared sound rules, the dog's one-shot animations re-armed by
// their end, and the pointing arrow.
#include <cmath>
#include <string>

#include "test_work_scene_fixture.h"

using namespace canvas;
using worktest::WorkSceneTest;

namespace {

struct Eyes : WorkSceneTest {
  CCPoint reference() { return CCPoint(work->dogSkeleton->getPositionX(), 0.7f * visibleSize().height); }
  // The pupils' offsets from rest, the same for both eyes.
  CCPoint offset() {
    const CCPoint left(work->leftPupilBone->x - work->leftPupilRest.x, work->leftPupilBone->y - work->leftPupilRest.y);
    const CCPoint right(work->rightPupilBone->x - work->rightPupilRest.x,
                        work->rightPupilBone->y - work->rightPupilRest.y);
    EXPECT_FLOAT_EQ(left.x, right.x);
    EXPECT_FLOAT_EQ(left.y, right.y);
    return left;
  }
};

// The phone rule: the unit direction, clamped, ten points of travel.
CCPoint phoneOffset(const CCPoint& d) {
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  float nx = length > 0 ? d.x / length : 0, ny = length > 0 ? d.y / length : 0;
  ny = std::max(ny, -0.35f);
  nx = std::min(std::max(nx, -0.4f), 0.4f);
  return CCPoint(10 * ny, 1 - 10 * nx);
}

}  // namespace

TEST_F(Eyes, PhonePupilsFollowTheDirectionWithinTheirClamps) {
  startVisit(gametest::kPhone320x480, 1, 2);
  ASSERT_NE(work->leftPupilBone, nullptr);
  ASSERT_NE(work->rightPupilBone, nullptr);
  // Exactly at the reference there is no direction: rest x, rest y + 1, and no NaN.
  work->followWithEyes(reference());
  EXPECT_FALSE(std::isnan(work->leftPupilBone->x));
  EXPECT_FLOAT_EQ(offset().x, 0);
  EXPECT_FLOAT_EQ(offset().y, 1);

  struct Case {
    CCPoint d;
    CCPoint expected;
  } cases[] = {
      {{100, 0}, {0, 1 - 4}},     // right: n.x clamped to 0.4
      {{-100, 0}, {0, 1 + 4}},    // left
      {{0, 100}, {10, 1}},        // up: full travel
      {{0, -100}, {-3.5f, 1}},    // down: n.y clamped to -0.35
      {{30, 40}, {8, 1 - 4}},     // n = (0.6, 0.8): x clamped
  };
  for (const Case& c : cases) {
    work->followWithEyes(reference() + c.d);
    EXPECT_NEAR(offset().x, c.expected.x, 1e-4) << c.d.x << "," << c.d.y;
    EXPECT_NEAR(offset().y, c.expected.y, 1e-4) << c.d.x << "," << c.d.y;
  }
}

TEST_F(Eyes, TabletPupilsMoveByTheOffsetWithPerDogLimits) {
  openVisitScreen(gametest::kTablet768x1024);
  struct Case {
    int dog;
    float left, right;
  } cases[] = {{1, 140, 125}, {5, 10, 125}, {6, 10, 75}, {7, 5, 125}, {8, 10, 125}};
  for (const Case& c : cases) {
    SCOPED_TRACE("dog " + std::to_string(c.dog));
    newVisit(c.dog, 2);
    work->followWithEyes(reference() + CCPoint(-1000, -1000));
    EXPECT_FLOAT_EQ(offset().x, -c.left / 20);
    EXPECT_FLOAT_EQ(offset().y, c.right / 20);
    work->followWithEyes(reference() + CCPoint(1000, 1000));
    EXPECT_FLOAT_EQ(offset().x, 140.0f / 20);
    EXPECT_FLOAT_EQ(offset().y, -c.right / 20);
    work->followWithEyes(reference() + CCPoint(40, 60));
    EXPECT_FLOAT_EQ(offset().x, 3);
    EXPECT_FLOAT_EQ(offset().y, -2);
  }
}

TEST_F(Eyes, TheEyesFollowTheWeightedMeanOfTheLastThirteenPoints) {
  startVisit(gametest::kPhone320x480, 2, 2);
  const CCExtent size = visibleSize();
  touchDown(0.3f * size.width, 0.97f * size.height);
  std::vector<CCPoint> moves;
  for (int i = 0; i < 20; ++i) {
    const CCPoint p(0.1f * size.width + 12.0f * i, 0.97f * size.height - 9.0f * i);
    moves.push_back(p);
    touchMove(p.x, p.y);
  }
  ASSERT_EQ(work->recentTouches.size(), 13u);
  // Touch points pass through window pixels; compare against what the scene received.
  EXPECT_NEAR(work->recentTouches.front().x, moves[7].x, 0.5f);
  EXPECT_NEAR(work->recentTouches.back().y, moves[19].y, 0.5f);
  EXPECT_NEAR(work->lastTouchLocation.x, moves[19].x, 0.5f);
  float sx = 0, sy = 0, weights = 0;
  for (size_t i = 0; i < work->recentTouches.size(); ++i) {
    const float w = static_cast<float>(i + 1);
    sx += w * work->recentTouches[i].x;
    sy += w * work->recentTouches[i].y;
    weights += w;
  }
  const CCPoint expected = phoneOffset(CCPoint(sx / weights, sy / weights) - reference());
  EXPECT_NEAR(offset().x, expected.x, 1e-3);
  EXPECT_NEAR(offset().y, expected.y, 1e-3);
  touchUp(moves.back().x, moves.back().y);
  // The next drag starts by averaging with the previous one's points.
  touchDown(0.5f * size.width, 0.97f * size.height);
  touchMove(0.5f * size.width, 0.96f * size.height);
  EXPECT_EQ(work->recentTouches.size(), 13u);
}

namespace {

struct SoundRules : WorkSceneTest {};

}  // namespace

TEST_F(SoundRules, GatedAndLoopingEffects) {
  startVisit(gametest::kPhone320x480, 1, 2);
  tick(40);  // the gate re-arms every 0.5 s
  clearAudio();
  work->playGatedEffect("Cream_Pickup.mp3");
  work->playGatedEffect("Cream_Pickup.mp3");
  EXPECT_EQ(audioCallsOf("playEffect", "Cream_Pickup.mp3").size(), 1u);
  advance(0.55);
  work->playGatedEffect("Cream_Pickup.mp3");
  EXPECT_EQ(audioCallsOf("playEffect", "Cream_Pickup.mp3").size(), 2u);

  // One tool loop at a time; stopping it forgets the id and lets go of the held item.
  work->startLoopingEffect("pc_toothbrush.mp3");
  work->startLoopingEffect("ShaverA_UseItem_Loop.mp3");
  ASSERT_EQ(audioCallsOf("playEffect", "pc_toothbrush.mp3").size(), 1u);
  EXPECT_TRUE(audioCallsOf("playEffect", "pc_toothbrush.mp3")[0].loop);
  EXPECT_TRUE(audioCallsOf("playEffect", "ShaverA_UseItem_Loop.mp3").empty());
  const uint32_t id = work->loopingEffectId;
  EXPECT_EQ(id, audioCallsOf("playEffect", "pc_toothbrush.mp3")[0].soundId);
  work->heldItem = work->toolSprite(WorkScene::TAG_TOOL_TOOTHBRUSH);
  work->stopLoopingEffect();
  ASSERT_EQ(audioCallsOf("stopEffect").size(), 1u);
  EXPECT_EQ(audioCallsOf("stopEffect")[0].soundId, id);
  EXPECT_EQ(work->loopingEffectId, static_cast<uint32_t>(-1));
  EXPECT_EQ(work->heldItem, nullptr);

  // The dog's voice: one sound per 1.25 s, at the dog's pitch.
  advance(1.3);
  clearAudio();
  work->playDogSound("pcsfx_bark_1");
  work->playDogSound("pcsfx_bark_2");
  ASSERT_EQ(audioCallsOf("playEffect").size(), 1u);
  EXPECT_EQ(audioCallsOf("playEffect")[0].path, "pcsfx_bark_1.mp3");
  EXPECT_FLOAT_EQ(audioCallsOf("playEffect")[0].pitch, 0.9f);
}

TEST_F(SoundRules, TheArrowPointsThenShrinksAwayFlippedBack) {
  startVisit(gametest::kPhone320x480, 1, 3);
  const CCPoint p(100, 200);
  work->showHint(p);
  EXPECT_TRUE(work->hintArrow->isVisible());
  EXPECT_FLOAT_EQ(work->hintArrow->getPositionX(), p.x);
  work->hintArrow->setFlipX(false);
  work->hideHintLater();
  advance(1.8);
  EXPECT_TRUE(work->hintArrow->isVisible());
  advance(0.5);
  EXPECT_FALSE(work->hintArrow->isVisible());
  EXPECT_TRUE(work->hintArrow->isFlipX());
  EXPECT_FLOAT_EQ(work->hintArrow->getScale(), 0);
}

TEST_F(SoundRules, TicklingTheDogOnceTicklingIsOn) {
  startVisit(gametest::kPhone320x480, 3, 2);
  skipFirstProblem();
  const CCRectangle dog = work->dogSkeleton->boundingBox();
  const CCPoint inside(dog.origin.x + dog.size.width / 2, dog.origin.y + dog.size.height / 3);
  auto panted = [this] {
    size_t n = 0;
    for (const auto& call : audioCallsOf("playEffect")) n += call.path.rfind("pcsfx_panting_", 0) == 0 ? 1 : 0;
    return n;
  };
  // Before tickling is on (a second after the opening problem), a stroke over the dog does nothing.
  clearAudio();
  touchDown(inside.x, inside.y);
  touchMove(inside.x + 5, inside.y);
  touchUp(inside.x + 5, inside.y);
  EXPECT_FALSE(work->tickleArmed);
  EXPECT_EQ(panted(), 0u);
  advance(3.0);
  EXPECT_TRUE(work->tickleEnabled);
  work->animationReady = true;
  touchDown(inside.x, inside.y);
  EXPECT_TRUE(work->tickleArmed);
  touchMove(inside.x + 5, inside.y);
  touchUp(inside.x + 5, inside.y);
  EXPECT_EQ(panted(), 1u);
}

TEST_F(SoundRules, AOneShotAnimationThatEndsLetsTheNextTapPlay) {
  startVisit(gametest::kPhone320x480, 3, 2);
  skipFirstProblem();
  advance(3.0);  // tickling is on
  const CCRectangle dog = work->dogSkeleton->boundingBox();
  const CCPoint inside(dog.origin.x + dog.size.width / 2, dog.origin.y + dog.size.height / 3);
  auto tickle = [&] {
    touchDown(inside.x, inside.y);
    touchMove(inside.x + 5, inside.y);
    touchUp(inside.x + 5, inside.y);
  };
  auto current = [this]() -> RigTrackEntry* {
    RigAnimationState* state = work->dogSkeleton->state;
    return state && state->trackCount > 0 ? state->tracks[0] : nullptr;
  };
  auto playing = [&](const char* name) {
    RigTrackEntry* entry = current();
    return entry && entry->animation && std::string(entry->animation->name) == name;
  };
  // Frames until the flag is up again by itself (an idle blink or bark may come and go first).
  auto waitUntilReady = [&] {
    for (int frame = 0; frame < 60 * 10 && !work->animationReady; ++frame) tick();
    return work->animationReady;
  };
  ASSERT_TRUE(waitUntilReady());
  tickle();
  ASSERT_TRUE(playing("Tickles"));
  EXPECT_FALSE(work->animationReady);
  RigTrackEntry* first = current();
  tickle();
  EXPECT_EQ(current(), first) << "a tap while it plays does not start it again";

  // The animation ends on its own; the next tap plays it anew.
  ASSERT_TRUE(waitUntilReady()) << "the end of the one-shot animation re-arms the dog";
  tickle();
  EXPECT_TRUE(playing("Tickles"));
  EXPECT_FALSE(work->animationReady);
  EXPECT_LT(current()->time, 0.1f);
}
