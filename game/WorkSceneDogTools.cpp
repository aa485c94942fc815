// The treatment scene's tools used on the dog: tweezers, hairbrush, cream, syringe, the medicine
// with its meat, and the glove and flea spray that find the spots which open close-ups. Each
// per-move rule runs after the held tool has followed the finger (WorkSceneTouches.cpp).
#include <cstdio>

#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "game/GameHelpers.h"
#include "game/GameState.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "game/WorkScene.h"

using namespace canvas;

namespace {

// Shows a frame of the scene's sheets; a missing frame keeps the picture (a null frame is not allowed).
void showFrame(CCSprite* sprite, const char* frame) {
  if (CCSpriteFrame* f = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame))
    sprite->setDisplayFrame(f);
}

// A node's bounding box with its origin taken from its parent's space to world space.
CCRectangle worldBox(CCNode* node) {
  CCRectangle box = node->boundingBox();
  // Only the origin is carried into world space; the width and height stay as the node's bounding
  // box gives them in its parent's space. A node with no parent keeps its box unchanged.
  if (CCNode* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
  return box;
}

}  // namespace

// ---- Tweezers: splinters and glass into the collect tray ---------------------------------------

void WorkScene::tweezersMoved() {
  const float W = visibleSize.width, H = visibleSize.height;
  CCSprite* tweezers = heldItem;
  // Two phases share this method. With nothing held, the tip looks for a piece to pick up. While
  // carrying, it only checks for the drop-off at the tray.
  if (!tweezersCarrying) {
    // A new piece only once the tray of the last one has slid away again.
    if (collectTray->getPositionX() <= 1.2f * W) return;
    const CCPoint tip = worldPoint(tweezers, 0.05f, 0.05f);
    CCArray* children = problemLayer->getChildren();
    // The layer may have no children array at all, so a null array ends the loop at once.
    for (unsigned int i = 0; children && i < children->count(); ++i) {
      CCSprite* piece = static_cast<CCSprite*>(children->objectAtIndex(i));
      const int tag = piece->getTag();
      // Rash spots, cream sprites and anything else on the layer are passed over. Only splinters
      // and glass can be picked.
      if (tag != TAG_SPLINTER && tag != TAG_GLASS) continue;
      if (!isPointInRect(tip, worldBox(piece))) continue;
      tweezersCarrying = true;
      carryingSplinter = tag == TAG_SPLINTER;
      showFrame(tweezers, carryingSplinter ? "pc_work_tweezer_closed.png" : "pc_work_tweezer_closed_glass.png");
      piece->setVisible(false);
      // Tag 0 keeps the hidden piece, still a child of the layer, from matching TAG_SPLINTER or
      // TAG_GLASS again on a later move.
      piece->setTag(0);
      // Stopping the tray here can cut off the empty-frame call at the end of its slide off. The
      // new sequence therefore shows the empty frame first, before sliding in to 0.9 W.
      collectTray->stopAllActions();
      playSound("ToolTray_SlideUp.mp3");
      collectTray->runAction(CCSequence::create(
          CCCallFunc::create(this, callfunc_selector(WorkScene::emptyCollectTray)),
          CCEaseExponentialInOut::create(CCMoveTo::create(0.95f, CCPoint(0.9f * W, collectTray->getPositionY()))),
          nullptr));
      // An even random word picks Sad, an odd one Barking.
      playDogAnimation(randomWord() % 2 == 0 ? "Sad" : "Barking");
      char sound[32];
      // The suffix is 1 or 2, giving for example jm_tweezer_2.wav. The name fits well inside the
      // 32-byte buffer.
      std::snprintf(sound, sizeof sound, "jm_tweezer_%d.wav", randomIntInRange(1, 2));
      playGatedEffect(sound);
      hintArrow->setFlipX(false);
      showHint(CCPoint(0.65f * W, 0.55f * H));
      // The tweezers hold one piece: a second one under the tip stays on the dog.
      return;
    }
    // No piece lies under the tip, so nothing changes and the next move looks again.
    return;
  }

  // Short phones halve the drop-off reach from 50 to 30.
  const float reach = isShortPhone ? 30 : 50;
  const CCPoint tip = worldPoint(tweezers, 0.01f, 0.01f);
  const CCExtent& tray = collectTray->getContentSize();
  // The drop-off point sits 0.2 of the tray's width left of its position and 0.2 of its height
  // below it.
  const CCPoint target(collectTray->getPositionX() - 0.2f * tray.width,
                       collectTray->getPositionY() - 0.2f * tray.height);
  // With a reach of 50, a tip 49 away drops its piece and one exactly 50 away does not.
  if (tip.getDistance(target) >= reach) return;
  // Clearing the flag sends the next move back to the pick-up branch. That branch waits until this
  // tray has slid past 1.2 W.
  tweezersCarrying = false;
  showFrame(tweezers, "pc_work_tweezer_open.png");
  if (carryingSplinter) {
    showFrame(collectTray, "pc_work_tray_thorn.png");
    playSound("jm_tweezer_dropoff.mp3");
  } else {
    showFrame(collectTray, "jm_work_tray_glass.png");
    playSound("pcsfx_drop_glass.mp3");
  }
  somethingDropped = true;
  playSound("ToolTray_SlideUp.mp3");
  // The tray shows the dropped piece for 0.3 s, slides off to 1.5 W, and only then returns to its
  // empty frame.
  collectTray->runAction(CCSequence::create(
      CCDelayTime::create(0.3f),
      CCEaseExponentialInOut::create(CCMoveTo::create(0.95f, CCPoint(1.5f * W, collectTray->getPositionY()))),
      CCCallFunc::create(this, callfunc_selector(WorkScene::emptyCollectTray)), nullptr));
  hideHint();
}

