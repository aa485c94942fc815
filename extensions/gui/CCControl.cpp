// Control state, flags and the target-action table.
#include "extensions/gui/CCControl.h"

#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/touch/CCTouch.h"
#include "engine/touch/CCTouchDispatcher.h"

namespace canvas {
namespace extension {

// Starts disabled and without a table; init enables the control and makes the table, and
// dispatchListForControlEvent makes one if init was never run.
CCControl::CCControl()
    : opacityModifyRGB_(false),
      state_(CCControlStateNormal),
      enabled_(false),
      selected_(false),
      highlighted_(false),
      dispatchTable_(nullptr) {}

CCControl::~CCControl() {
  if (dispatchTable_) dispatchTable_->release();
}

// The flags go through their virtual setters, so a subclass's overrides and its needsLayout run
// here; an existing table is kept rather than replaced when init runs again.
bool CCControl::init() {
  if (!CCLayer::init()) return false;
  state_ = CCControlStateNormal;
  setEnabled(true);
  setSelected(false);
  setHighlighted(false);
  // Priority 1 unless changed later; registerWithTouchDispatcher reads the value at registration
  // time.
  setTouchPriority(1);
  if (!dispatchTable_) dispatchTable_ = new CCDictionary();
  return true;
}

void CCControl::onEnter() { CCLayer::onEnter(); }
void CCControl::onExit() { CCLayer::onExit(); }

void CCControl::registerWithTouchDispatcher() {
  // Swallowing means a touch this control claims in ccTouchBegan is not offered to delegates that
  // come after it.
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

// Only direct children that implement the colour protocol receive the flag; deeper descendants are
// left to those children.
void CCControl::setOpacityModifyRGB(bool value) {
  opacityModifyRGB_ = value;
  if (!children_) return;
  for (CCObject* child : *children_) {
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacityModifyRGB(value);
  }
}

bool CCControl::isOpacityModifyRGB() { return opacityModifyRGB_; }

CCControlState CCControl::getState() { return state_; }

void CCControl::setEnabled(bool enabled) {
  enabled_ = enabled;
  // The state follows the enabled flag alone: enabling returns to normal from any state, and
  // disabling overwrites whatever state was set.
  state_ = enabled ? CCControlStateNormal : CCControlStateDisabled;
  needsLayout();
}

bool CCControl::isEnabled() { return enabled_; }

void CCControl::setSelected(bool selected) {
  selected_ = selected;
  needsLayout();
}

bool CCControl::isSelected() { return selected_; }

void CCControl::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  needsLayout();
}

bool CCControl::isHighlighted() { return highlighted_; }

void CCControl::needsLayout() {}

// Walks from the parent up to the root; the control's own visibility is not part of this check.
bool CCControl::hasVisibleParents() {
  for (CCNode* node = getParent(); node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// Each single event bit has its own list, keyed by the bit's integer value; a mask with two bits
// would be a key of its own, which sendActionsForControlEvents never looks up, so callers pass one
// bit.
CCArray* CCControl::dispatchListForControlEvent(CCControlEvent controlEvent) {
  if (!dispatchTable_) dispatchTable_ = new CCDictionary();
  CCArray* list = static_cast<CCArray*>(dispatchTable_->objectForKey(static_cast<intptr_t>(controlEvent)));
  if (!list) {
    list = CCArray::createWithCapacity(1);
    dispatchTable_->setObject(list, static_cast<intptr_t>(controlEvent));
  }
  return list;
}

// Adding the same target and action twice stores two entries, and both are called on each send.
void CCControl::addTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action,
                                                   CCControlEvent controlEvent) {
  dispatchListForControlEvent(controlEvent)->addObject(CCInvocation::create(target, action, controlEvent));
}

void CCControl::addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                    CCControlEvent controlEvents) {
  // Splits the mask into bits: mask 5 (bits 0 and 2) adds one invocation to each of those two
  // lists.
  for (int i = 0; i < kCCControlEventTotalNumber; ++i) {
    if (controlEvents & (1u << i)) addTargetWithActionForControlEvent(target, action, 1u << i);
  }
}

void CCControl::removeTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action,
                                                      CCControlEvent controlEvent) {
  CCArray* list = dispatchListForControlEvent(controlEvent);
  // Both null clears every handler of the bit; otherwise a null target or action matches anything
  // on its side.
  if (!target && !action) {
    list->removeAllObjects();
    return;
  }
  // Walk backwards so that removing an entry does not skip its neighbour.
  for (unsigned int i = list->count(); i-- > 0;) {
    CCInvocation* invocation = static_cast<CCInvocation*>(list->objectAtIndex(i));
    bool targetMatches = !target || invocation->getTarget() == target;
    bool actionMatches = !action || invocation->getAction() == action;
    if (targetMatches && actionMatches) list->removeObjectAtIndex(i);
  }
}

void CCControl::removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                       CCControlEvent controlEvents) {
  for (int i = 0; i < kCCControlEventTotalNumber; ++i) {
    if (controlEvents & (1u << i)) removeTargetWithActionForControlEvent(target, action, 1u << i);
  }
}

void CCControl::sendActionsForControlEvents(CCControlEvent controlEvents) {
  // A handler may release the control (by removing it from its parent) or change the lists it is
  // walked from: keep the control alive for the send and walk a retained snapshot of each list,
  // skipping entries removed meanwhile. Entries added during the send wait for the next one.
  retain();
  // Lower bits are sent first and each bit's list is read only when its turn comes, so an entry an
  // earlier bit's handler adds to a later bit's list is in that later snapshot.
  for (int i = 0; i < kCCControlEventTotalNumber; ++i) {
    if (!(controlEvents & (1u << i))) continue;
    CCArray* list = dispatchListForControlEvent(1u << i);
    std::vector<CCInvocation*> snapshot;
    // The snapshot's own retains keep an invocation alive when a handler removes it from the list
    // that held it; containsObject then skips it.
    snapshot.reserve(list->count());
    for (CCObject* object : *list) {
      object->retain();
      snapshot.push_back(static_cast<CCInvocation*>(object));
    }
    for (CCInvocation* invocation : snapshot) {
      if (list->containsObject(invocation)) invocation->invoke(this);
    }
    for (CCInvocation* invocation : snapshot) invocation->release();
  }
  release();
}

// In the control's own coordinates, unlike isTouchInside, which works in the parent's.
CCPoint CCControl::getTouchLocation(CCTouch* touch) { return convertToNodeSpace(touch->getLocation()); }

bool CCControl::isTouchInside(CCTouch* touch) {
  CCNode* parent = getParent();
  if (!parent) return false;
  // The bounding box is expressed in the parent's space, so the touch is converted there rather
  // than into the control's own space.
  CCPoint location = parent->convertToNodeSpace(touch->getLocation());
  return boundingBox().containsPoint(location);
}

}  // namespace extension
}  // namespace canvas
