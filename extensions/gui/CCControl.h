// The base of the GUI controls: a colour-aware layer with a control state, the enabled, selected
// and highlighted flags and a target-action table from each event bit to the handlers to call.
// A control is a targeted, swallowing touch delegate at its own priority (1 unless changed);
// subclasses switch touch handling on and turn touches into control events.
#pragma once

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/layers/CCLayerRGBA.h"
#include "extensions/gui/CCControlTypes.h"
#include "extensions/gui/CCInvocation.h"

namespace canvas {

class CCTouch;

namespace extension {

class CCControl : public CCLayerRGBA {
 public:
  CCControl();
  ~CCControl() override;

  // False when the layer cannot be set up (no director). Does not switch touch handling on.
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // Targeted and swallowing, at the control's touch priority.
  void registerWithTouchDispatcher() override;
  // Stores the flag and pushes it to every colour-aware child.
  void setOpacityModifyRGB(bool value) override;
  bool isOpacityModifyRGB() override;

  virtual CCControlState getState();
  // Enabling sets the normal state, disabling the disabled state; then lays out.
  virtual void setEnabled(bool enabled);
  virtual bool isEnabled();
  virtual void setSelected(bool selected);
  virtual bool isSelected();
  // Stores the flag only; the state is left to subclasses.
  virtual void setHighlighted(bool highlighted);
  virtual bool isHighlighted();
  // Rebuilds the appearance from the current state; nothing here.
  virtual void needsLayout();
  // Calls the handlers of each bit 0..8 set in the mask, lower bits first.
  virtual void sendActionsForControlEvents(CCControlEvent controlEvents);
  virtual void addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                   CCControlEvent controlEvents);
  // A null target matches every target, a null action every action.
  virtual void removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                      CCControlEvent controlEvents);
  // The touch in the control's own node space.
  virtual CCPoint getTouchLocation(CCTouch* touch);
  // The touch lies within the bounding box in the parent's space, edges included; false when the
  // control has no parent.
  virtual bool isTouchInside(CCTouch* touch);

  // True when every ancestor is visible (and when there is none).
  bool hasVisibleParents();
  // The handlers of one event bit; created empty when absent, never null.
  CCArray* dispatchListForControlEvent(CCControlEvent controlEvent);
  void addTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action,
                                          CCControlEvent controlEvent);
  void removeTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action,
                                             CCControlEvent controlEvent);

 protected:
  bool opacityModifyRGB_;
  CCControlState state_;
  bool enabled_;
  bool selected_;
  bool highlighted_;
  CCDictionary* dispatchTable_;  // owned; integer keys: event bit -> CCArray of CCInvocation
};

}  // namespace extension
}  // namespace canvas