// Called at both ends of the tray's trips: before it slides in and after it has slid off.
void WorkScene::emptyCollectTray() { showFrame(collectTray, "jm_work_tray_empty.png"); }

// ---- Hairbrush: the messy coat --------------------------------------------------------------------

void WorkScene::hairbrushMoved() {
  const float H = visibleSize.height;
  CCSprite* brush = heldItem;
  // Short phones halve the reach from 250 to 125.
  const float reach = isShortPhone ? 125 : 250;
  const CCExtent& size = brush->getContentSize();
  // The bristle point is the brush's position offset by fractions of its unscaled content size. It
  // is compared directly with the messy hair's position.
  const CCPoint bristles = brush->getPosition() + CCPoint(-0.6f * size.width, 0.4f * size.height);
  if (messyHair->getPosition().getDistance(bristles) < reach) {
    // Each move within reach starts a new 8-particle burst. The member keeps only the latest one.
    hairParticle = CCParticleExplosion::createWithTotalParticles(8);
    if (hairParticle) {
      hairParticle->setPosition(localPoint(brush, 0.2f, 0.6f));
      hairParticle->setAutoRemoveOnFinish(true);
      // Loose hairs in the coat's colour.
      if (selectedDogIndex == 2 || selectedDogIndex == 6 || selectedDogIndex == 4 || selectedDogIndex == 7) {
        // Dogs 2 and 6 shed black hairs and dogs 4 and 7 white ones. Every other dog keeps the
        // particle system's own colours.
        const float c = (selectedDogIndex == 2 || selectedDogIndex == 6) ? 0.0f : 1.0f;
        hairParticle->setStartColor(ccColor4F{c, c, c, 1.0f});
        hairParticle->setEndColor(ccColor4F{c, c, c, 1.0f});
      }
      hairParticle->setTexture(CCTextureCache::sharedTextureCache()->addImage("pc_hairbrush_particle.png"));
      hairParticle->setLife(0.1f);
      hairParticle->setGravity(CCPoint(0, -0.4f * H));
      hairParticle->setPositionVariance(CCPoint(20, 20));
      hairParticle->setStartSpinVariance(720);
      // Both the start and end sizes are half the defaults.
      hairParticle->setStartSize(hairParticle->getStartSize() * 0.5f);
      hairParticle->setEndSize(hairParticle->getEndSize() * 0.5f);
      brush->addChild(hairParticle, -1);  // not retained: it removes itself when done
    }
    // Each move in reach takes one step off the hair's opacity, so clearing it takes 255 such
    // moves. The step from 255 to 254 sets the bar to about 0.39 %, and the last step from 1 to 0
    // sets it to 100 %.
    const GLubyte opacity = messyHair->getOpacity();
    if (opacity >= 1) {
      messyHair->setOpacity(static_cast<GLubyte>(opacity - 1));
      if (progressBar) progressBar->setPercentage((1.0f - static_cast<float>(opacity - 1) / 255.0f) * 100.0f);
    }
  }
  // This runs on every move once the hair is gone. The done flag at index 1, the same one passed
  // to completeTask, keeps the finish from repeating.
  if (messyHair->getOpacity() == 0 && !expertTasksDone[1]) {
    if (progressBar) progressBar->runAction(CCJumpBy::create(0.7f, CCPointZero, 15, 2));
    completeTask(expertTasksDone, 1);
    playDogAnimation("Barking_twice");
    if (progressBar) progressBar->hide(nullptr);
  }
}

