// The treatment scene's plasters and casts: the choice trays' handlers, sticking a plaster on, the
// wobble after which plasters and the cast can be peeled off, and the carry into the bin.
//
// A carried plaster or cast has its own flag, carryingToBin, apart from the tweezers' carrying
// flag: only a plaster or the cast is tested against the bin and thrown on release.
#include <cstdio>

#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/GameHelpers.h"
#include "game/WorkScene.h"

using namespace canvas;

namespace {

void setMenuEnabled(CCNode* scene, int tag, bool enabled) {
  if (CCMenu* menu = dynamic_cast<CCMenu*>(scene->getChildByTag(tag))) menu->setEnabled(enabled);
}

}  // namespace

// ---- The choice trays ----------------------------------------------------------------------------

void WorkScene::startBandageChoice() {
  bandageMenu->setEnabled(true);
  selectionTray->stopAllActions();
  selectionTray->setVisible(true);
  bandageMenu->setVisible(true);
  plasterMenu->setVisible(false);
  playSound("ToolTray_SlideUp.mp3");
  selectionTray->setScale(0);
  // The busy state comes as the tray's first step, after the x-ray's own reset of the state.
  selectionTray->runAction(CCSequence::create(CCCallFunc::create(this, callfunc_selector(WorkScene::setBusyState)),
                                              CCEaseElasticOut::create(CCScaleTo::create(0.5f, 1.0f), 0.6f), nullptr));
}

void WorkScene::setBusyState() { touchState = STATE_BUSY; }

void WorkScene::plasterChosen(CCObject* item) {
  CCNode* design = dynamic_cast<CCNode*>(item);
  if (!design) return;
  plasterMenu->setEnabled(false);
  chosenPlasterFrame = CCString::createWithFormat("doc_work_plaster_type_body_%d.png", design->getTag())->cString();
  selectionTray->runAction(CCSequence::create(CCCallFunc::create(this, callfunc_selector(WorkScene::placePlaster)),
                                              CCCallFunc::create(this, callfunc_selector(WorkScene::closeSelectionTray)),
                                              CCCallFunc::create(this, callfunc_selector(WorkScene::returnHeldItem)),
                                              nullptr));
}

void WorkScene::bandageChosen(CCObject* item) {
  CCNode* design = dynamic_cast<CCNode*>(item);
  if (!design) return;
  bandageMenu->setEnabled(false);
  chosenBandageFrame = CCString::createWithFormat("doc_work_bandage_type_body_%d.png", design->getTag())->cString();
  if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(chosenBandageFrame.c_str()))
    bandageBody->setDisplayFrame(frame);
  selectionTray->runAction(CCCallFunc::create(this, callfunc_selector(WorkScene::closeSelectionTray)));
  selectionTrayOpen = false;
  completeTask(expertTasksDone, 4);
}

void WorkScene::closeSelectionTray() {
  playSound("ToolTray_SlideUp.mp3");
  selectionTray->runAction(CCSequence::create(CCEaseElasticIn::create(CCScaleTo::create(0.2f, 0), 0.6f),
                                              CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)),
                                              CCCallFunc::create(this, callfunc_selector(WorkScene::resetTouchState)),
                                              nullptr));
  dimLayer->runAction(CCFadeTo::create(0.2f, 0));
}

// ---- Plasters ------------------------------------------------------------------------------------

void WorkScene::placePlaster() {
  setMenuEnabled(this, TAG_SETTINGS_COG, true);
  setMenuEnabled(this, TAG_BUTTON_MENU, true);
  if (!currentSpot) {
    CCLog("WorkScene: a plaster was chosen with no sore spot to cover");
    return;
  }
  CCSprite* plaster = sheetSprite(chosenPlasterFrame.c_str());
  plaster->setPosition(currentSpot->getPosition());
  plaster->setRotation(static_cast<float>(randomIntInRange(35, 54)));
  plaster->setScale(0.8f);
  problemLayer->addChild(plaster);
  plasters->addObject(plaster);
  char sound[32];
  std::snprintf(sound, sizeof sound, "jm_sticker_%d.mp3", randomIntInRange(1, 2));
  playGatedEffect(sound);
  plaster->runAction(CCSequence::create(CCDelayTime::create(static_cast<float>(randomIntInRange(5, 9))),
                                        CCCallFuncN::create(this, callfuncN_selector(WorkScene::startWobble)), nullptr));
  soreSpots->removeObject(currentSpot);
  currentSpot->runAction(CCFadeOut::create(1.5f));
  playDogAnimation("Tongue out");
  dogSkeleton->addAnimation(0, "Blinking", false);
  if (soreSpots->count() == 0 && !basicTasksDone[5]) completeTask(basicTasksDone, 5);
}

