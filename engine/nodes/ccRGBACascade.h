// The colour and opacity cascade shared by the colour node and the colour layer: what a node takes
// from its parent, the truncating modulation, and the hand-down to children that take colour.
#pragma once

#include <cstdint>

#include "engine/base/ccTypes.h"

namespace canvas {

class CCArray;
class CCNode;

// value x by / 255, truncated.
uint8_t ccModulateChannel(uint8_t value, uint8_t by);
// The parent's displayed opacity (colour) when it cascades it, else 255 (white).
uint8_t ccCascadedParentOpacity(CCNode* parent);
ccColor3B ccCascadedParentColor(CCNode* parent);
// Tells every colour-taking child (up to the first null entry) the displayed value.
void ccCascadeOpacityToChildren(CCArray* children, uint8_t displayedOpacity);
void ccCascadeColorToChildren(CCArray* children, const ccColor3B& displayedColor);

}  // namespace canvas
