// The colour and opacity state that the colour node and the colour layer share, written once: a
// node type (CCNode or CCLayer) gains a real and a displayed colour and opacity, the cascade
// switches and the accessors of CCRGBAProtocol. The real values are what the node was told; the
// displayed ones are modulated by cascading ancestors and are what subclasses draw with.
// CCNodeRGBA and CCLayerRGBA are this over CCNode and CCLayer.
#pragma once

#include <cstdint>

#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/nodes/ccRGBACascade.h"

namespace canvas {

template <typename NodeType>
class CCRGBACascading : public NodeType, public CCRGBAProtocol {
 public:
  CCRGBACascading() = default;

  // The node type's own set-up, then white, opaque, cascading off.
  bool init() override {
    if (!NodeType::init()) return false;
    displayedOpacity_ = realOpacity_ = 255;
    displayedColor_ = realColor_ = ccColor3B{255, 255, 255};
    cascadeOpacityEnabled_ = cascadeColorEnabled_ = false;
    return true;
  }

  uint8_t getOpacity() override { return realOpacity_; }
  uint8_t getDisplayedOpacity() override { return displayedOpacity_; }
  void setOpacity(uint8_t opacity) override {
    displayedOpacity_ = realOpacity_ = opacity;
    if (cascadeOpacityEnabled_) updateDisplayedOpacity(ccCascadedParentOpacity(this->parent_));
  }
  void updateDisplayedOpacity(uint8_t parentOpacity) override {
    displayedOpacity_ = ccModulateChannel(realOpacity_, parentOpacity);
    if (cascadeOpacityEnabled_) ccCascadeOpacityToChildren(this->children_, displayedOpacity_);
  }
  bool isCascadeOpacityEnabled() override { return cascadeOpacityEnabled_; }
  void setCascadeOpacityEnabled(bool enabled) override { cascadeOpacityEnabled_ = enabled; }

  const ccColor3B& getColor() override { return realColor_; }
  const ccColor3B& getDisplayedColor() override { return displayedColor_; }
  void setColor(const ccColor3B& color) override {
    displayedColor_ = realColor_ = color;
    if (cascadeColorEnabled_) updateDisplayedColor(ccCascadedParentColor(this->parent_));
  }
  void updateDisplayedColor(const ccColor3B& parentColor) override {
    displayedColor_.r = ccModulateChannel(realColor_.r, parentColor.r);
    displayedColor_.g = ccModulateChannel(realColor_.g, parentColor.g);
    displayedColor_.b = ccModulateChannel(realColor_.b, parentColor.b);
    if (cascadeColorEnabled_) ccCascadeColorToChildren(this->children_, displayedColor_);
  }
  bool isCascadeColorEnabled() override { return cascadeColorEnabled_; }
  void setCascadeColorEnabled(bool enabled) override { cascadeColorEnabled_ = enabled; }

  // No premultiplying here: ignored, and always false.
  void setOpacityModifyRGB(bool) override {}
  bool isOpacityModifyRGB() override { return false; }

 protected:
  uint8_t displayedOpacity_ = 255;
  uint8_t realOpacity_ = 255;
  ccColor3B displayedColor_ = {255, 255, 255};
  ccColor3B realColor_ = {255, 255, 255};
  bool cascadeColorEnabled_ = false;
  bool cascadeOpacityEnabled_ = false;
};

}  // namespace canvas