void WorkScene::startWobble(CCNode* plaster) {
  plaster->runAction(CCRepeatForever::create(
      CCSequence::create(CCScaleTo::create(0.4f, 0.85f), CCScaleTo::create(0.4f, 0.8f), nullptr)));
  plaster->runAction(CCRepeatForever::create(CCSequence::create(CCRotateBy::create(0.3f, -20), CCDelayTime::create(0.2f),
                                                                CCRotateBy::create(0.3f, 20), CCDelayTime::create(0.3f),
                                                                nullptr)));
  plaster->setTag(TAG_REMOVABLE);
}

// ---- Peeling off and the bin ---------------------------------------------------------------------

void WorkScene::pickUpPlasterOrCast(const CCPoint& location) {
  const float W = visibleSize.width, H = visibleSize.height;
  // Plasters and the cast sit on the problem layer, which is lowered a little.
  const CCPoint touch = problemLayer->convertToNodeSpace(location);
  auto binIn = [&] {
    bin->runAction(CCEaseIn::create(CCMoveTo::create(0.2f, CCPoint(0.9f * W, 0.1f * H)), 2));
  };
  for (unsigned int i = 0; i < plasters->count(); ++i) {
    CCSprite* plaster = static_cast<CCSprite*>(plasters->objectAtIndex(i));
    if (touch.getDistance(plaster->getPosition()) >= 50 || plaster->getTag() != TAG_REMOVABLE || carryingToBin)
      continue;
    plaster->setScale(1.0f);
    carryingPlaster = true;
    carryingToBin = true;
    plaster->stopAllActions();
    heldItem = plaster;
    playGatedEffect("jm_plaster.mp3");
    binIn();
  }
  // The cast is tested last and takes the touch even from a plaster. Once thrown away it stays
  // hidden on the layer and is not picked again.
  if (touch.getDistance(bandageBody->getPosition()) < 50 && bandageBody->getTag() == TAG_REMOVABLE &&
      bandageBody->isVisible()) {
    carryingPlaster = false;
    carryingToBin = true;
    bandageBody->stopAllActions();
    heldItem = bandageBody;
    binIn();
  }
}

void WorkScene::carriedItemMoved() {
  if (!carryingToBin || !heldItem) return;
  if (isPointInRect(heldItem->getPosition(), bin->boundingBox()) && heldItem->getPositionY() < 0.2f * visibleSize.height)
    dropIntoBin();
}

void WorkScene::releaseCarriedItem() {
  if (!carryingToBin || !heldItem || heldItem->getTag() != TAG_REMOVABLE) return;
  const float W = visibleSize.width, H = visibleSize.height;
  touchState = STATE_BUSY;
  ccBezierConfiguration curve;
  curve.controlPoint_1 = CCPoint(W / 2, H / 2);
  curve.controlPoint_2 = CCPoint(W, 0);
  curve.endPosition = bin->getPosition();
  heldItem->runAction(CCSequence::create(CCBezierTo::create(0.5f, curve),
                                         CCCallFunc::create(this, callfunc_selector(WorkScene::dropIntoBin)), nullptr));
}

void WorkScene::dropIntoBin() {
  const float W = visibleSize.width, H = visibleSize.height;
  CCSprite* item = heldItem;
  if (!item) return;
  item->setVisible(false);
  if (carryingPlaster) {
    // The action manager keeps the node alive until its running step is over.
    plasters->removeObject(item);
    item->removeFromParentAndCleanup(true);
  }
  heldItem = nullptr;
  carryingToBin = false;
  playSound("unwrapwrapper.wav");
  bin->runAction(CCSequence::create(CCEaseIn::create(CCMoveTo::create(0.2f, CCPoint(1.2f * W, -0.2f * H)), 2),
                                    CCDelayTime::create(0.3f),
                                    CCCallFunc::create(this, callfunc_selector(WorkScene::resetTouchState)), nullptr));
}
