// The quad particle renderer: quad corners, colours, texture coordinates and indices, capacity
// changes, one drawn frame read back, and the preset emitters.
#include <gtest/gtest.h>

#include <cmath>

#include "DirectorGL.h"
#include "engine/canvas.h"

using namespace canvas;
using testsupport::pixelNear;

namespace {

// One particle that never moves nor ages noticeably: size 32, the given spin and colour.
CCParticleSystemQuad* still(float spin, ccColor4F colour) {
  // The emission rate, life and duration are large enough that the first short update emits the
  // single particle and it stays alive for the rest of the test; equal start and end size, spin
  // and colour keep it unchanged while it lives.
  auto* e = new CCParticleSystemQuad();
  EXPECT_TRUE(e->initWithTotalParticles(1));
  e->autorelease();
  e->setEmissionRate(1000);
  e->setLife(100);
  e->setDuration(kCCParticleDurationInfinity);
  e->setStartSize(32);
  e->setEndSize(kCCParticleStartSizeEqualToEndSize);
  e->setStartSpin(spin);
  e->setEndSpin(spin);
  e->setStartColor(colour);
  e->setEndColor(colour);
  return e;
}

// 2 x 2 texels, top row red and green, bottom row blue and white.
CCTexture2D* quadrants() {
  // Sixteen RGBA8888 bytes, four per texel, in row order: red, green, then blue, white.
  const unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto* t = new CCTexture2D();
  EXPECT_TRUE(t->initWithData(px, kCCTexturePixelFormat_RGBA8888, 2, 2, CCExtent(2, 2)));
  // Nearest filtering makes each quarter of a drawn quad sample exactly one texel, so the frame
  // read back in the drawing test has no blended edges inside the quad.
  t->setNearestTexParameters();
  t->autorelease();
  return t;
}

// Compares only x and y; z is ignored, and the 1e-4 tolerance absorbs rounding from the rotation
// maths.
bool near(const ccVertex3F& v, float x, float y) {
  return std::fabs(v.x - x) < 1e-4f && std::fabs(v.y - y) < 1e-4f;
}

using QuadTest = enginetest::GLDirectorTest;

}  // namespace

TEST_F(QuadTest, CornersTurnClockwiseWithRotation) {
  CCParticleSystemQuad* e = still(0, {1, 1, 1, 1});
  // With size 32 the half size is 16, so around the source (5, 7) the corners are x = 5 - 16 = -11
  // and 5 + 16 = 21, y = 7 - 16 = -9 and 7 + 16 = 23.
  e->setSourcePosition(CCPoint(5, 7));
  e->setPositionType(kCCPositionTypeGrouped);
  e->update(0.01f);
  const ccQuad& q = e->getQuads()[0];
  EXPECT_TRUE(near(q.tl.vertices, -11, 23));
  EXPECT_TRUE(near(q.bl.vertices, -11, -9));
  EXPECT_TRUE(near(q.tr.vertices, 21, 23));
  EXPECT_TRUE(near(q.br.vertices, 21, -9));

  // No source position is set here, so the turned quad is centred on the origin and every corner
  // sits at ±16.
  CCParticleSystemQuad* turned = still(90, {1, 1, 1, 1});
  turned->setPositionType(kCCPositionTypeGrouped);
  turned->update(0.01f);
  const ccQuad& r = turned->getQuads()[0];
  // A quarter turn clockwise: the top-left corner moves to the top right, and so on round.
  EXPECT_TRUE(near(r.tl.vertices, 16, 16));
  EXPECT_TRUE(near(r.tr.vertices, 16, -16));
  EXPECT_TRUE(near(r.br.vertices, -16, -16));
  EXPECT_TRUE(near(r.bl.vertices, -16, 16));
}

TEST_F(QuadTest, ColourBytesTruncateAndPremultiplyOnRequest) {
  struct Case {
    bool premultiply;
    ccColor4B expected;
  };
  // Colour {1, 0.5, 0, 0.5} becomes bytes by truncation: premultiplied r = 1 × 0.5 × 255 = 127.5 →
  // 127, g = 0.5 × 0.5 × 255 = 63.75 → 63, a = 127.5 → 127; without premultiplying r = 255, g =
  // 127.5 → 127.
  for (const Case c : {Case{true, {127, 63, 0, 127}}, Case{false, {255, 127, 0, 127}}}) {
    CCParticleSystemQuad* e = still(0, {1, 0.5f, 0, 0.5f});
    e->setOpacityModifyRGB(c.premultiply);
    e->update(0.01f);
    const ccQuad& q = e->getQuads()[0];
    for (const ccQuadVertex* v : {&q.tl, &q.bl, &q.tr, &q.br})
      EXPECT_EQ(v->colors, c.expected) << c.premultiply;
  }
}

