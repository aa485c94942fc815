// Progress timers: radial and bar geometry in the sprite's unit square, drawn as a fan or strip.
#include "engine/misc/CCProgressTimer.h"

#include <GLES2/gl2.h>

#include <cfloat>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "engine/director/ccTimeValue.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/shaders/ccShaders.h"
#include "engine/sprites/CCSprite.h"
#include "engine/textures/CCTexture2D.h"

namespace canvas {
namespace {

// The corners of the unit square clockwise from the top right, packed two bits each (x, y).
constexpr unsigned int kCornerBits = 0x4B;
constexpr int kCornerCount = 4;

// Indices outside 0..3 give the origin. Corner i takes x from bit 2i+1 and y from bit 2i.
CCPoint corner(int index) {
  if (index < 0 || index >= kCornerCount) return CCPointZero;
  return CCPoint(static_cast<float>((kCornerBits >> (2 * index + 1)) & 1),
                 static_cast<float>((kCornerBits >> (2 * index)) & 1));
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

CCProgressTimer::CCProgressTimer()
    : type_(kCCProgressTimerTypeRadial),
      percentage_(0),
      sprite_(nullptr),
      vertexDataCount_(0),
      vertexData_(nullptr),
      midpoint_(0, 0),
      barChangeRate_(0, 0) {}

CCProgressTimer::~CCProgressTimer() {
  freeVertexData();
  if (sprite_) sprite_->release();
}

CCProgressTimer* CCProgressTimer::create(CCSprite* sprite) {
  CCProgressTimer* timer = new CCProgressTimer();
  timer->initWithSprite(sprite);
  timer->autorelease();
  return timer;
}

bool CCProgressTimer::initWithSprite(CCSprite* sprite) {
  percentage_ = 0;
  freeVertexData();
  // On every init the anchor moves to the centre, and the radial type, centre midpoint and full
  // change rate are restored. No vertices exist until the first percentage change.
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  type_ = kCCProgressTimerTypeRadial;
  midpoint_ = CCPoint(0.5f, 0.5f);
  barChangeRate_ = CCPoint(1, 1);
  setSprite(sprite);
  CCShaderCache* shaders = CCShaderCache::sharedShaderCache();
  setShaderProgram(shaders ? shaders->programForKey(kCCShader_PositionTextureColor) : nullptr);
  return true;
}

void CCProgressTimer::freeVertexData() {
  std::free(vertexData_);
  vertexData_ = nullptr;
  vertexDataCount_ = 0;
}

void CCProgressTimer::allocateVertexData(int count) {
  // calloc zeroes every vertex. If allocation fails the count stays 0, so draw and updateColor
  // skip.
  vertexData_ = static_cast<ccFlatVertex*>(std::calloc(static_cast<size_t>(count), sizeof(ccFlatVertex)));
  vertexDataCount_ = vertexData_ ? count : 0;
}

void CCProgressTimer::setSprite(CCSprite* sprite) {
  if (sprite == sprite_) return;
  if (sprite) sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  if (sprite_) setContentSize(sprite_->getContentSize());
  // The old vertices map the previous sprite's quad, so they are dropped. Passing the same sprite
  // returns early and keeps them.
  freeVertexData();
}

void CCProgressTimer::setType(int type) {
  if (type == type_) return;
  // Radial and bar use different vertex counts and orders, so a type change drops the vertices
  // until the next update.
  freeVertexData();
  type_ = type;
}

void CCProgressTimer::setPercentage(float percentage) {
  if (percentage == percentage_) return;
  // Equal values skip the rebuild. Any other value is clamped, for example -5 becomes 0, and then
  // the geometry is rebuilt.
  percentage_ = percentage < 0 ? 0 : (percentage > 100 ? 100 : percentage);
  updateProgress();
}

void CCProgressTimer::setMidpoint(const CCPoint& midpoint) {
  // Neither this setter nor setBarChangeRate rebuilds the vertices; the change shows at the next
  // percentage change.
  midpoint_ = CCPoint(clamp01(midpoint.x), clamp01(midpoint.y));
}
CCPoint CCProgressTimer::getMidpoint() { return midpoint_; }
void CCProgressTimer::setBarChangeRate(const CCPoint& rate) { barChangeRate_ = rate; }
CCPoint CCProgressTimer::getBarChangeRate() { return barChangeRate_; }

void CCProgressTimer::setColor(const ccColor3B& color) {
  if (sprite_) sprite_->setColor(color);
  updateColor();
}

void CCProgressTimer::setOpacity(uint8_t opacity) {
  if (sprite_) sprite_->setOpacity(opacity);
  updateColor();
}

const ccColor3B& CCProgressTimer::getColor() {
  return sprite_ ? sprite_->getColor() : CCNodeRGBA::getColor();
}
uint8_t CCProgressTimer::getOpacity() { return sprite_ ? sprite_->getOpacity() : CCNodeRGBA::getOpacity(); }

void CCProgressTimer::updateColor() {
  if (!sprite_ || !vertexData_ || vertexDataCount_ < 1) return;
  // Every vertex takes the colour of the sprite quad's top-left vertex, so the timer shows one
  // flat tint.
  const ccColor4B color = sprite_->getQuad().tl.colors;
  for (int i = 0; i < vertexDataCount_; ++i) vertexData_[i].colors = color;
}

ccTex2F CCProgressTimer::textureCoordFromAlphaPoint(CCPoint alpha) {
  if (!sprite_) return ccTex2F{0, 0};
  const ccQuad& quad = sprite_->getQuad();
  const ccTex2F min = quad.bl.texCoords;
  const ccTex2F max = quad.tr.texCoords;
  // A rotated texture rect runs the unit-square axes the other way through the texture, so x and y
  // are swapped before interpolating between the bottom-left and top-right coordinates.
  if (sprite_->isTextureRectRotated()) std::swap(alpha.x, alpha.y);
  return ccTex2F{min.u * (1 - alpha.x) + max.u * alpha.x, min.v * (1 - alpha.y) + max.v * alpha.y};
}

ccVertex2F CCProgressTimer::vertexFromAlphaPoint(CCPoint alpha) {
  if (!sprite_) return ccVertex2F{0, 0};
  const ccQuad& quad = sprite_->getQuad();
  const ccVertex3F min = quad.bl.vertices;
  const ccVertex3F max = quad.tr.vertices;
  // Linear map: (0,0) is the quad's bottom-left vertex, (1,1) its top-right and (0.5,0.5) its
  // centre.
  return ccVertex2F{min.x * (1 - alpha.x) + max.x * alpha.x, min.y * (1 - alpha.y) + max.y * alpha.y};
}

void CCProgressTimer::updateProgress() {
  if (type_ == kCCProgressTimerTypeRadial) {
    updateRadial();
  } else if (type_ == kCCProgressTimerTypeBar) {
    updateBar();
  }
}

void CCProgressTimer::updateRadial() {
  if (!sprite_) return;
  const float alpha = percentage_ / 100.0f;
  // The angle scales with 1 - alpha. Rotating top mid around the midpoint by that angle places
  // percentagePoint on the ray for the current progress.
  const float angle = 6.2831855f * (1 - alpha);
  const CCPoint topMid(midpoint_.x, 1);
  const CCPoint percentagePoint = ccPointRotateAround(topMid, midpoint_, angle);

  int index = 0;
  CCPoint hit = topMid;
  // At 0 percent the hit stays at top mid with no corners. At 100 percent all four corners are
  // passed and the fan closes at top mid.
  if (alpha == 0) {
    index = 0;
  } else if (alpha == 1) {
    index = 4;
  } else {
    float minT = FLT_MAX;
    for (int i = 0; i <= kCornerCount; ++i) {
      CCPoint edgeA = corner(i % kCornerCount);
      CCPoint edgeB = corner((i + kCornerCount - 1) % kCornerCount);
      // The top edge is split at top mid: edge 0 is its right half, edge 4 its left half.
      if (i == 0) edgeB = ccPointLerp(edgeA, edgeB, 1 - midpoint_.x);
      if (i == 4) edgeA = ccPointLerp(edgeA, edgeB, 1 - midpoint_.x);
      float s = 0, t = 0;
      // Edges with no intersection are skipped. From the way it is used below, t runs along the
      // ray from the midpoint and s runs along the edge.
      if (!ccLineIntersection(edgeA, edgeB, midpoint_, percentagePoint, &s, &t)) continue;
      // Only the two top halves test s, so the ray picks the half of the top edge that it actually
      // crosses.
      if ((i == 0 || i == 4) && !(s >= 0 && s <= 1)) continue;
      // The nearest crossing ahead of the midpoint wins, and its edge index becomes the number of
      // corners that the fan passes.
      if (t >= 0 && t < minT) {
        minT = t;
        index = i;
      }
    }
    hit = CCPoint(midpoint_.x + (percentagePoint.x - midpoint_.x) * minT,
                  midpoint_.y + (percentagePoint.y - midpoint_.y) * minT);
  }

  // The fan is the midpoint, top mid, the corners passed, then the hit. Example: a hit on edge 2
  // gives 5 vertices: midpoint, top mid, corners 0 and 1, hit.
  const int count = index + 3;
  if (count != vertexDataCount_) {
    freeVertexData();
    allocateVertexData(count);
    if (!vertexData_) return;
  }
  // Colours are copied on every update, because newly allocated vertices start zeroed.
  updateColor();
  // Every vertex is rewritten, not only the hit: the midpoint may have moved since the last
  // update even when the vertex count did not change.
  vertexData_[0].vertices = vertexFromAlphaPoint(midpoint_);
  vertexData_[0].texCoords = textureCoordFromAlphaPoint(midpoint_);
  vertexData_[1].vertices = vertexFromAlphaPoint(topMid);
  vertexData_[1].texCoords = textureCoordFromAlphaPoint(topMid);
  for (int i = 0; i < index; ++i) {
    vertexData_[i + 2].vertices = vertexFromAlphaPoint(corner(i));
    vertexData_[i + 2].texCoords = textureCoordFromAlphaPoint(corner(i));
  }
  vertexData_[count - 1].vertices = vertexFromAlphaPoint(hit);
  vertexData_[count - 1].texCoords = textureCoordFromAlphaPoint(hit);
}

void CCProgressTimer::updateBar() {
  if (!sprite_) return;
  const float alpha = percentage_ / 100.0f;
  // offset is half the bar's size on each axis. An axis with rate 0 stays full at 0.5, and rate 1
  // grows from 0 to 0.5. Example: rate (1, 0) at 50 percent gives offset (0.25, 0.5).
  const CCPoint offset(0.5f * ((1 - barChangeRate_.x) + alpha * barChangeRate_.x),
                       0.5f * ((1 - barChangeRate_.y) + alpha * barChangeRate_.y));
  CCPoint min(midpoint_.x - offset.x, midpoint_.y - offset.y);
  CCPoint max(midpoint_.x + offset.x, midpoint_.y + offset.y);
  // A bar reaching past an edge is slid back inside, keeping its size. Example: midpoint x 0 with
  // offset 0.25 spans -0.25..0.25 and shifts to 0..0.5, so it grows from the left edge.
  if (min.x < 0) {
    max.x += -min.x;
    min.x = 0;
  }
  if (max.x > 1) {
    min.x -= max.x - 1;
    max.x = 1;
  }
  if (min.y < 0) {
    max.y += -min.y;
    min.y = 0;
  }
  if (max.y > 1) {
    min.y -= max.y - 1;
    max.y = 1;
  }
  // A bar always has four vertices, so memory is allocated once and reused until a type or sprite
  // change frees it.
  if (!vertexData_) {
    allocateVertexData(4);
    if (!vertexData_) return;
  }
  // Top-left, bottom-left, top-right, bottom-right: the zigzag order a triangle strip needs to
  // cover the rectangle with two triangles.
  const CCPoint corners[4] = {CCPoint(min.x, max.y), CCPoint(min.x, min.y), CCPoint(max.x, max.y),
                              CCPoint(max.x, min.y)};
  for (int i = 0; i < 4; ++i) {
    vertexData_[i].vertices = vertexFromAlphaPoint(corners[i]);
    vertexData_[i].texCoords = textureCoordFromAlphaPoint(corners[i]);
  }
  updateColor();
}

void CCProgressTimer::draw() {
  // Nothing is drawn before the first percentage change builds vertices, or without a textured
  // sprite and a program.
  if (!vertexData_ || !sprite_ || !shaderProgram_ || !sprite_->getTexture()) return;
  ccGLEnable(glServerState_);
  shaderProgram_->use();
  shaderProgram_->setUniformsForBuiltins();
  const ccBlendFunc blend = sprite_->getBlendFunc();
  ccGLBlendFunc(blend.src, blend.dst);
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
  ccGLBindTexture2D(sprite_->getTexture()->getName());
  // Positions, texture coordinates and colours are interleaved in one array. Each attribute points
  // at its field's offset with the vertex size as the stride, and colours are normalised from
  // bytes.
  const char* base = reinterpret_cast<const char*>(vertexData_);
  const GLsizei stride = sizeof(ccFlatVertex);
  glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(ccFlatVertex, vertices));
  glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(ccFlatVertex, texCoords));
  glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        base + offsetof(ccFlatVertex, colors));
  if (type_ == kCCProgressTimerTypeRadial) {
    glDrawArrays(GL_TRIANGLE_FAN, 0, vertexDataCount_);
  } else if (type_ == kCCProgressTimerTypeBar) {
    glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexDataCount_);
  }
  ccDrawCallCount++;
}

}  // namespace canvas
