// The particle system's emission and simulation, checked with every variance 0 against the
// motion, colour, size and spin formulas, and the random draws with a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "DirectorFixture.h"
#include "engine/particle_nodes/CCParticleSystem.h"

using namespace canvas;

namespace {

// An emitter that records what it hands to the renderer.
class Recorder : public CCParticleSystem {
 public:
  struct Seen {
    ccParticle particle;
    CCPoint position;
  };
  static Recorder* create(unsigned int total) {
    auto* r = new Recorder();
    EXPECT_TRUE(r->initWithTotalParticles(total));
    r->autorelease();
    return r;
  }
  void updateQuadWithParticle(ccParticle* p, const CCPoint& position) override {
    seen.push_back({*p, position});
  }
  void postStep() override { ++steps; }
  // One step; returns what it drew.
  std::vector<Seen> step(float dt) {
    seen.clear();
    update(dt);
    return seen;
  }
  std::vector<Seen> seen;
  int steps = 0;
};

// One particle per step at rate 4 (0.25 s), living `life` seconds, nothing random.
Recorder* plainEmitter(unsigned int total, float life) {
  Recorder* e = Recorder::create(total);
  e->setEmissionRate(4);
  e->setLife(life);
  e->setDuration(kCCParticleDurationInfinity);
  e->setStartColor({1, 1, 1, 1});
  e->setEndColor({1, 1, 1, 1});
  e->setEndSize(kCCParticleStartSizeEqualToEndSize);
  return e;
}

float randomFromSeed(unsigned int seed, int skip) {
  std::srand(seed);
  for (int i = 0; i < skip; ++i) std::rand();
  return 2.0f * (static_cast<float>(std::rand()) * 4.656612873077393e-10f) - 1.0f;
}

using ParticleTest = enginetest::DirectorTest;

}  // namespace

