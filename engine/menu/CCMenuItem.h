// The base of menu entries: a colour node that can be selected (highlighted), enabled and
// activated; activation calls the item's menu handler with the item as the sender.
#pragma once

#include "engine/menu/CCMenuHandler.h"
#include "engine/nodes/CCNodeRGBA.h"

namespace canvas {

class CCMenuItem : public CCNodeRGBA {
 public:
  CCMenuItem();
  ~CCMenuItem() override;

  // Sets the handler (either part may be null), enables the item and centres its anchor. True.
  bool initWithTarget(CCObject* target, SEL_MenuHandler selector);

  // Calls the handler when enabled; a disabled item does nothing.
  virtual void activate();
  virtual void selected();
  virtual void unselected();
  virtual void registerScriptTapHandler(int handler);
  virtual void unregisterScriptTapHandler();
  virtual bool isEnabled();
  virtual void setEnabled(bool enabled);
  virtual bool isSelected();

  void setTarget(CCObject* target, SEL_MenuHandler selector);
  const CCMenuHandler& getMenuHandler() const { return handler_; }
  int getScriptTapHandler() const { return scriptTapHandler_; }
  // The item's rectangle in its parent's space.
  CCRectangle rect();

 protected:
  bool selected_;
  bool enabled_;
  CCMenuHandler handler_;
  int scriptTapHandler_;
};

}  // namespace canvas