TEST_F(QuadTest, IndicesAndTextureCoordinates) {
  CCParticleSystemQuad* e = still(0, {1, 1, 1, 1});
  e->setTotalParticles(2);  // within the allocation: no growth
  ASSERT_TRUE(e->initWithTotalParticles(2));
  // Each quad i uses vertices 4i to 4i + 3 as two triangles in the order 0, 1, 2 and 3, 2, 1, so
  // the second quad's indices start at 4.
  const GLushort expected[12] = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(e->getIndices()[i], expected[i]) << i;

  CCTexture2D* texture = quadrants();
  e->setTextureWithRect(texture, CCRectangle(1, 0, 1, 1));  // the top-right texel
  EXPECT_EQ(e->getTexture(), texture);
  for (int i = 0; i < 2; ++i) {
    const ccQuad& q = e->getQuads()[i];
    // Rect (1, 0, 1, 1) on a 2 × 2 texture spans u 1/2 to 2/2 and v 0/2 to 1/2, so tl = (0.5, 0)
    // and br = (1, 0.5) on every quad.
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0.0f);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, 1.0f);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 0.5f);
  }
  // A non-premultiplied texture switches the default blend to source alpha.
  EXPECT_EQ(e->getBlendFunc(), (ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
  // Along with the source-alpha blend, colours are no longer premultiplied by opacity.
  EXPECT_FALSE(e->getOpacityModifyRGB());
}

TEST_F(QuadTest, TotalParticlesWithinAndBeyondTheAllocation) {
  CCParticleSystemQuad* e = still(0, {1, 1, 1, 1});
  ASSERT_TRUE(e->initWithTotalParticles(4));
  e->setTexture(quadrants());
  e->setEmissionRate(1000);
  // At 1000 per second, 0.01 s is worth 10 emissions, so all 4 slots fill.
  e->update(0.01f);
  ASSERT_EQ(e->getParticleCount(), 4u);

  e->setTotalParticles(2);  // within: only the total changes, and every particle dies next step
  EXPECT_EQ(e->getTotalParticles(), 2u);
  e->setEmissionRate(0);
  e->update(0.0f);
  EXPECT_EQ(e->getParticleCount(), 0u);

  e->setTotalParticles(6);  // beyond: the arrays grow and keep the texture's coordinates
  EXPECT_EQ(e->getTotalParticles(), 6u);
  // Index 30 is the first index of quad 5 (30 / 6 = 5), whose first vertex is 4 × 5 = 20.
  EXPECT_EQ(e->getIndices()[30], 20);
  // The new quad carries the whole texture's coordinates, so its bottom-right corner is at (1, 1).
  EXPECT_FLOAT_EQ(e->getQuads()[5].br.texCoords.u, 1.0f);
  EXPECT_FLOAT_EQ(e->getQuads()[5].br.texCoords.v, 1.0f);
  e->setEmissionRate(1000);
  e->update(0.01f);
  EXPECT_EQ(e->getParticleCount(), 6u);
}

TEST_F(QuadTest, DrawnFrameShowsTheTurnedTextureInTheParticleColour) {
  struct Case {
    float spin;
    testsupport::Rgba topLeft, topRight, bottomLeft, bottomRight;
  };
  const testsupport::Rgba red = {255, 0, 0, 255}, green = {0, 127, 0, 255}, blue = {0, 0, 255, 255},
                          white = {255, 127, 255, 255};
  // The particle colour {1, 0.5, 1} halves green, so the green texel draws as (0, 127, 0) and
  // white as (255, 127, 255); at 90 the texture turns clockwise, so the blue bottom-left texel
  // shows at the top left.
  for (const Case& c : {Case{0, red, green, blue, white}, Case{90, blue, red, white, green}}) {
    CCParticleSystemQuad* e = still(c.spin, {1, 0.5f, 1, 1});
    e->setTexture(quadrants());
    // The 32 × 32 quad centred at (32, 32) covers 16 to 48 on both axes; pixels 24 and 40 are the
    // middles of its quarters, with larger y at the top.
    e->setPosition(CCPoint(32, 32));
    e->update(0.01f);
    frame(e);
    EXPECT_TRUE(pixelNear(*surface, 24, 40, c.topLeft)) << c.spin;
    EXPECT_TRUE(pixelNear(*surface, 40, 40, c.topRight)) << c.spin;
    EXPECT_TRUE(pixelNear(*surface, 24, 24, c.bottomLeft)) << c.spin;
    EXPECT_TRUE(pixelNear(*surface, 40, 24, c.bottomRight)) << c.spin;
    // A pixel outside the quad keeps the cleared black background.
    EXPECT_TRUE(pixelNear(*surface, 4, 4, {0, 0, 0, 255})) << c.spin;
  }
}

TEST_F(QuadTest, WithoutTextureItSimulatesButDrawsNothing) {
  CCParticleSystemQuad* e = still(0, {1, 1, 1, 1});
  e->update(0.01f);
  EXPECT_EQ(e->getParticleCount(), 1u);
  // Drawing is counted through the global draw-call counter: no texture adds nothing, one texture
  // adds exactly one call.
  const uint32_t before = ccDrawCallCount;
  e->draw();
  EXPECT_EQ(ccDrawCallCount, before);
  e->setTexture(quadrants());
  e->draw();
  EXPECT_EQ(ccDrawCallCount, before + 1);
}

TEST_F(QuadTest, PresetsTakeTheirValuesAndTheFireTexture) {
  CCParticleFireworks* fireworks = CCParticleFireworks::create();
  CCParticleFlower* flower = CCParticleFlower::create();
  CCParticleExplosion* explosion = CCParticleExplosion::create();
  ASSERT_TRUE(fireworks && flower && explosion);
  // All three presets share the one 32 × 32 fire texture cached under this key.
  CCTexture2D* fire = CCTextureCache::sharedTextureCache()->textureForKey("__firePngData");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(ccParticleFireTexture(), fire);
  EXPECT_EQ(fire->getPixelsWide(), 32u);
  EXPECT_EQ(fire->getPixelsHigh(), 32u);

  struct Expect {
    CCParticleSystem* system;
    unsigned int total;
    float duration, rate, life;
    bool additive;
  };
  // Each expected rate is total / life or total / duration: 1500 / 3.5 for fireworks, 250 / 4 =
  // 62.5 for the flower, 700 / 0.1 = 7000 for the explosion; a duration of -1 means infinite.
  for (const Expect& x :
       {Expect{fireworks, 1500, -1, 1500 / 3.5f, 3.5f, false}, Expect{flower, 250, -1, 62.5f, 4, true},
        Expect{explosion, 700, 0.1f, 7000, 5, false}}) {
    EXPECT_EQ(x.system->getTotalParticles(), x.total);
    EXPECT_FLOAT_EQ(x.system->getDuration(), x.duration);
    EXPECT_FLOAT_EQ(x.system->getEmissionRate(), x.rate);
    EXPECT_FLOAT_EQ(x.system->getLife(), x.life);
    EXPECT_EQ(x.system->isBlendAdditive(), x.additive);
    EXPECT_EQ(x.system->getTexture(), fire);
    EXPECT_TRUE(x.system->getPosition().equals(CCPoint(32, 32)));  // the window's centre
    EXPECT_EQ(x.system->getEndSize(), kCCParticleStartSizeEqualToEndSize);
  }
  EXPECT_TRUE(fireworks->getGravity().equals(CCPoint(0, -90)));
  EXPECT_FLOAT_EQ(flower->getRadialAcceleration(), -60);
  EXPECT_FLOAT_EQ(flower->getTangentialAcceleration(), 15);
  EXPECT_FLOAT_EQ(explosion->getStartColor().r, 0.7f);
}

TEST_F(QuadTest, ExplosionEmitsItsParticlesWithinItsDurationAndStops) {
  CCParticleExplosion* explosion = CCParticleExplosion::createWithTotalParticles(100);
  ASSERT_NE(explosion, nullptr);
  // Five steps of 0.025 s cover 0.125 s, past the explosion's 0.1 s duration: all 100 particles
  // have been emitted and emission has stopped.
  for (int i = 0; i < 5; ++i) explosion->update(0.025f);
  EXPECT_EQ(explosion->getParticleCount(), 100u);
  EXPECT_FALSE(explosion->isActive());
}

TEST_F(QuadTest, FinishedEmitterLeavesTheRunningScene) {
  CCParticleSystemQuad* e = still(0, {1, 1, 1, 1});
  e->setTexture(quadrants());
  e->setLife(0.05f);
  e->setDuration(0.01f);
  // With auto-remove on, the emitter removes itself from its parent once emission has ended and
  // its last particle has died.
  e->setAutoRemoveOnFinish(true);
  CCScene* scene = CCScene::create();
  scene->addChild(e);
  director()->runWithScene(scene);
  refresh(2);
  // After two refreshes the emitter is still a child; ten more are expected to outlast both its
  // 0.01 s duration and its particle's 0.05 s life.
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  refresh(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}
