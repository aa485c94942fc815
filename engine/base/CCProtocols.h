// The small interfaces through which nodes expose blending, textures, label text and colour.
// Abstract classes with virtual operations only; holders keep plain pointers.
#pragma once

#include <cstdint>

#include "engine/base/ccTypes.h"

namespace canvas {

class CCTexture2D;

class CCBlendProtocol {
 public:
  virtual ~CCBlendProtocol() = default;
  virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
  virtual ccBlendFunc getBlendFunc() = 0;
};

class CCTextureProtocol : public CCBlendProtocol {
 public:
  virtual CCTexture2D* getTexture() = 0;
  virtual void setTexture(CCTexture2D* texture) = 0;
};

// Label text is UTF-8.
class CCLabelProtocol {
 public:
  virtual ~CCLabelProtocol() = default;
  virtual void setString(const char* label) = 0;
  virtual const char* getString() = 0;
};

// Colour and opacity with cascading to children; displayed values combine a node's own value
// with its parent's.
class CCRGBAProtocol {
 public:
  virtual ~CCRGBAProtocol() = default;
  virtual void setColor(const ccColor3B& color) = 0;
  virtual const ccColor3B& getColor() = 0;
  virtual const ccColor3B& getDisplayedColor() = 0;
  virtual uint8_t getDisplayedOpacity() = 0;
  virtual uint8_t getOpacity() = 0;
  virtual void setOpacity(uint8_t opacity) = 0;
  virtual void setOpacityModifyRGB(bool value) = 0;
  virtual bool isOpacityModifyRGB() = 0;
  virtual bool isCascadeColorEnabled() = 0;
  virtual void setCascadeColorEnabled(bool enabled) = 0;
  virtual void updateDisplayedColor(const ccColor3B& parentColor) = 0;
  virtual bool isCascadeOpacityEnabled() = 0;
  virtual void setCascadeOpacityEnabled(bool enabled) = 0;
  virtual void updateDisplayedOpacity(uint8_t parentOpacity) = 0;
};

}  // namespace canvas
