// A layer with a colour and an opacity that cascade to its children exactly as a colour node's do.
#pragma once

#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/layers/CCLayer.h"

namespace canvas {

class CCLayerRGBA : public CCLayer, public CCRGBAProtocol {
 public:
  CCLayerRGBA();
  ~CCLayerRGBA() override;

  static CCLayerRGBA* create();
  bool init() override;

  uint8_t getOpacity() override;
  uint8_t getDisplayedOpacity() override;
  void setOpacity(uint8_t opacity) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  bool isCascadeOpacityEnabled() override;
  void setCascadeOpacityEnabled(bool enabled) override;
  const ccColor3B& getColor() override;
  const ccColor3B& getDisplayedColor() override;
  void setColor(const ccColor3B& color) override;
  void updateDisplayedColor(const ccColor3B& parentColor) override;
  bool isCascadeColorEnabled() override;
  void setCascadeColorEnabled(bool enabled) override;
  // No premultiplying: ignored, and always false.
  void setOpacityModifyRGB(bool value) override;
  bool isOpacityModifyRGB() override;

 protected:
  uint8_t displayedOpacity_;
  uint8_t realOpacity_;
  ccColor3B displayedColor_;
  ccColor3B realColor_;
  bool cascadeOpacityEnabled_;
  bool cascadeColorEnabled_;
};

}  // namespace canvas
