// A node with a colour and an opacity that can cascade to its descendants. The real values are
// what the node was told; the displayed values are those modulated by cascading ancestors and are
// what subclasses draw with.
#pragma once

#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/nodes/CCNode.h"

namespace canvas {

class CCNodeRGBA : public CCNode, public CCRGBAProtocol {
 public:
  CCNodeRGBA();
  ~CCNodeRGBA() override;

  static CCNodeRGBA* create();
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
  // No premultiplying here: ignored, and always false.
  void setOpacityModifyRGB(bool value) override;
  bool isOpacityModifyRGB() override;

 protected:
  uint8_t displayedOpacity_;
  uint8_t realOpacity_;
  ccColor3B displayedColor_;
  ccColor3B realColor_;
  bool cascadeColorEnabled_;
  bool cascadeOpacityEnabled_;
};

}  // namespace canvas
