// The sprite fast paths draw the picture they always drew: a mixed scene (batched and plain
// sprites, nested, rotated, scaled, skewed, flipped, tinted, faded) read back pixel for pixel
// against the frame the engine drew before the fast paths (its hash), self-rendered sprites against
// the straightforward one-matrix-upload-per-sprite draw, and a batch past 16384 quads against the
// same sprites in 16-bit batches. A batch node of 20,000 sprites draws without a crash.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "DirectorFixture.h"
#include "EngineTestView.h"
#include "LogCapture.h"
#include "engine/canvas.h"
#include "host/gl/OffscreenSurface.h"
#include "host/image/ImageCodec.h"

using namespace canvas;

namespace {

constexpr int kWidth = 200, kHeight = 150;

// A 32 x 32 disc with a colour ramp and a soft edge, so filtering and blending show in the pixels.
CCTexture2D* discTexture() {
  std::vector<unsigned char> pixels(32 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
      const float d = (dx * dx + dy * dy) / 256.0f;
      unsigned char* p = &pixels[(y * 32 + x) * 4];
      p[0] = static_cast<unsigned char>(x * 8);
      p[1] = static_cast<unsigned char>(y * 8);
      p[2] = 200;
      p[3] = d >= 1 ? 0 : static_cast<unsigned char>(255 * (1 - d * d));
    }
  }
  CCImage* image = new CCImage();
  CCTexture2D* texture = nullptr;
  if (image->initWithImageData(pixels.data(), static_cast<long>(pixels.size()), kCCImageFormatRawData, 32, 32, 8))
    texture = CCTextureCache::sharedTextureCache()->addImageWithKey(image, "fast-path-disc");
  image->release();
  return texture;
}

int linesWith(const testsupport::LogCapture& log, const std::string& needle) {
  int count = 0;
  for (const std::string& line : log.lines()) count += line.find(needle) != std::string::npos;
  return count;
}

// Gives a sprite a varied look from the random source.
void vary(CCSprite* s, std::mt19937& random) {
  std::uniform_real_distribution<float> u(0, 1);
  s->setPosition(CCPoint(u(random) * kWidth, u(random) * kHeight));
  s->setRotation(u(random) * 360);
  s->setScale(0.3f + u(random), 0.3f + u(random));
  if (u(random) < 0.3f) s->setSkewX(u(random) * 30);
  s->setOpacity(static_cast<uint8_t>(100 + u(random) * 155));
  s->setColor(ccColor3B{255, static_cast<uint8_t>(u(random) * 255), 200});
  s->setFlipX(u(random) < 0.5f);
}

// The self-rendered sprite's draw done the straightforward way: every sprite sends its three
// matrices through the program's uniform cache and points every attribute at its own quad. The
// reference the fast path is compared with.
class ReferenceSprite : public CCSprite {
 public:
  static ReferenceSprite* create(CCTexture2D* texture) {
    ReferenceSprite* s = new ReferenceSprite();
    s->initWithTexture(texture);
    s->autorelease();
    return s;
  }
  void draw() override {
    CCGLProgram* program = getShaderProgram();
    program->use();
    mxMat4 p, mv, mvp;
    mxGLGetMatrix(MX_GL_PROJECTION, &p);
    mxGLGetMatrix(MX_GL_MODELVIEW, &mv);
    mxMat4Multiply(&mvp, &p, &mv);
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kCCUniformPMatrix), p.mat, 1);
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kCCUniformMVMatrix), mv.mat, 1);
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kCCUniformMVPMatrix), mvp.mat, 1);
    ccGLBlendFunc(getBlendFunc().src, getBlendFunc().dst);
    ccGLBindTexture2D(getTexture()->getName());
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    const char* base = reinterpret_cast<const char*>(&getQuad());
    const GLsizei stride = sizeof(ccQuadVertex);
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccQuadVertex, vertices));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccQuadVertex, texCoords));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(ccQuadVertex, colors));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
};

