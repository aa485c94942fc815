// A label drawn with a bitmap font: one sprite per drawable character, all batched over the
// font's atlas texture. The UTF-8 text is laid out as UTF-16 units from the font's definitions
// and kerning, optionally broken into lines no wider than a width (at spaces, or anywhere) and
// aligned left, centre or right. Sprites of earlier, longer texts stay as hidden children and
// are reused. Main thread, GL context current.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/sprites/CCSpriteBatchNode.h"

namespace canvas {

class CCBMFontConfiguration;
class CCSprite;

class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol {
 public:
  CCLabelBMFont();
  ~CCLabelBMFont() override;

  // Left-aligned, no line breaking. Autoreleased; null when the font cannot be loaded.
  static CCLabelBMFont* create(const char* text, const char* fntFile);
  static CCLabelBMFont* create(const char* text, const char* fntFile, float width, CCTextAlignment alignment,
                               const CCPoint& imageOffset);
  // Releases every cached font configuration.
  static void purgeFontConfigurations();

  // No font: an empty label.
  bool init() override;
  // False when the font or its atlas image cannot be loaded.
  bool initWithString(const char* text, const char* fntFile, float width, CCTextAlignment alignment,
                      const CCPoint& imageOffset);

  void setScaleX(float scaleX) override;
  void setScaleY(float scaleY) override;
  void setScale(float scale) override;
  using CCSpriteBatchNode::setScale;
  void setAnchorPoint(const CCPoint& anchorPoint) override;

  void setString(const char* text) override;
  virtual void setString(const char* text, bool update);
  // The text as set (UTF-8).
  const char* getString() override { return initialStringUTF8_.c_str(); }
  virtual void setCString(const char* text);
  virtual void updateLabel();
  virtual void setAlignment(CCTextAlignment alignment);
  // 0 or less: no line breaking.
  virtual void setWidth(float width);
  virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

  bool isOpacityModifyRGB() override { return opacityModifyRGB_; }
  void setOpacityModifyRGB(bool value) override;
  uint8_t getOpacity() override { return realOpacity_; }
  uint8_t getDisplayedOpacity() override { return displayedOpacity_; }
  void setOpacity(uint8_t opacity) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  // Always false: the label takes its parent's values but does not hand its own further up.
  bool isCascadeOpacityEnabled() override { return false; }
  void setCascadeOpacityEnabled(bool enabled) override { cascadeOpacityEnabled_ = enabled; }
  const ccColor3B& getColor() override { return realColor_; }
  const ccColor3B& getDisplayedColor() override { return displayedColor_; }
  void setColor(const ccColor3B& color) override;
  void updateDisplayedColor(const ccColor3B& parentColor) override;
  bool isCascadeColorEnabled() override { return false; }
  void setCascadeColorEnabled(bool enabled) override { cascadeColorEnabled_ = enabled; }

  // Lays out UTF-16 units (0-terminated; null is empty); with update they become the text as set.
  virtual void setString(const uint16_t* text, bool update);

  // The kerning of a pair of UTF-16 units, 0 without an entry.
  int kerningAmountForFirst(uint16_t first, uint16_t second);
  const char* getFntFile() const { return fntFile_.c_str(); }
  CCBMFontConfiguration* getConfiguration() const { return configuration_; }
  CCTextAlignment getAlignment() const { return alignment_; }
  float getWidth() const { return width_; }
  // The units as laid out (after line breaking); null before any text.
  const uint16_t* getLaidOutString() const { return string_; }

 protected:
  // Places (and makes visible) one sprite per drawable unit of the laid-out string and sets the
  // content size.
  void createFontChars();

 private:
  void breakLines();
  void alignLines();

  uint16_t* string_;  // owned (new[]), the laid-out units
  std::string fntFile_;
  uint16_t* initialString_;  // owned (new[]), the units as set
  std::string initialStringUTF8_;
  CCTextAlignment alignment_;
  float width_;
  CCBMFontConfiguration* configuration_;  // retained
  bool lineBreakWithoutSpaces_;
  CCPoint imageOffset_;
  CCSprite* reusedChar_;  // retained; not a child
  uint8_t displayedOpacity_;
  uint8_t realOpacity_;
  ccColor3B displayedColor_;
  ccColor3B realColor_;
  bool cascadeColorEnabled_;
  bool cascadeOpacityEnabled_;
  bool opacityModifyRGB_;
};

}  // namespace canvas
