// System-font label: font requests and texture rebuilds.
#include "engine/label_nodes/CCLabelTTF.h"

#include "engine/director/CCDirector.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccShaders.h"
#include "engine/textures/CCTexture2D.h"

namespace canvas {

// The font name stays null until initWithString runs; getFontName and _prepareTextDefinition both
// read a null name as an empty one.
CCLabelTTF::CCLabelTTF()
    : alignment_(kCCTextAlignmentCenter),
      verticalAlignment_(kCCVerticalTextAlignmentTop),
      fontName_(nullptr),
      fontSize_(0),
      shadowEnabled_(false),
      shadowOpacity_(0),
      shadowBlur_(0),
      strokeEnabled_(false),
      strokeColor_{0, 0, 0},
      strokeSize_(0),
      textFillColor_{255, 255, 255},
      textureUpdates_(0) {}

// fontName_ is only ever set to null or to a new std::string, so a plain delete matches it, and
// deleting null does nothing.
CCLabelTTF::~CCLabelTTF() { delete fontName_; }

CCLabelTTF* CCLabelTTF::create(const char* text, const char* fontName, float fontSize) {
  return create(text, fontName, fontSize, CCExtentZero, kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* text, const char* fontName, float fontSize,
                               const CCExtent& dimensions, CCTextAlignment alignment,
                               CCVerticalTextAlignment verticalAlignment) {
  auto* label = new CCLabelTTF();
  if (label->initWithString(text, fontName, fontSize, dimensions, alignment, verticalAlignment)) {
    label->autorelease();
    return label;
  }
  delete label;
  return nullptr;
}

bool CCLabelTTF::init() {
  return initWithString("", "Helvetica", 12, CCExtentZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* text, const char* fontName, float fontSize,
                                const CCExtent& dimensions, CCTextAlignment alignment,
                                CCVerticalTextAlignment verticalAlignment) {
  if (!CCSprite::init()) return false;
  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
  dimensions_ = dimensions;
  alignment_ = alignment;
  verticalAlignment_ = verticalAlignment;
  // Replaces any name from an earlier init; the old string is freed before the new one is made.
  delete fontName_;
  fontName_ = new std::string(fontName ? fontName : "");
  fontSize_ = fontSize;
  // On a fresh label string_ is empty, so an empty or null text matches it in setString and no
  // texture is built; the update count stays 0.
  setString(text);
  return true;
}

// Null counts as empty, so setString(nullptr) on an empty label does nothing.
void CCLabelTTF::setString(const char* text) {
  const std::string value = text ? text : "";
  if (value == string_) return;
  string_ = value;
  updateTexture();
}

// Exact float comparison. With no text the new size is only stored, and it takes effect at the
// next setString that changes the text.
void CCLabelTTF::setFontSize(float fontSize) {
  if (fontSize == fontSize_) return;
  fontSize_ = fontSize;
  if (!string_.empty()) updateTexture();
}

void CCLabelTTF::setFontName(const char* fontName) {
  const std::string value = fontName ? fontName : "";
  if (fontName_ && *fontName_ == value) return;
  delete fontName_;
  fontName_ = new std::string(value);
  if (!string_.empty()) updateTexture();
}

// When adjusting, every length is multiplied by the content scale so the texture is drawn in
// pixels: fontSize 12 at scale 2 gives 24, and 12.7 at scale 1 truncates to 12 through the int
// cast. Stroke and shadow are filled in only when enabled; otherwise the definition keeps its own
// defaults. Shadow opacity is not scaled.
ccFontDefinition CCLabelTTF::_prepareTextDefinition(bool adjustForResolution) {
  const float scale = adjustForResolution ? CCDirector::sharedDirector()->getContentScaleFactor() : 1.0f;
  ccFontDefinition definition;
  definition.fontSize = static_cast<int32_t>(fontSize_ * scale);
  definition.fontName = fontName_ ? *fontName_ : "";
  definition.alignment = alignment_;
  definition.vertAlignment = verticalAlignment_;
  definition.dimensions = CCExtent(dimensions_.width * scale, dimensions_.height * scale);
  if (strokeEnabled_) {
    definition.stroke.enabled = true;
    definition.stroke.color = strokeColor_;
    definition.stroke.size = strokeSize_ * scale;
  }
  if (shadowEnabled_) {
    definition.shadow.enabled = true;
    definition.shadow.offset = CCExtent(shadowOffset_.width * scale, shadowOffset_.height * scale);
    definition.shadow.blur = shadowBlur_ * scale;
    definition.shadow.opacity = shadowOpacity_;
  }
  definition.fontFillColor = textFillColor_;
  return definition;
}

bool CCLabelTTF::updateTexture() {
  auto* texture = new CCTexture2D();
  // Counts every attempt, including ones whose rendering fails.
  ++textureUpdates_;
  // A text that cannot be rendered leaves the label on an empty texture.
  const bool built = texture->initWithString(string_.c_str(), _prepareTextDefinition(true));
  setTexture(texture);
  texture->release();
  const CCExtent size = texture->getContentSize();
  // The sprite shows the whole texture, from its origin to its content size.
  setTextureRect(CCRectangle(0, 0, size.width, size.height));
  // Returns whether rendering succeeded; the label takes the new texture either way.
  return built;
}

}  // namespace canvas