struct FastPathTest : enginetest::DirectorTest {
  void SetUp() override {
    surface = host::createOffscreenSurface(kWidth, kHeight);
    ASSERT_TRUE(surface);
    ASSERT_TRUE(surface->makeCurrent());
    director()->setOpenGLView(new testsupport::EngineTestView(surface.get()));
    director()->setProjection(kCCDirectorProjection2D);
    texture = discTexture();
    ASSERT_NE(texture, nullptr);
  }
  void TearDown() override {
    tearDownDirector();
    CCTextureCache::purgeSharedTextureCache();
  }
  // Draws one frame of a scene holding the node and answers its pixels.
  std::vector<uint8_t> draw(CCNode* node) {
    CCScene* scene = CCScene::create();
    scene->addChild(node);
    if (director()->getRunningScene()) {
      director()->replaceScene(scene);
      director()->mainLoop();
    } else {
      director()->runWithScene(scene);
    }
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(surface->readPixels(0, 0, kWidth, kHeight, rgba));
    return rgba;
  }
  static uint64_t hash(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
  }
  // The number of pixels that differ at all, and the frame saved for a look when any does.
  static int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const char* name) {
    int count = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) ++count;
    }
    if (count > 0 || a.size() != b.size()) {
      std::string png;
      if (host::ImageCodec::encodePng(a.data(), kWidth, kHeight, 4, png)) {
        if (FILE* f = std::fopen(name, "wb")) {
          std::fwrite(png.data(), 1, png.size(), f);
          std::fclose(f);
        }
      }
    }
    return a.size() == b.size() ? count : -1;
  }
  // The mixed scene: a batch node of varied sprites with children on both sides of their parents,
  // and plain sprites nested two deep, all from one seed.
  CCNode* mixedScene() {
    std::mt19937 random(7);
    CCNode* root = CCNode::create();
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    for (int i = 0; i < 40; ++i) {
      CCSprite* s = CCSprite::createWithTexture(texture);
      vary(s, random);
      batch->addChild(s, i % 3);
      if (i % 5 == 0) {
        CCSprite* child = CCSprite::createWithTexture(texture);
        vary(child, random);
        s->addChild(child, i % 2 ? -1 : 1);
      }
    }
    root->addChild(batch);
    for (int i = 0; i < 25; ++i) {
      CCSprite* s = CCSprite::createWithTexture(texture);
      vary(s, random);
      root->addChild(s, i % 4 - 1);
      if (i % 3 == 0) {
        CCSprite* child = CCSprite::createWithTexture(texture);
        vary(child, random);
        s->addChild(child, -1);
      }
    }
    return root;
  }

  std::unique_ptr<host::Surface> surface;
  CCTexture2D* texture = nullptr;
};

}  // namespace

// Drawn by the engine before its sprite fast paths on Mesa's llvmpipe (the test machines' GL).
constexpr uint64_t kMixedSceneFrameHash = 0xebeb711129b06820ull;

TEST_F(FastPathTest, MixedSceneIsTheFrameDrawnBeforeTheFastPaths) {
  const std::vector<uint8_t> frame = draw(mixedScene());
  std::printf("mixed scene frame hash 0x%016llx\n", static_cast<unsigned long long>(hash(frame)));
  // A second frame of the unchanged scene draws the same picture (quads and uniforms kept).
  director()->mainLoop();
  std::vector<uint8_t> again;
  ASSERT_TRUE(surface->readPixels(0, 0, kWidth, kHeight, again));
  EXPECT_EQ(differing(again, frame, "fast-path-second-frame.png"), 0);
  EXPECT_EQ(hash(frame), kMixedSceneFrameHash);
}

TEST_F(FastPathTest, SelfRenderedSpritesDrawWhatTheStraightforwardDrawDraws) {
  // The same sprites twice: once through the engine's draw, once through the reference draw,
  // interleaved with a batch node's draw so the attribute set-up is taken away in between.
  auto build = [this](bool reference) {
    std::mt19937 random(11);
    CCNode* root = CCNode::create();
    for (int i = 0; i < 60; ++i) {
      CCSprite* s = reference ? ReferenceSprite::create(texture) : CCSprite::createWithTexture(texture);
      vary(s, random);
      root->addChild(s);
      if (i == 30) {
        CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
        CCSprite* batched = CCSprite::createWithTexture(texture);
        vary(batched, random);
        batch->addChild(batched);
        root->addChild(batch);
      }
    }
    return root;
  };
  const std::vector<uint8_t> fast = draw(build(false));
  const std::vector<uint8_t> reference = draw(build(true));
  EXPECT_EQ(differing(fast, reference, "fast-path-plain.png"), 0);
}

