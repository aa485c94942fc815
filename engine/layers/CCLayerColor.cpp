// Colour layers.
#include "engine/layers/CCLayerColor.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <iterator>

#include "engine/director/CCDirector.h"
#include "engine/director/ccTimeValue.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/shaders/ccShaders.h"

namespace canvas {

// The premultiplied blend set here is replaced by straight alpha in initWithColor.
CCLayerColor::CCLayerColor()
    : squareVertices_(), squareColors_(), blendFunc_{GL_ONE, GL_ONE_MINUS_SRC_ALPHA} {}

CCLayerColor::~CCLayerColor() = default;

namespace {

// Shared by the create overloads: a failed init deletes the layer and yields null, and a
// successful one is autoreleased.
template <class Init>
CCLayerColor* makeLayer(Init init) {
  CCLayerColor* layer = new CCLayerColor();
  if (!init(layer)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

}  // namespace

CCLayerColor* CCLayerColor::create() {
  return makeLayer([](CCLayerColor* layer) { return layer->init(); });
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, float width, float height) {
  return makeLayer([&](CCLayerColor* layer) { return layer->initWithColor(color, width, height); });
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
  return makeLayer([&](CCLayerColor* layer) { return layer->initWithColor(color); });
}

// Transparent black at window size; false without a director.
bool CCLayerColor::init() {
  CCDirector* director = CCDirector::sharedDirector();
  if (!director) return false;
  const CCExtent& size = director->getWinSize();
  return initWithColor(ccColor4B{0, 0, 0, 0}, size.width, size.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
  CCDirector* director = CCDirector::sharedDirector();
  if (!director) return false;
  const CCExtent& size = director->getWinSize();
  return initWithColor(color, size.width, size.height);
}

// Reports the layer initialisation's real result, so a factory never hands out a half-made layer.
bool CCLayerColor::initWithColor(const ccColor4B& color, float width, float height) {
  if (!CCLayer::init()) return false;
  // Colours are kept unpremultiplied, so the source is weighted by its own alpha.
  blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  displayedColor_ = realColor_ = ccColor3B{color.r, color.g, color.b};
  displayedOpacity_ = realOpacity_ = color.a;
  // Corner 0 stays at the origin; setContentSize fills in the other three.
  for (ccVertex2F& vertex : squareVertices_) vertex = {0, 0};
  // updateColor reads displayedColor_ and displayedOpacity_, so it must follow the two assignments
  // above.
  updateColor();
  setContentSize(CCExtent(width, height));
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();
  // Without a shader cache the program stays null and draw does nothing.
  setShaderProgram(cache ? cache->programForKey(kCCShader_PositionColor) : nullptr);
  return true;
}

ccBlendFunc CCLayerColor::getBlendFunc() { return blendFunc_; }
void CCLayerColor::setBlendFunc(ccBlendFunc blendFunc) { blendFunc_ = blendFunc; }

// Corners run (0,0), (w,0), (0,h), (w,h), the order a triangle strip needs for two triangles; for
// a 100 by 50 layer the strip covers (0,0) to (100,50).
void CCLayerColor::setContentSize(const CCExtent& size) {
  squareVertices_[1].x = size.width;
  squareVertices_[2].y = size.height;
  squareVertices_[3].x = size.width;
  squareVertices_[3].y = size.height;
  CCLayerRGBA::setContentSize(size);
}

// All four corners get the same colour, scaled to 0..1: opacity 128 becomes about 0.502, and 255
// becomes 1.
void CCLayerColor::updateColor() {
  for (ccColor4F& corner : squareColors_) {
    corner = {displayedColor_.r / 255.0f, displayedColor_.g / 255.0f, displayedColor_.b / 255.0f,
              displayedOpacity_ / 255.0f};
  }
}

// Refreshes the corner colours after the base call, so draw uses the new values.
void CCLayerColor::setOpacity(uint8_t opacity) {
  CCLayerRGBA::setOpacity(opacity);
  updateColor();
}

void CCLayerColor::setColor(const ccColor3B& color) {
  CCLayerRGBA::setColor(color);
  updateColor();
}

void CCLayerColor::draw() {
  if (!shaderProgram_) return;  // no GL: nothing to draw with
  // Clear at every corner and blended by its own alpha, the layer leaves every pixel as it was:
  // the draw would only cost its fill (a whole-screen pass for a dimming layer at rest).
  if (blendFunc_.src == GL_SRC_ALPHA && blendFunc_.dst == GL_ONE_MINUS_SRC_ALPHA &&
      std::all_of(std::begin(squareColors_), std::end(squareColors_),
                  [](const ccColor4F& c) { return c.a == 0; }))
    return;
  ccGLEnable(glServerState_);
  shaderProgram_->use();
  shaderProgram_->setUniformsForBuiltins();
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
  // Client-side arrays with stride 0: positions are two tightly packed floats per corner, and
  // colours four.
  glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, squareVertices_);
  glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, squareColors_);
  ccGLBlendFunc(blendFunc_.src, blendFunc_.dst);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Counts this draw in the engine's draw-call total; the skipped draws above are not counted.
  ccDrawCallCount++;
}

}  // namespace canvas
