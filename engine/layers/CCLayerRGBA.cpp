// Colour layers' cascade: the same rules and truncating arithmetic as the colour node.
#include "engine/layers/CCLayerRGBA.h"

namespace canvas {
namespace {

const ccColor3B kWhite = {255, 255, 255};

uint8_t modulate(uint8_t value, uint8_t by) {
  return static_cast<uint8_t>(static_cast<double>(value) * by / 255.0);
}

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
  if (!cascadeOpacityEnabled_) return;
  uint8_t parentOpacity = 255;
  CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(parent_);
  if (parent && parent->isCascadeOpacityEnabled()) parentOpacity = parent->getDisplayedOpacity();
  updateDisplayedOpacity(parentOpacity);
}

void CCLayerRGBA::updateDisplayedOpacity(uint8_t parentOpacity) {
  displayedOpacity_ = modulate(realOpacity_, parentOpacity);
  if (!cascadeOpacityEnabled_ || !children_) return;
  for (CCObject* object : *children_) {
    if (!object) break;
    CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(object);
    if (child) child->updateDisplayedOpacity(displayedOpacity_);
  }
}

bool CCLayerRGBA::isCascadeOpacityEnabled() { return cascadeOpacityEnabled_; }
void CCLayerRGBA::setCascadeOpacityEnabled(bool enabled) { cascadeOpacityEnabled_ = enabled; }

const ccColor3B& CCLayerRGBA::getColor() { return realColor_; }
const ccColor3B& CCLayerRGBA::getDisplayedColor() { return displayedColor_; }

void CCLayerRGBA::setColor(const ccColor3B& color) {
  displayedColor_ = realColor_ = color;
  if (!cascadeColorEnabled_) return;
  ccColor3B parentColor = kWhite;
  CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(parent_);
  if (parent && parent->isCascadeColorEnabled()) parentColor = parent->getDisplayedColor();
  updateDisplayedColor(parentColor);
}

void CCLayerRGBA::updateDisplayedColor(const ccColor3B& parentColor) {
  displayedColor_.r = modulate(realColor_.r, parentColor.r);
  displayedColor_.g = modulate(realColor_.g, parentColor.g);
  displayedColor_.b = modulate(realColor_.b, parentColor.b);
  if (!cascadeColorEnabled_ || !children_) return;
  for (CCObject* object : *children_) {
    if (!object) break;
    CCRGBAProtocol* child = dynamic_cast<CCRGBAProtocol*>(object);
    if (child) child->updateDisplayedColor(displayedColor_);
  }
}

bool CCLayerRGBA::isCascadeColorEnabled() { return cascadeColorEnabled_; }
void CCLayerRGBA::setCascadeColorEnabled(bool enabled) { cascadeColorEnabled_ = enabled; }
void CCLayerRGBA::setOpacityModifyRGB(bool) {}
bool CCLayerRGBA::isOpacityModifyRGB() { return false; }

}  // namespace canvas
