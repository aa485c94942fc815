// The colour and opacity cascade shared by the colour node and the colour layer.
#include "engine/nodes/ccRGBACascade.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCProtocols.h"
#include "engine/nodes/CCNode.h"

namespace canvas {

// The value is computed in double and truncated: value 200 by 128 gives 25600 / 255 = 100.39, so
// 100. By 255 returns the value unchanged.
uint8_t ccModulateChannel(uint8_t value, uint8_t by) {
  return static_cast<uint8_t>(static_cast<double>(value) * by / 255.0);
}

uint8_t ccCascadedParentOpacity(CCNode* parent) {
  // A null parent, or one without the protocol, counts as fully opaque (white for colour).
  CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(parent);
  return rgba && rgba->isCascadeOpacityEnabled() ? rgba->getDisplayedOpacity() : 255;
}

ccColor3B ccCascadedParentColor(CCNode* parent) {
  CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(parent);
  if (rgba && rgba->isCascadeColorEnabled()) return rgba->getDisplayedColor();
  return ccColor3B{255, 255, 255};
}

void ccCascadeOpacityToChildren(CCArray* children, uint8_t displayedOpacity) {
  if (!children) return;
  for (CCObject* object : *children) {
    // A null entry ends the walk, so children after it get no update.
    if (!object) break;
    // Children that do not take colour are skipped.
    if (auto* child = dynamic_cast<CCRGBAProtocol*>(object)) child->updateDisplayedOpacity(displayedOpacity);
  }
}

void ccCascadeColorToChildren(CCArray* children, const ccColor3B& displayedColor) {
  if (!children) return;
  for (CCObject* object : *children) {
    if (!object) break;
    if (auto* child = dynamic_cast<CCRGBAProtocol*>(object)) child->updateDisplayedColor(displayedColor);
  }
}

}  // namespace canvas
