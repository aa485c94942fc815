// The bouncing-sprites scene.
#include "scenes/SpriteScene.h"

#include <cmath>
#include <random>

#include "engine/director/ccTimeValue.h"
#include "engine/platform/CCImage.h"
#include "engine/sprites/CCSprite.h"
#include "engine/sprites/CCSpriteBatchNode.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"

namespace bench {
namespace {

// Side of the square texture in pixels. The pixel loop, the buffer size and the raw image's
// dimensions all read it.
constexpr int kSpriteSize = 32;
// The update ignores the director's dt and advances by this step instead. A sprite at 100 units
// per second therefore moves about 1.67 units per frame, however long the frame took.
constexpr float kStep = 1.0f / 60;  // fixed, so every run moves the sprites alike

}  // namespace

// Gives the lower-case name matched against the --modes list. "?" is returned only for a value
// outside the enum.
const char* spriteModeName(SpriteMode mode) {
  switch (mode) {
    case SpriteMode::Batch: return "batch";
    case SpriteMode::Plain: return "plain";
    case SpriteMode::Nearest: return "nearest";
  }
  return "?";
}

// Looks the texture up in the shared cache under a fixed key first, so all scenes and modes share
// one texture object. Only the first call builds the pixels.
canvas::CCTexture2D* SpriteScene::spriteTexture() {
  const char* key = "bench-sprite-32";
  canvas::CCTextureCache* cache = canvas::CCTextureCache::sharedTextureCache();
  if (canvas::CCTexture2D* texture = cache->textureForKey(key)) return texture;
  // A soft-edged disc with a colour ramp, so that filtering shows in the pixels.
  unsigned char pixels[kSpriteSize * kSpriteSize * 4];
  for (int y = 0; y < kSpriteSize; ++y) {
    for (int x = 0; x < kSpriteSize; ++x) {
      const float dx = x + 0.5f - kSpriteSize / 2.0f, dy = y + 0.5f - kSpriteSize / 2.0f;
      const float d = std::sqrt(dx * dx + dy * dy) / (kSpriteSize / 2.0f);
      // Alpha is 1 inside 0.8 of the radius and fades linearly to 0 at the rim. At d = 0.9 it is
      // (1 - 0.9) / 0.2 = 0.5, and d >= 1 gives 0, so the corners are transparent.
      const float a = d >= 1 ? 0 : (d > 0.8f ? (1 - d) / 0.2f : 1);
      unsigned char* p = pixels + (y * kSpriteSize + x) * 4;
      // Red rises with x and green with y, from 0 at the first pixel to 255 * 31 / 31 = 255 at the
      // last.
      p[0] = static_cast<unsigned char>(255 * x / (kSpriteSize - 1));
      p[1] = static_cast<unsigned char>(255 * y / (kSpriteSize - 1));
      p[2] = 200;
      p[3] = static_cast<unsigned char>(255 * a);
    }
  }
  canvas::CCImage* image = new canvas::CCImage();
  canvas::CCTexture2D* texture = nullptr;
  // The pixels are read as raw RGBA with 8 bits per component. On failure the texture stays null,
  // so init fails.
  if (image->initWithImageData(pixels, sizeof pixels, canvas::kCCImageFormatRawData, kSpriteSize, kSpriteSize, 8))
    texture = cache->addImageWithKey(image, key);
  // The image is released whether or not the texture was made; on success the cache keeps the
  // texture.
  image->release();
  return texture;
}

// Returns null, after deleting the scene, when init fails (for instance when there is no texture).
// Otherwise the scene is autoreleased, so the caller must retain it or hand it to the director
// before the pool drains.
SpriteScene* SpriteScene::create(SpriteMode mode, int count, unsigned seed, float width, float height) {
  SpriteScene* scene = new SpriteScene();
  if (!scene->init(mode, count, seed, width, height)) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

bool SpriteScene::init(SpriteMode mode, int count, unsigned seed, float width, float height) {
  if (!CCScene::init()) return false;
  canvas::CCTexture2D* texture = spriteTexture();
  if (!texture) return false;
  mode_ = mode;
  width_ = width;
  height_ = height;
  // The texture is shared through the cache, so this filtering applies to every sprite showing it.
  // The mode of the scene initialised last decides.
  if (mode == SpriteMode::Nearest) {
    texture->setNearestTexParameters();
  } else {
    texture->setLinearTexParameters();
  }
  // Batch and Nearest both draw through one batch node with capacity for count sprites; Plain adds
  // each sprite straight to the scene.
  if (mode != SpriteMode::Plain) {
    batch_ = canvas::CCSpriteBatchNode::createWithTexture(texture, static_cast<unsigned int>(count));
    addChild(batch_);
  }
  // Seeded once per scene, so the same seed, count and box give every mode the same start
  // positions and velocities.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  movers_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    canvas::CCSprite* sprite = canvas::CCSprite::createWithTexture(texture);
    Mover m;
    m.sprite = sprite;
    m.x = unit(random) * width;
    m.y = unit(random) * height;
    // The direction is uniform over a full turn. The speed lies between 40 and 200 units per
    // second, which is 0.67 to 3.33 units per step.
    const float angle = unit(random) * 6.2831853f;
    const float speed = 40 + unit(random) * 160;
    m.vx = std::cos(angle) * speed;
    m.vy = std::sin(angle) * speed;
    sprite->setPosition(canvas::CCPoint(m.x, m.y));
    if (batch_) {
      batch_->addChild(sprite);
    } else {
      addChild(sprite);
    }
    movers_.push_back(m);
  }
  return true;
}

void SpriteScene::onEnter() {
  CCScene::onEnter();
  scheduleUpdate();
}

void SpriteScene::onExit() {
  unscheduleUpdate();
  CCScene::onExit();
}

void SpriteScene::resetTimers() {
  updateTimer.reset();
  transformTimer.reset();
  uploadTimer.reset();
  drawTimer.reset();
  drawCalls = 0;
}

void SpriteScene::update(float) {
  // The bounce itself is the benchmark's own arithmetic, not the engine's: only handing the new
  // positions to the sprites is timed as the update.
  for (Mover& m : movers_) {
    m.x += m.vx * kStep;
    m.y += m.vy * kStep;
    // Reflects about the crossed edge. In an 800-wide box, x = 805 becomes 2 * 800 - 805 = 795
    // with vx negated, and x = -3 becomes 3.
    if (m.x < 0 || m.x > width_) {
      m.vx = -m.vx;
      m.x = m.x < 0 ? -m.x : 2 * width_ - m.x;
    }
    if (m.y < 0 || m.y > height_) {
      m.vy = -m.vy;
      m.y = m.y < 0 ? -m.y : 2 * height_ - m.y;
    }
  }
  updateTimer.start();
  for (Mover& m : movers_) m.sprite->setPosition(canvas::CCPoint(m.x, m.y));
  updateTimer.stop();

  // What the visit would do first, done here so each phase is timed on its own; the visit then
  // finds every quad clean and uploaded.
  transformTimer.start();
  // Sorting and then updateTransform on each child fills the atlas quads here, so their cost lands
  // in the transform phase.
  if (batch_) {
    batch_->sortAllChildren();
    for (canvas::CCObject* object : *batch_->getChildren()) {
      // The walk stops at the first null entry of the child array.
      if (!object) break;
      static_cast<canvas::CCNode*>(object)->updateTransform();
    }
  } else {
    // Plain sprites have no quads; computing each node-to-parent matrix here takes that work out
    // of the draw phase.
    for (Mover& m : movers_) m.sprite->nodeToParentMatrix();
  }
  transformTimer.stop();
  uploadTimer.start();
  // Plain mode has no atlas, so its upload phase stays at zero.
  if (batch_) batch_->getTextureAtlas()->commitQuads();
  uploadTimer.stop();
}

void SpriteScene::visit() {
  // Draw calls are counted as the change in the engine's global counter across the visit. Unsigned
  // subtraction keeps the difference right even if the counter wraps.
  const unsigned int before = canvas::ccDrawCallCount;
  drawTimer.start();
  CCScene::visit();
  drawTimer.stop();
  drawCalls += canvas::ccDrawCallCount - before;
}

}  // namespace bench
