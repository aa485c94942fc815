// Colour and opacity with cascading.
#include "engine/nodes/CCNodeRGBA.h"
#include "engine/nodes/ccRGBACascade.h"

namespace canvas {
namespace {

const ccColor3B kWhite = {255, 255, 255};

}  // namespace

CCNodeRGBA::CCNodeRGBA()
    : displayedOpacity_(255),
      realOpacity_(255),
      displayedColor_(kWhite),
      realColor_(kWhite),
      cascadeColorEnabled_(false),
      cascadeOpacityEnabled_(false) {}

CCNodeRGBA::~CCNodeRGBA() = default;

CCNodeRGBA* CCNodeRGBA::create() {
  CCNodeRGBA* node = new CCNodeRGBA();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool CCNodeRGBA::init() {
  if (!CCNode::init()) return false;
  displayedOpacity_ = realOpacity_ = 255;
  displayedColor_ = realColor_ = kWhite;
  cascadeOpacityEnabled_ = cascadeColorEnabled_ = false;
  return true;
}

uint8_t CCNodeRGBA::getOpacity() { return realOpacity_; }
uint8_t CCNodeRGBA::getDisplayedOpacity() { return displayedOpacity_; }

void CCNodeRGBA::setOpacity(uint8_t opacity) {
  displayedOpacity_ = realOpacity_ = opacity;
  if (cascadeOpacityEnabled_) updateDisplayedOpacity(ccCascadedParentOpacity(parent_));
}

void CCNodeRGBA::updateDisplayedOpacity(uint8_t parentOpacity) {
  displayedOpacity_ = ccModulateChannel(realOpacity_, parentOpacity);
  if (cascadeOpacityEnabled_) ccCascadeOpacityToChildren(children_, displayedOpacity_);
}

bool CCNodeRGBA::isCascadeOpacityEnabled() { return cascadeOpacityEnabled_; }
void CCNodeRGBA::setCascadeOpacityEnabled(bool enabled) { cascadeOpacityEnabled_ = enabled; }

const ccColor3B& CCNodeRGBA::getColor() { return realColor_; }
const ccColor3B& CCNodeRGBA::getDisplayedColor() { return displayedColor_; }

void CCNodeRGBA::setColor(const ccColor3B& color) {
  displayedColor_ = realColor_ = color;
  if (cascadeColorEnabled_) updateDisplayedColor(ccCascadedParentColor(parent_));
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor) {
  displayedColor_.r = ccModulateChannel(realColor_.r, parentColor.r);
  displayedColor_.g = ccModulateChannel(realColor_.g, parentColor.g);
  displayedColor_.b = ccModulateChannel(realColor_.b, parentColor.b);
  if (cascadeColorEnabled_) ccCascadeColorToChildren(children_, displayedColor_);
}

bool CCNodeRGBA::isCascadeColorEnabled() { return cascadeColorEnabled_; }
void CCNodeRGBA::setCascadeColorEnabled(bool enabled) { cascadeColorEnabled_ = enabled; }
void CCNodeRGBA::setOpacityModifyRGB(bool) {}
bool CCNodeRGBA::isOpacityModifyRGB() { return false; }

}  // namespace canvas
