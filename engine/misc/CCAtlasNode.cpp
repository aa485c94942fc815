// Atlas nodes.
#include "engine/misc/CCAtlasNode.h"

#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/shaders/ccShaders.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"

namespace canvas {

CCAtlasNode::CCAtlasNode()
    : itemsPerRow_(0),
      itemsPerColumn_(0),
      itemWidth_(0),
      itemHeight_(0),
      colorUnmodified_{255, 255, 255},
      textureAtlas_(nullptr),
      opacityModifyRGB_(false),
      blendFunc_{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      quadsToDraw_(0),
      uniformColor_(0),
      ignoreContentScaleFactor_(false) {}

CCAtlasNode::~CCAtlasNode() {
  // The atlas holds one reference, taken in initWithTexture or setTextureAtlas, and this release
  // balances it.
  if (textureAtlas_) textureAtlas_->release();
}

bool CCAtlasNode::initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender) {
  itemWidth_ = tileWidth;
  itemHeight_ = tileHeight;
  colorUnmodified_ = ccColor3B{255, 255, 255};
  opacityModifyRGB_ = true;
  blendFunc_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

  CCTextureAtlas* atlas = new CCTextureAtlas();
  // If the atlas cannot be made, the new atlas is released and any earlier atlas is kept. The tile
  // size and blend settings above have already been overwritten by then.
  if (!atlas->initWithTexture(texture, itemsToRender)) {
    atlas->release();
    return false;
  }
  if (textureAtlas_) textureAtlas_->release();
  textureAtlas_ = atlas;  // the node holds the only reference

  // With no texture, or one without premultiplied alpha, blending uses source alpha. Premultiplied
  // textures keep the one-minus-source-alpha pair set above, and only they make opacity scale the
  // colour channels.
  if (!texture || !texture->hasPremultipliedAlpha()) blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  opacityModifyRGB_ = texture && texture->hasPremultipliedAlpha();

  // The guard means a zero tile size or a missing texture never divides, and the counts then keep
  // their earlier values. Example: a 256 x 64 texture with 32 x 32 tiles gives 8 per row and 2 per
  // column; a 100-wide texture gives 3, because the cast truncates.
  if (texture && itemWidth_ > 0 && itemHeight_ > 0) {
    const CCExtent size =
        ignoreContentScaleFactor_ ? texture->getContentSizeInPixels() : texture->getContentSize();
    itemsPerRow_ = static_cast<unsigned int>(size.width / static_cast<float>(itemWidth_));
    itemsPerColumn_ = static_cast<unsigned int>(size.height / static_cast<float>(itemHeight_));
  }
  quadsToDraw_ = itemsToRender;

  CCShaderCache* shaders = CCShaderCache::sharedShaderCache();
  CCGLProgram* program = shaders ? shaders->programForKey(kCCShader_PositionTexture_uColor) : nullptr;
  setShaderProgram(program);
  // With no program the location is -1, and GL ignores a uniform set at location -1 in draw.
  uniformColor_ = program ? glGetUniformLocation(program->getProgram(), "u_color") : -1;
  return true;
}

void CCAtlasNode::draw() {
  // Returns before touching any GL state if init never found a program or never made an atlas.
  if (!shaderProgram_ || !textureAtlas_) return;
  ccGLEnable(glServerState_);
  shaderProgram_->use();
  shaderProgram_->setUniformsForBuiltins();
  ccGLBlendFunc(blendFunc_.src, blendFunc_.dst);
  // The tint is the displayed colour and opacity, each scaled from 0..255 to 0..1, and the shader
  // applies it to every quad in the batch.
  const GLfloat color[4] = {displayedColor_.r / 255.0f, displayedColor_.g / 255.0f,
                            displayedColor_.b / 255.0f, displayedOpacity_ / 255.0f};
  shaderProgram_->setUniformLocationWith4fv(uniformColor_, color, 1);
  textureAtlas_->drawNumberOfQuads(quadsToDraw_, 0);
}

void CCAtlasNode::setColor(const ccColor3B& color) {
  ccColor3B tmp = color;
  colorUnmodified_ = color;
  // The raw colour is kept for getColor, and the base node gets channels scaled by opacity.
  // Example: (200, 100, 50) at opacity 128 becomes (100, 50, 25) after integer truncation.
  if (opacityModifyRGB_) {
    tmp.r = static_cast<uint8_t>(tmp.r * displayedOpacity_ / 255);
    tmp.g = static_cast<uint8_t>(tmp.g * displayedOpacity_ / 255);
    tmp.b = static_cast<uint8_t>(tmp.b * displayedOpacity_ / 255);
  }
  CCNodeRGBA::setColor(tmp);
}

const ccColor3B& CCAtlasNode::getColor() {
  if (opacityModifyRGB_) return colorUnmodified_;
  return CCNodeRGBA::getColor();
}

void CCAtlasNode::setOpacity(uint8_t opacity) {
  CCNodeRGBA::setOpacity(opacity);
  // Reapplying the stored colour rescales the channels to the new opacity.
  if (opacityModifyRGB_) setColor(colorUnmodified_);
}

void CCAtlasNode::setOpacityModifyRGB(bool value) {
  // The colour is read before the flag flips, so it is reapplied under the new mode without being
  // scaled twice.
  const ccColor3B oldColor = getColor();
  opacityModifyRGB_ = value;
  setColor(oldColor);
}

bool CCAtlasNode::isOpacityModifyRGB() { return opacityModifyRGB_; }

CCTextureAtlas* CCAtlasNode::getTextureAtlas() { return textureAtlas_; }

void CCAtlasNode::setTextureAtlas(CCTextureAtlas* atlas) {
  // Retaining before releasing keeps the atlas alive when the same one is passed again.
  if (atlas) atlas->retain();
  if (textureAtlas_) textureAtlas_->release();
  textureAtlas_ = atlas;
}

ccBlendFunc CCAtlasNode::getBlendFunc() { return blendFunc_; }
void CCAtlasNode::setBlendFunc(ccBlendFunc blendFunc) { blendFunc_ = blendFunc; }
unsigned int CCAtlasNode::getQuadsToDraw() { return quadsToDraw_; }
void CCAtlasNode::setQuadsToDraw(unsigned int quadsToDraw) { quadsToDraw_ = quadsToDraw; }
void CCAtlasNode::updateAtlasValues() {}

CCTexture2D* CCAtlasNode::getTexture() { return textureAtlas_ ? textureAtlas_->getTexture() : nullptr; }

void CCAtlasNode::setTexture(CCTexture2D* texture) {
  // Without an atlas the texture is dropped and the blend settings are left unchanged.
  if (!textureAtlas_) return;
  textureAtlas_->setTexture(texture);
  if (!texture || !texture->hasPremultipliedAlpha()) blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  opacityModifyRGB_ = texture && texture->hasPremultipliedAlpha();
}

}  // namespace canvas