// ---- Cream: the rash spots on the dog -------------------------------------------------------------

void WorkScene::creamMoved() {
  const float H = visibleSize.height;
  CCSprite* finger = heldItem;
  const CCPoint point = worldPoint(finger, 0.5f, 0.5f);
  bool creamed = false;
  CCArray* children = problemLayer->getChildren();
  // Counted first: the new cream sprites join the same children.
  const unsigned int count = children ? children->count() : 0;
  for (unsigned int i = 0; i < count; ++i) {
    CCSprite* spot = static_cast<CCSprite*>(children->objectAtIndex(i));
    // A spot that is already fading out has dropped below 255, so it is passed over.
    if (spot->getTag() != TAG_RASH || spot->getOpacity() != 255) continue;
    if (!isPointInRect(point, worldBox(spot))) continue;
    // The layer sits 0.04 H low: raised by as much, the cream lands on the spot.
    const CCPoint centre = problemLayer->convertToWorldSpace(spot->getPosition()) + CCPoint(0, 0.04f * H);
    CCSprite* cream = CCSprite::createWithSpriteFrameName("pc_work_cream_slodge.png");
    if (!cream) cream = fileSprite("pc_work_cream_slodge.png");
    cream->setPosition(centre);
    // The splodge is drawn at 0.4 scale, one layer above its spot.
    cream->setScale(0.4f);
    problemLayer->addChild(cream, spot->getZOrder() + 1);
    // The spot and its cream wait 0.3 s together, then fade out over 1.5 s.
    spot->runAction(CCSequence::create(CCDelayTime::create(0.3f), CCFadeOut::create(1.5f), nullptr));
    cream->runAction(CCSequence::create(CCDelayTime::create(0.3f), CCFadeOut::create(1.5f), nullptr));
    char sound[32];
    std::snprintf(sound, sizeof sound, "cream_UseItem_%d.mp3", randomIntInRange(1, 2));
    playGatedEffect(sound);
    creamed = true;
  }
  // Every full-opacity spot under the point is creamed in the same move. The finger is then hidden
  // and handed back, so only one move's worth of spots is treated per use.
  if (!creamed) return;
  finger->setVisible(false);
  returnHeldItem();
}

// ---- Syringe: the vaccination ---------------------------------------------------------------------

