// The texture atlas: quad bookkeeping, indices, resizing, lazy upload and drawing.
#include <gtest/gtest.h>

#include "TextureGL.h"
#include "engine/director/ccTimeValue.h"
#include "engine/textures/CCTextureAtlas.h"

using namespace canvas;
using texturetest::GLTest;

namespace {

// A quad over [x0, x1] x [y0, y1] in clip space, one colour, sampling the texture's centre.
ccQuad quadOf(float x0, float y0, float x1, float y1, ccColor4B colour) {
  // Zero-initialising the quad keeps every field that is not set below at zero.
  ccQuad q{};
  ccQuadVertex* v[4] = {&q.tl, &q.bl, &q.tr, &q.br};
  // The vertices are ordered tl, bl, tr, br, so tl gets (x0, y1), bl (x0, y0), tr (x1, y1) and br
  // (x1, y0); quadOf(-1, -1, 0, 1) spans the left half of clip space.
  const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y1, y0, y1, y0};
  for (int i = 0; i < 4; ++i) {
    v[i]->vertices = {xs[i], ys[i], 0};
    v[i]->colors = colour;
    v[i]->texCoords = {0.5f, 0.5f};
  }
  return q;
}

// Returns x0, the tl vertex's x, so quadOf(9, 0, 0, 0, {}) can be told apart from other quads by
// the value 9.
float tag(const ccQuad& q) { return q.tl.vertices.x; }

// An atlas on a driver without vertex array objects and buffer mapping.
class PlainAtlas : public CCTextureAtlas {
 protected:
  // Clearing both flags makes this atlas take the path without vertex array objects and without
  // buffer mapping.
  void detectGLExtensions() override { vaoSupported = mapSupported = false; }
};

class AtlasTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    white = new CCTexture2D();
    const unsigned char px[4] = {255, 255, 255, 255};
    white->initWithData(px, kCCTexturePixelFormat_RGBA8888, 1, 1, CCExtent(1, 1));
  }
  void TearDown() override {
    white->release();
    GLTest::TearDown();
  }
  void drawAndCheck(CCTextureAtlas* atlas);
  CCTexture2D* white = nullptr;
};

}  // namespace

TEST_F(AtlasTest, QuadBookkeeping) {
  // The expected count of 2 is the fixture's own reference plus the one the atlas holds.
  CCTextureAtlas* atlas = CCTextureAtlas::create(white, 10);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(white->retainCount(), 2u);
  const GLushort* idx = atlas->getIndices();
  // Quad 2's indices start at 2 * 6 = 12 and use base vertex 2 * 4 = 8, in the pattern base,
  // base+1, base+2, base+3, base+2, base+1.
  EXPECT_EQ(std::vector<GLushort>(idx + 12, idx + 18), (std::vector<GLushort>{8, 9, 10, 11, 10, 9}));

  ccQuad a = quadOf(1, 0, 0, 0, {}), b = quadOf(2, 0, 0, 0, {}), x = quadOf(9, 0, 0, 0, {});
  // Writing at index 5 past the current total raises the total to index + 1 = 6.
  atlas->updateQuad(&a, 5);
  EXPECT_EQ(atlas->getTotalQuads(), 6u);
  atlas->removeAllQuads();
  atlas->updateQuad(&a, 0);
  atlas->updateQuad(&b, 1);
  // Inserting at 0 moves the later quads up one slot, so the tags read 9, 1, 2.
  atlas->insertQuad(&x, 0);
  ccQuad* q = atlas->getQuads();
  EXPECT_EQ(std::vector<float>({tag(q[0]), tag(q[1]), tag(q[2])}), (std::vector<float>{9, 1, 2}));
  // Removing index 1 moves the later quads down and shrinks the total.
  atlas->removeQuadAtIndex(1);
  EXPECT_EQ(atlas->getTotalQuads(), 2u);
  EXPECT_EQ(std::vector<float>({tag(q[0]), tag(q[1])}), (std::vector<float>{9, 2}));
  // The total grows from 2 to 5 without any quads being written.
  atlas->increaseTotalQuadsWith(3);
  EXPECT_EQ(atlas->getTotalQuads(), 5u);

  // Shrinking the capacity below the total of 5 cuts the total down to the new capacity.
  ASSERT_TRUE(atlas->resizeCapacity(3));
  EXPECT_EQ(atlas->getCapacity(), 3u);
  EXPECT_EQ(atlas->getTotalQuads(), 3u);
  ASSERT_TRUE(atlas->resizeCapacity(20));
  // Quad 19's fourth index sits at 19 * 6 + 3 = 117 and must be 19 * 4 + 3 = 79, so the index
  // table is rebuilt for the grown capacity.
  EXPECT_EQ(atlas->getIndices()[19 * 6 + 3], 19 * 4 + 3);
  EXPECT_EQ(tag(atlas->getQuads()[19]), 0.0f);  // the new tail is zeroed

  CCTextureAtlas* empty = CCTextureAtlas::create(white, 0);
  ASSERT_NE(empty, nullptr);
  // An atlas with no quads issues no draw call at all.
  const uint32_t calls = ccDrawCallCount;
  empty->drawQuads();
  EXPECT_EQ(ccDrawCallCount, calls);
}

TEST_F(AtlasTest, DrawsQuadsAndUploadsOnlyAfterChanges) {
  auto* plain = new PlainAtlas();
  plain->autorelease();
  ASSERT_TRUE(plain->initWithTexture(white, 4));
  for (CCTextureAtlas* atlas : {CCTextureAtlas::create(white, 4), static_cast<CCTextureAtlas*>(plain)}) {
    SCOPED_TRACE(atlas == plain ? "without extensions" : "with the driver's extensions");
    drawAndCheck(atlas);
  }
  // These flags are false because of the PlainAtlas override, whatever the driver supports.
  EXPECT_FALSE(plain->usesVertexArrayObject());
  EXPECT_FALSE(plain->usesBufferMapping());
}

void AtlasTest::drawAndCheck(CCTextureAtlas* atlas) {
  ccQuad left = quadOf(-1, -1, 0, 1, {255, 0, 0, 255});
  ccQuad right = quadOf(0, -1, 1, 1, {0, 0, 255, 255});
  atlas->updateQuad(&left, 0);
  atlas->updateQuad(&right, 1);
  glViewport(0, 0, texturetest::kSize, texturetest::kSize);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  ccGLUseProgram(program);
  const uint32_t calls = ccDrawCallCount;
  // The updates mark the atlas dirty; drawing uploads the quads and clears the mark, and both
  // quads take one draw call.
  EXPECT_TRUE(atlas->isDirty());
  atlas->drawQuads();
  EXPECT_FALSE(atlas->isDirty());
  EXPECT_EQ(ccDrawCallCount, calls + 1);
  EXPECT_TRUE(testsupport::pixelNear(*surface, 16, 32, {255, 0, 0, 255}));
  EXPECT_TRUE(testsupport::pixelNear(*surface, 48, 32, {0, 0, 255, 255}));

  // A change reaches the GPU at the next draw; drawing part of the atlas draws only that part.
  ccQuad green = quadOf(0, -1, 1, 1, {0, 255, 0, 255});
  atlas->updateQuad(&green, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The call draws one quad starting at index 1, so only the green right half is drawn and the
  // left half keeps the clear colour.
  atlas->drawNumberOfQuads(1, 1);
  EXPECT_TRUE(testsupport::pixelNear(*surface, 48, 32, {0, 255, 0, 255}));
  EXPECT_TRUE(testsupport::pixelNear(*surface, 16, 32, {0, 0, 0, 0}));
}
