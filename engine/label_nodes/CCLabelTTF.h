// A label that renders its whole text with a system font into one texture (through the
// texture's string initialiser and the host's font rendering) and shows it as a sprite. The
// texture is rebuilt whenever the text, the font name or the font size changes.
#pragma once

#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/sprites/CCSprite.h"

namespace canvas {

class CCLabelTTF : public CCSprite, public CCLabelProtocol {
 public:
  CCLabelTTF();
  ~CCLabelTTF() override;

  // Sized to fit, centred, top-aligned. Autoreleased; null when initialisation fails.
  static CCLabelTTF* create(const char* text, const char* fontName, float fontSize);
  static CCLabelTTF* create(const char* text, const char* fontName, float fontSize,
                            const CCExtent& dimensions, CCTextAlignment alignment,
                            CCVerticalTextAlignment verticalAlignment);

  // An empty left-aligned label in 12-point Helvetica.
  bool init() override;
  bool initWithString(const char* text, const char* fontName, float fontSize, const CCExtent& dimensions,
                      CCTextAlignment alignment, CCVerticalTextAlignment verticalAlignment);

  // Rebuilds the texture unless the text is the current one.
  void setString(const char* text) override;
  const char* getString() override { return string_.c_str(); }

  void setFontSize(float fontSize);
  float getFontSize() const { return fontSize_; }
  void setFontName(const char* fontName);
  const char* getFontName() const { return fontName_ ? fontName_->c_str() : ""; }
  const CCExtent& getDimensions() const { return dimensions_; }
  CCTextAlignment getHorizontalAlignment() const { return alignment_; }
  CCVerticalTextAlignment getVerticalAlignment() const { return verticalAlignment_; }

  // How many times the texture was built (for checking that equal texts do not rebuild it).
  unsigned int getTextureUpdateCount() const { return textureUpdates_; }

 protected:
  // The font request in pixels of the current text.
  ccFontDefinition _prepareTextDefinition(bool adjustForResolution);
  bool updateTexture();

  CCExtent dimensions_;
  CCTextAlignment alignment_;
  CCVerticalTextAlignment verticalAlignment_;
  std::string* fontName_;  // owned
  float fontSize_;
  std::string string_;
  bool shadowEnabled_;
  CCExtent shadowOffset_;
  float shadowOpacity_;
  float shadowBlur_;
  bool strokeEnabled_;
  ccColor3B strokeColor_;
  float strokeSize_;
  ccColor3B textFillColor_;
  unsigned int textureUpdates_;
};

}  // namespace canvas