TEST_F(ParticleTest, ConstructionAndInitialisationDefaults) {
  Recorder* e = Recorder::create(3);
  EXPECT_EQ(e->getTotalParticles(), 3u);
  EXPECT_TRUE(e->isActive());
  EXPECT_EQ(e->getParticleCount(), 0u);
  EXPECT_EQ(e->getBlendFunc(), (ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
  EXPECT_EQ(e->getPositionType(), kCCPositionTypeFree);
  EXPECT_EQ(e->getEmitterMode(), kCCParticleModeGravity);
  EXPECT_FALSE(e->isAutoRemoveOnFinish());
  EXPECT_EQ(e->getBatchNode(), nullptr);
  EXPECT_EQ(e->getTexture(), nullptr);
  e->setBlendAdditive(true);
  EXPECT_TRUE(e->isBlendAdditive());
  EXPECT_EQ(e->getBlendFunc(), (ccBlendFunc{GL_SRC_ALPHA, GL_ONE}));
  e->setBlendAdditive(false);  // no texture: the premultiplied pair
  EXPECT_EQ(e->getBlendFunc(), (ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
}

TEST_F(ParticleTest, EmitsOnlyWhenTheCounterExceedsTheRate) {
  Recorder* e = plainEmitter(10, 5);
  e->step(0.125f);
  e->step(0.125f);
  EXPECT_EQ(e->getParticleCount(), 0u);  // 0.25 s reached, not exceeded
  e->step(0.125f);
  EXPECT_EQ(e->getParticleCount(), 1u);
  e->step(0.125f);
  EXPECT_EQ(e->getParticleCount(), 1u);
  e->step(0.125f);
  EXPECT_EQ(e->getParticleCount(), 2u);
  EXPECT_EQ(e->steps, 5);
}

TEST_F(ParticleTest, FullEmitterOwesNothingAndResumesAtTheNormalRate) {
  Recorder* e = plainEmitter(1, 1);
  for (int i = 0; i < 3; ++i) e->step(0.125f);
  ASSERT_EQ(e->getParticleCount(), 1u);
  for (int i = 0; i < 6; ++i) e->step(0.125f);
  EXPECT_EQ(e->getParticleCount(), 1u);
  e->step(0.125f);  // its life is over
  EXPECT_EQ(e->getParticleCount(), 0u);
  e->step(0.125f);  // no burst: the counter stood still while full
  EXPECT_EQ(e->getParticleCount(), 0u);
  e->step(0.125f);
  EXPECT_EQ(e->getParticleCount(), 1u);
}

TEST_F(ParticleTest, DurationStopsEmissionOnceExceeded) {
  Recorder* forever = plainEmitter(100, 5);
  for (int i = 0; i < 40; ++i) forever->step(0.125f);
  EXPECT_TRUE(forever->isActive());

  Recorder* e = plainEmitter(100, 5);
  e->setDuration(0.1f);
  e->step(0.0625f);
  EXPECT_TRUE(e->isActive());
  e->step(0.0625f);
  EXPECT_FALSE(e->isActive());
  EXPECT_FLOAT_EQ(e->getElapsed(), 0.1f);
  e->resetSystem();
  EXPECT_TRUE(e->isActive());
  EXPECT_FLOAT_EQ(e->getElapsed(), 0.0f);
}

TEST_F(ParticleTest, GravityModeFollowsTheFormulas) {
  Recorder* e = plainEmitter(5, 2);
  e->setAngle(90);
  e->setSpeed(100);
  e->setGravity(CCPoint(0, -10));
  e->setStartColor({1, 0, 0, 1});
  e->setEndColor({0, 0, 1, 0});
  e->setStartSize(10);
  e->setEndSize(30);
  e->setStartSpin(0);
  e->setEndSpin(90);
  std::vector<Recorder::Seen> seen = e->step(0.5f);
  ASSERT_EQ(seen.size(), 1u);
  const ccParticle& p = seen[0].particle;
  EXPECT_NEAR(p.dir.x, 0, 1e-4);
  EXPECT_NEAR(p.dir.y, 95, 1e-4);
  EXPECT_NEAR(p.pos.y, 47.5, 1e-4);
  EXPECT_NEAR(p.timeToLive, 1.5, 1e-6);
  EXPECT_NEAR(p.color.r, 0.75, 1e-6);
  EXPECT_NEAR(p.color.g, 0.0, 1e-6);
  EXPECT_NEAR(p.color.b, 0.25, 1e-6);
  EXPECT_NEAR(p.color.a, 0.75, 1e-6);
  EXPECT_NEAR(p.size, 15, 1e-5);
  EXPECT_NEAR(p.rotation, 22.5, 1e-5);

  // Radial acceleration points away from the origin, tangential a quarter turn further.
  Recorder* r = plainEmitter(5, 2);
  r->setSourcePosition(CCPoint(10, 0));
  r->setRadialAcceleration(4);
  r->setTangentialAcceleration(2);
  seen = r->step(0.5f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].particle.dir.x, 2, 1e-5);
  EXPECT_NEAR(seen[0].particle.dir.y, 1, 1e-5);
  EXPECT_NEAR(seen[0].particle.pos.x, 11, 1e-5);
  EXPECT_NEAR(seen[0].particle.pos.y, 0.5, 1e-5);

  // Rotation as direction replaces the spin with the heading, clockwise-positive.
  Recorder* d = plainEmitter(5, 2);
  d->setAngle(90);
  d->setSpeed(50);
  d->setRotationIsDirection(true);
  seen = d->step(0.5f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].particle.rotation, -90, 1e-3);
}

TEST_F(ParticleTest, RadiusModeCirclesTheCentre) {
  struct Case {
    float endRadius;
    float radius;  // after 0.5 s
  };
  for (const Case c : {Case{20, 12.5f}, Case{kCCParticleStartRadiusEqualToEndRadius, 10}}) {
    Recorder* e = plainEmitter(5, 2);
    e->setEmitterMode(kCCParticleModeRadius);
    e->setStartRadius(10);
    e->setEndRadius(c.endRadius);
    e->setRotatePerSecond(90);
    std::vector<Recorder::Seen> seen = e->step(0.5f);
    ASSERT_EQ(seen.size(), 1u);
    const ccParticle& p = seen[0].particle;
    const float angle = 3.14159265f / 4;
    EXPECT_NEAR(p.radius, c.radius, 1e-4);
    EXPECT_NEAR(p.angle, angle, 1e-5);
    EXPECT_NEAR(p.pos.x, -std::cos(angle) * c.radius, 1e-4);
    EXPECT_NEAR(p.pos.y, -std::sin(angle) * c.radius, 1e-4);
  }
}

TEST_F(ParticleTest, DrawPositionFollowsThePositionType) {
  struct Case {
    int type;
    float drawnX;  // after the emitter moved from x 10 to x 30
  };
  for (const Case c : {Case{kCCPositionTypeFree, -20}, Case{kCCPositionTypeRelative, -20},
                       Case{kCCPositionTypeGrouped, 0}}) {
    Recorder* e = plainEmitter(5, 10);
    e->setPositionType(c.type);
    e->setPosition(CCPoint(10, 0));
    e->step(0.5f);
    e->setPosition(CCPoint(30, 0));
    std::vector<Recorder::Seen> seen = e->step(0.0f);
    ASSERT_EQ(seen.size(), 1u) << c.type;
    EXPECT_NEAR(seen[0].position.x, c.drawnX, 1e-4) << c.type;
  }
}

TEST_F(ParticleTest, NegativeLifeDiesUndrawn) {
  Recorder* e = plainEmitter(5, -1);
  EXPECT_TRUE(e->step(0.5f).empty());
  EXPECT_EQ(e->getParticleCount(), 0u);
}

TEST_F(ParticleTest, DeadParticleIsReplacedByTheLastLiveOne) {
  Recorder* e = plainEmitter(5, 0.5f);
  e->step(0.3f);
  ASSERT_EQ(e->getParticleCount(), 1u);
  e->setLife(10);
  e->setStartSize(7);
  // The second particle is born, the first dies and the second takes its place in the same step.
  std::vector<Recorder::Seen> seen = e->step(0.25f);
  EXPECT_EQ(e->getParticleCount(), 1u);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0].particle.size, 7);
  e->resetSystem();  // every live particle dies at the next step
  EXPECT_TRUE(e->step(0.0f).empty());
  EXPECT_EQ(e->getParticleCount(), 0u);
}