TEST_F(FastPathTest, BatchOfTwentyThousandDrawsAndMatchesTheSameSpritesInSmallerBatches) {
  // 20,000 sprites in one node need more quads than 16-bit indices reach.
  auto sprites = [this](CCSpriteBatchNode* batch, int from, int to) {
    for (int i = from; i < to; ++i) {
      CCSprite* s = CCSprite::createWithTexture(texture);
      s->setPosition(CCPoint(static_cast<float>(i % 197), static_cast<float>(i * 7 % 149)));
      s->setScale(0.25f);
      s->setOpacity(static_cast<uint8_t>(40 + i % 200));
      batch->addChild(s);
    }
  };
  testsupport::LogCapture log;
  CCSpriteBatchNode* one = CCSpriteBatchNode::createWithTexture(texture, 0);
  one->retain();  // looked at after its scene is replaced
  sprites(one, 0, 20000);
  const std::vector<uint8_t> whole = draw(one);
  ASSERT_EQ(one->getDescendants()->count(), one->getTextureAtlas()->getTotalQuads());

  CCNode* split = CCNode::create();
  for (int part = 0; part < 2; ++part) {
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    sprites(batch, part * 10000, part * 10000 + 10000);
    split->addChild(batch);
  }
  const std::vector<uint8_t> halves = draw(split);

  if (CCTextureAtlas::maxCapacity() >= 20000) {
    EXPECT_EQ(one->getTextureAtlas()->getTotalQuads(), 20000u);
    EXPECT_NE(one->getTextureAtlas()->getWideIndices(), nullptr);
    EXPECT_EQ(differing(whole, halves, "fast-path-batch-20000.png"), 0);
  } else {
    // Without 32-bit indices the node stops at what one draw can index, saying so once.
    EXPECT_EQ(one->getTextureAtlas()->getTotalQuads(), 16384u);
    EXPECT_EQ(linesWith(log, "Sprite batch: full"), 1);
  }
  one->release();
}

TEST_F(FastPathTest, CapacityBeyondTheLimitIsLoweredWithOneLineAndDraws) {
  testsupport::LogCapture log;
  CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, CCTextureAtlas::maxCapacity() + 1);
  EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), CCTextureAtlas::maxCapacity());
  EXPECT_EQ(linesWith(log, "is refused"), 1);
  CCSprite* s = CCSprite::createWithTexture(texture);
  s->setPosition(CCPoint(100, 75));
  batch->addChild(s);
  const std::vector<uint8_t> frame = draw(batch);
  EXPECT_GT(frame[(75 * kWidth + 100) * 4 + 3], 0);
}

TEST_F(FastPathTest, BatchedSpritesChangedAfterAFrameDrawAsIfBuiltThatWay) {
  // Each sprite's look after the change; the batch drawn first with the sprites elsewhere, then
  // changed (some setters given the value the sprite already has), must draw what a batch built
  // with the final looks draws.
  struct Look {
    CCPoint position;
    float rotation, scale;
    bool visible;
  };
  const Look before[] = {{{20, 20}, 0, 1, true}, {{60, 40}, 10, 1, true}, {{100, 75}, 0, 0.5f, true},
                         {{150, 100}, 45, 1, false}};
  const Look after[] = {{{40, 90}, 0, 1, true}, {{60, 40}, 10, 1, true}, {{100, 75}, 30, 1.5f, true},
                        {{150, 100}, 45, 1, true}};
  auto make = [this](const Look* looks, std::vector<CCSprite*>* out) {
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    for (int i = 0; i < 4; ++i) {
      CCSprite* s = CCSprite::createWithTexture(texture);
      s->setPosition(looks[i].position);
      s->setRotation(looks[i].rotation);
      s->setScale(looks[i].scale);
      s->setVisible(looks[i].visible);
      batch->addChild(s);
      if (out) out->push_back(s);
    }
    return batch;
  };
  std::vector<CCSprite*> sprites;
  const std::vector<uint8_t> first = draw(make(before, &sprites));
  for (int i = 0; i < 4; ++i) {
    sprites[i]->setPosition(after[i].position);
    sprites[i]->setRotation(after[i].rotation);
    sprites[i]->setScale(after[i].scale);
    sprites[i]->setVisible(after[i].visible);
  }
  EXPECT_FALSE(sprites[1]->isDirty());  // given only the values it had
  director()->mainLoop();
  std::vector<uint8_t> changed;
  ASSERT_TRUE(surface->readPixels(0, 0, kWidth, kHeight, changed));
  const std::vector<uint8_t> built = draw(make(after, nullptr));
  EXPECT_NE(hash(first), hash(built));
  EXPECT_EQ(differing(changed, built, "fast-path-changed.png"), 0);
}
