// The instruction pop-up (see QFInstructionManager.h).
#include "game/QFInstructionManager.h"

#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCCallFunc.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCEaseElastic.h"
#include "engine/actions/CCEaseExponential.h"
#include "engine/actions/CCScaleTo.h"
#include "engine/actions/CCSequence.h"
#include "engine/base/CCLog.h"
#include "engine/sprites/CCSpriteFrameCache.h"

using namespace canvas;

QFInstructionManager* QFInstructionManager::create(const char* frameName, const CCPoint& home) {
  QFInstructionManager* popup = new QFInstructionManager();
  if (!popup->init(frameName, home)) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

bool QFInstructionManager::init(const char* frameName, const CCPoint& home) {
  // A null name fails here, before the sprite init is tried.
  if (!frameName || !CCSprite::initWithSpriteFrameName(frameName)) return false;
  homePosition = home;
  setPosition(home);
  // Scale 0 and hidden, so the first show grows it from nothing.
  setScale(0);
  setVisible(false);
  return true;
}

void QFInstructionManager::show(CCAction* /*action*/) {
  // A hidden pop-up, or one still growing with a scale below 1, starts its bounce again from where
  // it stands.
  if (isVisible() && getScale() >= 1.0f) return;  // fully shown: left alone
  shownFromPosition = getPosition();
  setVisible(true);
  // Stopping first drops a running hide or swap, so two scale actions never run at once.
  stopAllActions();
  runAction(CCSequence::create(CCDelayTime::create(0.25f),
                               CCEaseElasticOut::create(CCScaleTo::create(1.8f, 1.0f), 0.3f), nullptr));
}

void QFInstructionManager::hide(CCAction* custom) {
  if (!isVisible()) return;
  stopAllActions();
  if (custom) {
    // The custom action runs in place of the shrink; nothing here hides the pop-up afterwards.
    runAction(custom);
    return;
  }
  runAction(CCSequence::create(CCEaseExponentialOut::create(CCScaleTo::create(0.4f, 0)),
                               CCCallFunc::create(this, callfunc_selector(QFInstructionManager::endHide)), nullptr));
}

// hide runs this only after checking that the pop-up is visible, so this turns its visibility off.
void QFInstructionManager::endHide() { setVisible(!isVisible()); }

void QFInstructionManager::swapFrame(const char* frameName) {
  swapPending = true;
  pendingFrameName = frameName ? frameName : "";
  stopAllActions();
  // Example: at scale 1 it grows to 1.1 in 0.5 s, takes the new frame at the peak, shrinks back to
  // 1 in 0.5 s and calls show, which then returns early; a hidden pop-up goes through the same
  // scales unseen and is made visible by show.
  runAction(CCSequence::create(CCEaseOut::create(CCScaleTo::create(0.5f, 1.1f), 1.0f),
                               CCCallFunc::create(this, callfunc_selector(QFInstructionManager::applyPendingFrame)),
                               CCEaseOut::create(CCScaleTo::create(0.5f, 1.0f), 1.0f),
                               CCCallFunc::create(this, callfunc_selector(QFInstructionManager::showAfterSwap)), nullptr));
}

void QFInstructionManager::showAfterSwap() { show(nullptr); }

void QFInstructionManager::applyPendingFrame() {
  // Cleared at the peak whether or not the frame is found.
  swapPending = false;
  CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pendingFrameName.c_str());
  if (!frame) {
    // A null display frame is not allowed: the present picture stays.
    CCLog("QFInstructionManager: no sprite frame named \"%s\"; the picture is kept", pendingFrameName.c_str());
    return;
  }
  setDisplayFrame(frame);
}

CCPoint QFInstructionManager::getHomePosition() { return homePosition; }

void QFInstructionManager::setHomePosition(const CCPoint& position) { homePosition = position; }
