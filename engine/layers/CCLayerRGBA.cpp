// Colour layers' cascade: the same rules and truncating arithmetic as the colour node.
#include "engine/layers/CCLayerRGBA.h"
#include "engine/nodes/ccRGBACascade.h"

namespace canvas {
namespace {

const ccColor3B kWhite = {255, 255, 255};

}  // namespace

CCLayerRGBA::CCLayerRGBA()
    : displayedOpacity_(255),
      realOpacity_(255),
      displayedColor_(kWhite),
      realColor_(kWhite),
      cascadeOpacityEnabled_(false),
      cascadeColorEnabled_(false) {}

CCLayerRGBA::~CCLayerRGBA() = default;

CCLayerRGBA* CCLayerRGBA::create() {
  CCLayerRGBA* layer = new CCLayerRGBA();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool CCLayerRGBA::init() {
  if (!CCLayer::init()) return false;
  displayedOpacity_ = realOpacity_ = 255;
  displayedColor_ = realColor_ = kWhite;
  setCascadeOpacityEnabled(false);
  setCascadeColorEnabled(false);
  return true;
}

uint8_t CCLayerRGBA::getOpacity() { return realOpacity_; }
uint8_t CCLayerRGBA::getDisplayedOpacity() { return displayedOpacity_; }

void CCLayerRGBA::setOpacity(uint8_t opacity) {
  displayedOpacity_ = realOpacity_ = opacity;
  if (cascadeOpacityEnabled_) updateDisplayedOpacity(ccCascadedParentOpacity(parent_));
}

void CCLayerRGBA::updateDisplayedOpacity(uint8_t parentOpacity) {
  displayedOpacity_ = ccModulateChannel(realOpacity_, parentOpacity);
  if (cascadeOpacityEnabled_) ccCascadeOpacityToChildren(children_, displayedOpacity_);
}

bool CCLayerRGBA::isCascadeOpacityEnabled() { return cascadeOpacityEnabled_; }
void CCLayerRGBA::setCascadeOpacityEnabled(bool enabled) { cascadeOpacityEnabled_ = enabled; }

const ccColor3B& CCLayerRGBA::getColor() { return realColor_; }
const ccColor3B& CCLayerRGBA::getDisplayedColor() { return displayedColor_; }

void CCLayerRGBA::setColor(const ccColor3B& color) {
  displayedColor_ = realColor_ = color;
  if (cascadeColorEnabled_) updateDisplayedColor(ccCascadedParentColor(parent_));
}

void CCLayerRGBA::updateDisplayedColor(const ccColor3B& parentColor) {
  displayedColor_.r = ccModulateChannel(realColor_.r, parentColor.r);
  displayedColor_.g = ccModulateChannel(realColor_.g, parentColor.g);
  displayedColor_.b = ccModulateChannel(realColor_.b, parentColor.b);
  if (cascadeColorEnabled_) ccCascadeColorToChildren(children_, displayedColor_);
}

bool CCLayerRGBA::isCascadeColorEnabled() { return cascadeColorEnabled_; }
void CCLayerRGBA::setCascadeColorEnabled(bool enabled) { cascadeColorEnabled_ = enabled; }
void CCLayerRGBA::setOpacityModifyRGB(bool) {}
bool CCLayerRGBA::isOpacityModifyRGB() { return false; }

}  // namespace canvas