void WorkScene::syringeMoved() {
  const float W = visibleSize.width, H = visibleSize.height;
  // The vaccination happens once. After its task is done, the syringe does nothing on the dog.
  if (expertTasksDone[2]) return;
  CCSprite* syringe = heldItem;
  CCPoint target(0.72f * W, 0.545f * H);
  float reach = 50;
  if (!isTabletLayout) {
    target = CCPoint(0.75f * W, 0.51f * H);
    reach = 25;
  }
  // The tall-phone check comes last, so its target and reach of 50 win even on a tablet layout.
  if (isTallPhone) {
    target = CCPoint(0.75f * W, 0.53f * H);
    reach = 50;
  }
  if (worldPoint(syringe, 0.5f, 1.0f).getDistance(target) >= reach) return;

  showFrame(syringe, "pc_work_syringe_tube_cut.png");
  playSound("ans_syringe_out.mp3");
  // Touches are held off while the syringe runs its whole sequence. That takes 0.4 s to move in
  // plus 3.5 s of waiting before returnHeldItem.
  touchState = STATE_BUSY;
  const CCExtent& size = syringe->getContentSize();
  syringe->runAction(CCSequence::create(
      CCEaseIn::create(CCMoveTo::create(0.4f, CCPoint(target.x + size.width / 2, target.y - 0.8f * size.height)), 1),
      CCDelayTime::create(3.5f), CCCallFunc::create(this, callfunc_selector(WorkScene::returnHeldItem)), nullptr));
  syringe->runAction(CCRotateTo::create(0.4f, -15));
  // The liquid empties by scaling its height to 0 over 2.75 s, keeping its width. Meanwhile the
  // plunger slides to 0.65 of the syringe's height.
  syringeLiquid->runAction(CCEaseIn::create(CCScaleTo::create(2.75f, syringeLiquid->getScaleX(), 0), 1));
  syringePlunger->runAction(
      CCEaseIn::create(CCMoveTo::create(2.75f, CCPoint(syringePlunger->getPositionX(), 0.65f * size.height)), 1));
  // The chart cannot be dismissed until chartsSettled runs, after a 2.0 s wait and a 0.4 s
  // scale-in.
  chartsDismissable = false;
  vaccinationChart->runAction(CCSequence::create(CCDelayTime::create(2.0f),
                                                 CCEaseElasticIn::create(CCScaleTo::create(0.4f, 1.0f), 1.0f),
                                                 CCCallFunc::create(this, callfunc_selector(WorkScene::chartsSettled)),
                                                 nullptr));
  // The task is counted at the moment of injection, before any of the animations have finished.
  completeTask(expertTasksDone, 2);
  playDogAnimation("Sad");
}

// Both the vaccination chart's sequence and the worming chart's sequence end here.
void WorkScene::chartsSettled() { chartsDismissable = true; }

// ---- Medicine: the pill into the meat, the meat into the mouth -------------------------------------

void WorkScene::tabletMoved() {
  // Once the meat is ready, further tablet moves are ignored.
  if (touchState == STATE_MEAT_READY) return;
  const CCPoint meat = worldPoint(meatTray, 0.5f, 0.7f);
  if (heldItem->getPosition().getDistance(meat) >= 50) return;
  touchState = STATE_BUSY;
  showFrame(meatTray, "pc_work_tablet_tray_empty.png");
  if (instructionCard) instructionCard->hide(nullptr);
  meatFinger->setVisible(true);
  // The point over the tray is converted into the tool layer's space, where meatFinger is placed.
  meatFinger->setPosition(toolLayer->convertToNodeSpace(worldPoint(meatTray, 0.5f, 0.73f)));
  meatFinger->runAction(CCJumpBy::create(1.2f, CCPointZero, 15, 3));
  playGatedEffect("pcsfx_pill_into_meat_better.mp3");
  // The held tablet is hidden first, and the meat is marked ready right after, with no delay
  // between the two calls.
  runAction(CCSequence::create(CCCallFunc::create(this, callfunc_selector(WorkScene::hideHeldItem)),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::setMeatReady)), nullptr));
}

void WorkScene::hideHeldItem() {
  if (heldItem) heldItem->setVisible(false);
}

void WorkScene::setMeatReady() { touchState = STATE_MEAT_READY; }

void WorkScene::meatLift(const CCPoint& location) {
  const float W = visibleSize.width, H = visibleSize.height;
  // The tap is tested in the problem layer's space against the tray's bounding box.
  if (!isPointInRect(problemLayer->convertToNodeSpace(location), meatTray->boundingBox())) return;
  playSound("pcsfx_lift_meat.mp3");
  showFrame(meatTray, "pc_work_tablet_tray_empty.png");
  meatTray->runAction(CCEaseIn::create(CCMoveTo::create(0.5f, CCPoint(meatTray->getPositionX(), -1.5f * H)), 2));
  meatFinger->setVisible(true);
  // From now on the meat finger is the held item, and its moves are checked against the mouth.
  heldItem = meatFinger;
  showHint(CCPoint(0.55f * W, 0.6f * H));
  hideHintLater();
}

