// Menu items.
#include "engine/menu/CCMenuItem.h"

#include "engine/script/CCScriptEngineManager.h"

namespace canvas {

CCMenuItem::CCMenuItem() : selected_(false), enabled_(false), scriptTapHandler_(0) {}

// Destruction removes any registered script tap handler from the script engine.
CCMenuItem::~CCMenuItem() { unregisterScriptTapHandler(); }

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector) {
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  handler_.target = target;
  handler_.selector = selector;
  enabled_ = true;
  selected_ = false;
  return true;
}

void CCMenuItem::setTarget(CCObject* target, SEL_MenuHandler selector) {
  handler_.target = target;
  handler_.selector = selector;
}

void CCMenuItem::activate() {
  // A disabled item neither calls its handler nor raises the script event.
  if (!enabled_) return;
  handler_.call(this);
  CCScriptEngine* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
  // After the native handler has run, the script event is sent only when the item has a script
  // type and a script engine exists.
  if (scriptType_ != kScriptTypeNone && engine) engine->executeMenuItemEvent(this);
}

void CCMenuItem::selected() { selected_ = true; }
void CCMenuItem::unselected() { selected_ = false; }
bool CCMenuItem::isSelected() { return selected_; }
bool CCMenuItem::isEnabled() { return enabled_; }
void CCMenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

void CCMenuItem::registerScriptTapHandler(int handler) {
  // Any earlier handler is removed from the engine first, so registering twice leaves only the
  // newer one.
  unregisterScriptTapHandler();
  scriptTapHandler_ = handler;
}

void CCMenuItem::unregisterScriptTapHandler() {
  // Zero stands for no handler, so a second unregister does nothing.
  if (scriptTapHandler_) {
    CCScriptEngine* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (engine) engine->removeScriptHandler(scriptTapHandler_);
    scriptTapHandler_ = 0;
  }
}

CCRectangle CCMenuItem::rect() {
  // The origin is the position minus the anchor's share of the size: position (100, 50), size (40,
  // 20) and anchor (0.5, 0.5) give an origin of (80, 40).
  return CCRectangle(position_.x - contentSize_.width * anchorPoint_.x,
                     position_.y - contentSize_.height * anchorPoint_.y, contentSize_.width,
                     contentSize_.height);
}

}  // namespace canvas