TEST_F(ParticleTest, InvisibleEmitterKeepsEmittingButFreezesItsParticles) {
  Recorder* e = plainEmitter(3, 1);
  e->setVisible(false);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(e->step(0.125f).empty());
  EXPECT_EQ(e->getParticleCount(), 3u);  // full, none aged
  EXPECT_EQ(e->steps, 20);
  e->setVisible(true);
  std::vector<Recorder::Seen> seen = e->step(0.125f);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0].particle.timeToLive, 0.875, 1e-6);
}

TEST_F(ParticleTest, AutoRemoveWaitsForTheEndOfEmission) {
  CCNode* parent = CCNode::create();
  Recorder* e = plainEmitter(1, 0.25f);
  e->setDuration(0.75f);
  e->setAutoRemoveOnFinish(true);
  parent->addChild(e);
  for (int i = 0; i < 4; ++i) e->step(0.125f);
  EXPECT_EQ(e->getParticleCount(), 0u);  // the first particle died while still emitting
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  e->step(0.125f);
  e->step(0.125f);  // the second particle
  EXPECT_EQ(e->getParticleCount(), 1u);
  EXPECT_TRUE(e->isActive());
  e->retain();
  e->step(0.125f);  // emission ends, then the last particle dies
  EXPECT_FALSE(e->isActive());
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_EQ(e->getParent(), nullptr);
  EXPECT_EQ(e->steps, 6);  // the removing step returns before its post-step
  e->release();
}

TEST_F(ParticleTest, RandomDrawsInTheirOrderWithAFixedSeed) {
  // The life draws first; the end size draws only when it differs from the start size.
  Recorder* e = plainEmitter(5, 2);
  e->setLifeVariance(1);
  std::srand(11);
  e->addParticle();
  const int afterSameSize = std::rand();
  e->setEndSize(5);
  std::srand(11);
  e->addParticle();
  const int afterEndSize = std::rand();

  // life, x, y, 4 start and 4 end colour channels, start size, [end size], two spins, angle,
  // speed, radial and tangential acceleration.
  std::srand(11);
  for (int i = 0; i < 18; ++i) std::rand();
  EXPECT_EQ(afterSameSize, std::rand());
  std::srand(11);
  for (int i = 0; i < 19; ++i) std::rand();
  EXPECT_EQ(afterEndSize, std::rand());

  std::vector<Recorder::Seen> seen = e->step(0.0f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0].particle.timeToLive, 2 + randomFromSeed(11, 0));
}
