// The progress bar widget (see QFProgressTimer.h).
#include "game/QFProgressTimer.h"

#include "engine/actions/CCCallFunc.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCEaseBack.h"
#include "engine/actions/CCMoveTo.h"
#include "engine/actions/CCSequence.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/sprites/CCSprite.h"

using namespace canvas;

// Two-phase creation: a failed init deletes the half-built bar and returns null. Only a bar that
// initialised fully is autoreleased, so the caller must retain it or add it to the tree.
QFProgressTimer* QFProgressTimer::create(const char* barImage, const char* frameImage, const CCPoint& shownPosition) {
  QFProgressTimer* bar = new QFProgressTimer();
  if (!bar->init(barImage, frameImage, shownPosition)) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

// Both images are required. The bar sprite comes from CCSprite::create, so it is autoreleased and
// an early false return leaves nothing to free here.
bool QFProgressTimer::init(const char* barImage, const char* frameImage, const CCPoint& shown) {
  CCSprite* barSprite = barImage ? CCSprite::create(barImage) : nullptr;
  if (!barSprite || !CCProgressTimer::initWithSprite(barSprite)) return false;
  shownPosition = shown;
  CCSprite* frame = frameImage ? CCSprite::create(frameImage) : nullptr;
  if (!frame) {
    CCLog("QFProgressTimer: cannot load the frame image \"%s\"", frameImage ? frameImage : "");
    return false;
  }
  const CCExtent barSize = barSprite->getContentSize();
  // Centres the frame on the bar's content. For example, a 200×20 bar puts the frame at (100, 10),
  // and as a child it draws over the bar.
  frame->setPosition(CCPoint(barSize.width * 0.5f, barSize.height * 0.5f));
  addChild(frame);
  const float windowWidth = CCDirector::sharedDirector()->getWinSize().width;
  // Parks the bar 55% across the window and below its bottom edge by 0.6 of the frame's height.
  // For example, a 50-point frame gives y = -30.
  setPosition(CCPoint(windowWidth * 0.55f, -0.6f * frame->getContentSize().height));
  setType(kCCProgressTimerTypeBar);
  // A midpoint at the left edge with a change rate of (1, 0) fills the bar from left to right,
  // horizontally only.
  setMidpoint(CCPoint(0, 0));
  setBarChangeRate(CCPoint(1, 0));
  setPercentage(0);
  setVisible(false);
  return true;
}

void QFProgressTimer::show(CCAction* custom) {
  if (isVisible()) return;
  setVisible(true);
  // The current (parked) position is recorded before any move, so that hide can slide back to it.
  parkedPosition = getPosition();
  if (custom) {
    runAction(custom);
    return;
  }
  runAction(CCSequence::create(CCDelayTime::create(1.0f), CCEaseBackIn::create(CCMoveTo::create(0.3f, shownPosition)),
                               nullptr));
}

void QFProgressTimer::hide(CCAction* custom) {
  if (!isVisible()) return;
  if (custom) {
    runAction(custom);
    return;
  }
  runAction(CCSequence::create(CCDelayTime::create(1.0f), CCEaseBackIn::create(CCMoveTo::create(0.3f, parkedPosition)),
                               CCCallFunc::create(this, callfunc_selector(QFProgressTimer::endHide)), nullptr));
}

// Toggles visibility. It only runs at the end of hide's default sequence, which hide starts only
// while the bar is visible, so it hides the bar.
void QFProgressTimer::endHide() { setVisible(!isVisible()); }

CCPoint QFProgressTimer::getShownPosition() { return shownPosition; }

void QFProgressTimer::setShownPosition(const CCPoint& position) { shownPosition = position; }