void WorkScene::meatFingerMoved() {
  const float W = visibleSize.width, H = visibleSize.height;
  if (touchState != STATE_MEAT_READY) return;
  CCPoint mouth(0.55f * W, 0.8f * H);
  // Other phones use 0.85 H for the mouth, and tall phones 0.75 H. The tall-phone check comes last
  // and wins.
  if (!isTabletLayout) mouth = CCPoint(0.55f * W, 0.85f * H);
  if (isTallPhone) mouth = CCPoint(0.55f * W, 0.75f * H);
  if (worldPoint(meatFinger, 0.6f, 0.9f).getDistance(mouth) >= 150) return;
  // The dog eats: its bark animation plays without the bark, the eating sound instead.
  dogIsEating = true;
  meatFinger->runAction(CCScaleTo::create(0.2f, 0));
  completeTask(expertTasksDone, 5);
  playDogAnimation("Barking");
  char sound[32];
  // The eating sound names carry no extension and end in 1 to 5.
  std::snprintf(sound, sizeof sound, "pcsfx_eat_%d", randomIntInRange(1, 5));
  playDogSound(sound);
  dogIsEating = false;
  chartsDismissable = false;
  wormingChart->runAction(CCSequence::create(CCDelayTime::create(0.5f),
                                             CCEaseElasticIn::create(CCScaleTo::create(0.4f, 1.0f), 1.0f),
                                             CCCallFunc::create(this, callfunc_selector(WorkScene::chartsSettled)),
                                             nullptr));
  // The held item is switched back to the tablet tool first, so returnHeldItem hands back the
  // tablet rather than the meat finger.
  heldItem = toolSprite(TAG_TOOL_TABLET);
  returnHeldItem();
}

void WorkScene::medicineRelease() {
  // Any tray slide still running is stopped before the tray drops to -1.5 H.
  meatTray->stopAllActions();
  meatTray->runAction(
      CCEaseIn::create(CCMoveTo::create(0.5f, CCPoint(meatTray->getPositionX(), -1.5f * visibleSize.height)), 2));
}

// ---- The finders: glove (sore spots) and flea spray (flea spots) -----------------------------------

void WorkScene::gloveMoved() {
  // Nothing is searched once the glove task is done, or while a spot found earlier is still open.
  if (basicTasksDone[5] || spotFound) return;
  const CCPoint point = worldPoint(heldItem, 0.5f, 0.5f);
  for (unsigned int i = 0; i < soreSpots->count(); ++i) {
    CCSprite* spot = static_cast<CCSprite*>(soreSpots->objectAtIndex(i));
    // Only spots at opacity 0, the ones hidden on the dog, can be found.
    if (spot->getOpacity() != 0 || !isPointInRect(point, worldBox(spot))) continue;
    spotFound = true;
    // currentSpot is set before the close-up opens. swabMoved later removes this same spot from
    // soreSpots and fades it out.
    currentSpot = spot;
    openCloseUp();
    stopLoopingEffect();  // the glove stays where it found the spot
    return;
  }
}

void WorkScene::fleaSprayMoved() {
  // The search stops once the flea task is done or a flea spot has been found.
  if (expertTasksDone[3] || fleaSpotFound) return;
  const CCPoint point = worldPoint(heldItem, 0.5f, 0.5f);
  for (unsigned int i = 0; i < fleaSpots->count(); ++i) {
    CCSprite* spot = static_cast<CCSprite*>(fleaSpots->objectAtIndex(i));
    if (spot->getTag() != TAG_FLEA_SPOT || !isPointInRect(point, worldBox(spot))) continue;
    fleaSpotFound = true;
    currentFleaSpot = spot;
    // With the flea spray in use, openCloseUp shows the flea view and moves the spray into the
    // close-up. The instruction card's frame is swapped only after that.
    openCloseUp();
    if (instructionCard) instructionCard->swapFrame("pc_instruction_tool_work_flea.png");
    return;
  }
}
