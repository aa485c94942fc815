// The treatment scene's opening problem: how touches work its own tools (cone, scissors, sponge
// and towel, wash spray, cream and tissue) before the tool tray comes in. The fades the sponge,
// towel and tissue drive are paused speed wrappers made by the set-up and the completion steps;
// the tools only raise their speed while they rub the right place.
#include <cstdio>

#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/GameHelpers.h"
#include "game/QFProgressTimer.h"
#include "game/WorkScene.h"

using namespace canvas;

namespace {

// A missing node counts as a miss, so callers can test tags that may not be present without
// checking for null first.
bool hits(CCNode* node, const CCPoint& point) { return node && isPointInRect(point, node->boundingBox()); }

// If the cache has no frame of that name, the sprite keeps the frame it shows.
void showFrame(CCSprite* sprite, const char* frame) {
  if (CCSpriteFrame* f = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame))
    sprite->setDisplayFrame(f);
}

// The progress bar runs from where it is to the percentage.
void runProgressTo(QFProgressTimer* bar, float seconds, float percentage) {
  // Starting from the bar's current percentage lets it carry on smoothly after a move has set the
  // bar directly. A null bar is ignored.
  if (bar) bar->runAction(CCProgressFromTo::create(seconds, bar->getPercentage(), percentage));
}

// The jump has zero displacement, so the bar hops twice, 15 points high over 0.7 seconds, and
// lands where it began.
void hopProgress(QFProgressTimer* bar) {
  if (bar) bar->runAction(CCJumpBy::create(0.7f, CCPointZero, 15, 2));
}

// A null wrapper is ignored; speed 0 pauses the wrapped fade, and any positive value lets it run.
void setSpeed(CCSpeed* speed, float value) {
  if (speed) speed->setSpeed(value);
}

}  // namespace

// ---- Touch began ---------------------------------------------------------------------------------

void WorkScene::firstProblemTouchBegan(const CCPoint& location) {
  // Each problem kind looks only at its own tools. A hit makes that tool heldItem, which later
  // move handlers read.
  const float W = visibleSize.width, H = visibleSize.height;
  switch (firstProblemKind) {
    case FIRST_PROBLEM_MUD: {
      CCSprite* sponge = static_cast<CCSprite*>(toolLayer->getChildByTag(TAG_SPONGE));
      // The sponge can be taken only while the muck is unfinished. The first grab makes the water
      // visible but fully transparent.
      if (hits(sponge, location) && !muckDone) {
        sponge->stopAllActions();
        heldItem = sponge;
        if (CCNode* water = getChildByTag(TAG_WATER)) {
          if (!water->isVisible()) {
            water->setVisible(true);
            static_cast<CCSprite*>(water)->setOpacity(0);
          }
        }
        playGatedEffect("jm_wash_sponge.wav");
        if (spongeBubbles) {
          // The bubbles sit just under the sponge in draw order and are restarted at its centre.
          // They stay hidden until spongeMoved shows them on the first move.
          toolLayer->reorderChild(spongeBubbles, sponge->getZOrder() - 1);
          spongeBubbles->setVisible(false);
          spongeBubbles->resetSystem();
          spongeBubbles->setPosition(toolLayer->convertToNodeSpace(worldPoint(sponge, 0.5f, 0.5f)));
        }
      }
      // Both checks run on every touch, so where sponge and towel overlap the towel becomes
      // heldItem.
      CCSprite* towel = static_cast<CCSprite*>(toolLayer->getChildByTag(TAG_TOWEL));
      if (hits(towel, location) && !waterDone) {
        towel->stopAllActions();
        heldItem = towel;
      }
      break;
    }
    case FIRST_PROBLEM_CONE: {
      CCNode* back = getChildByTag(TAG_CONE_BACK);
      CCNode* front = getChildByTag(TAG_CONE_FRONT);
      // Only taps on either cone half count. Each tap moves the bar to taps/5, so the third tap
      // aims it at 60%.
      if (!hits(back, location) && !hits(front, location)) break;
      ++coneTaps;
      runProgressTo(progressBar, 1.0f, static_cast<float>(coneTaps) / 5.0f * 100.0f);
      // Taps one to four make both halves bounce; the fifth sends them away.
      if (coneTaps < 5) {
        playSound("thud.wav");
        for (CCNode* half : {back, front}) {
          if (!half) continue;
          half->runAction(CCSequence::create(CCEaseIn::create(CCScaleTo::create(0.2f, 1.1f), 1), CCDelayTime::create(0.1f),
                                             CCEaseIn::create(CCScaleTo::create(0.2f, 1.0f), 1), nullptr));
        }
      } else if (coneTaps == 5) {
        // The cone comes off: the halves fly off spinning to either side.
        const CCPoint exits[2] = {CCPoint(1.5f * W, -1.5f * H), CCPoint(-1.5f * W, -1.5f * H)};
        // The halves pair with the exits by index: the back flies off to the lower right and the
        // front to the lower left.
        CCNode* halves[2] = {back, front};
        for (int i = 0; i < 2; ++i) {
          if (!halves[i]) continue;
          halves[i]->runAction(CCEaseIn::create(CCMoveTo::create(1.6f, exits[i]), 1));
          halves[i]->runAction(CCEaseIn::create(CCRotateBy::create(1.0f, randomFloatInRange(0, 360)), 1));
        }
        playSound("jm_checklist_star.mp3");
        hopProgress(progressBar);
        // The one-second delay lets the halves fly before endFirstProblem runs.
        runAction(CCSequence::create(CCDelayTime::create(1.0f),
                                     CCCallFunc::create(this, callfunc_selector(WorkScene::endFirstProblem)), nullptr));
        if (front) quietStarBurstAt(front->getPosition());
      }
      break;
    }
    case FIRST_PROBLEM_FLEAS: {
      CCSprite* spray = static_cast<CCSprite*>(toolLayer->getChildByTag(TAG_WASH_SPRAY));
      if (!hits(spray, location)) break;
      // Stopping the spray's actions and zeroing its rotation takes it out of any idle motion
      // before the finger drags it.
      spray->setRotation(0);
      spray->stopAllActions();
      heldItem = spray;
      sprayMist->resetSystem();
      startLoopingEffect("sl_wash_spray2part.wav");
      CCArray* children = dogSkeleton->getChildren();
      for (unsigned int i = 0; children && i < children->count(); ++i) {
        CCNode* flea = static_cast<CCNode*>(children->objectAtIndex(i));
        // Only fleas still tagged and at full scale get a hint. Sprayed ones lose the tag and
        // shrink, so showHint is called for each remaining flea in child order.
        if (flea->getTag() != TAG_WASH_FLEAS || flea->getScale() != 1.0f) continue;
        showHint(dogSkeleton->convertToWorldSpace(flea->getPosition()));
        hideHintLater();
      }
      break;
    }
    case FIRST_PROBLEM_RASH: {
      CCNode* tray = toolLayer->getChildByTag(TAG_CREAM_TRAY);
      // The cream is picked up within 50 points of a spot 30% across the tray. The finger appears
      // under the touch and grows from nothing.
      if (tray && location.getDistance(worldPoint(tray, 0.3f, 0.5f)) < 50) {
        CCSprite* finger = toolSprite(TAG_TOOL_CREAM_FINGER);
        heldItem = finger;
        finger->setPosition(toolLayer->convertToNodeSpace(location));
        finger->setScale(0);
        finger->runAction(CCScaleTo::create(0.2f, 1.0f));
        finger->setVisible(true);
        toolLayer->reorderChild(finger, finger->getZOrder());
        playGatedEffect("Cream_Pickup.mp3");
      }
      CCSprite* tissue = static_cast<CCSprite*>(toolLayer->getChildByTag(TAG_TISSUE));
      // This is checked after the cream, so a touch hitting both leaves the tissue held.
      if (hits(tissue, location)) {
        heldItem = tissue;
        tissue->stopAllActions();
      }
      break;
    }
    case FIRST_PROBLEM_TUFTS: {
      CCSprite* scissors = static_cast<CCSprite*>(toolLayer->getChildByTag(TAG_SCISSORS));
      // Hidden scissors cannot be picked up.
      if (!hits(scissors, location) || !scissors->isVisible()) break;
      heldItem = scissors;
      scissors->stopAllActions();
      scissors->setRotation(0);
      // snip runs every 0.4 seconds for as long as the scissors are held.
      scissors->runAction(CCRepeatForever::create(CCSequence::create(
          CCCallFunc::create(this, callfunc_selector(WorkScene::snip)), CCDelayTime::create(0.4f), nullptr)));
      playGatedEffect("jm_Scissor_Pickup.mp3");
      startLoopingEffect("jm_Scissor_UseItem_Loop.mp3");
      CCArray* children = dogSkeleton->getChildren();
      for (unsigned int i = 0; children && i < children->count(); ++i) {
        CCNode* tuft = static_cast<CCNode*>(children->objectAtIndex(i));
        if (tuft->getTag() != TAG_LONG_TUFT) continue;
        showHint(dogSkeleton->convertToWorldSpace(tuft->getPosition()));
        hideHintLater();
      }
      break;
    }
    default:
      break;
  }
}

// The counter alternates the frames: the first call shows them closed, the second open and resets
// to zero, and so on.
void WorkScene::snip() {
  CCSprite* scissors = static_cast<CCSprite*>(toolLayer->getChildByTag(TAG_SCISSORS));
  if (!scissors) return;
  ++snipCount;
  if (snipCount == 1) {
    showFrame(scissors, "pc_work_scissors_closed.png");
  } else if (snipCount >= 2) {
    showFrame(scissors, "pc_work_scissors_open.png");
    snipCount = 0;
  }
}

// ---- Per move ------------------------------------------------------------------------------------

void WorkScene::spongeMoved(const CCPoint& location) {
  // The bubbles follow the sponge's centre and show from the first move.
  CCSprite* sponge = heldItem;
  if (spongeBubbles) {
    spongeBubbles->setPosition(toolLayer->convertToNodeSpace(worldPoint(sponge, 0.5f, 0.5f)));
    spongeBubbles->setVisible(true);
  }
  startLoopingEffect("pcsfx_sponge_alt.mp3");
  CCSprite* muck = static_cast<CCSprite*>(getChildByTag(TAG_MUCK));
  float speed = 0;
  if (hits(muck, location) && muck->isVisible() && !muckDone) {
    // The muck fills the bar's first half. Opacity 128 gives (1 - 128/255) / 2 * 100, about 24.9%.
    if (progressBar) progressBar->setPercentage((1.0f - static_cast<float>(muck->getOpacity()) / 255.0f) / 2.0f * 100.0f);
    // The fades run at half speed only while the sponge rubs visible, unfinished muck; anywhere
    // else speed 0 pauses them.
    speed = 0.5f;
  }
  setSpeed(scrubSpeedA, speed);
  setSpeed(scrubSpeedB, speed);
}

void WorkScene::towelMoved(const CCPoint& location) {
  startLoopingEffect("jm_rub.mp3");
  CCSprite* water = static_cast<CCSprite*>(getChildByTag(TAG_WATER));
  float speed = 0;
  if (hits(water, location) && water->isVisible() && !waterDone) {
    if (progressBar)
      progressBar->setPercentage(((1.0f - static_cast<float>(water->getOpacity()) / 255.0f) / 2.0f + 0.5f) * 100.0f);
    speed = 0.5f;
  }
  setSpeed(towelSpeed, speed);
}

void WorkScene::washSprayMoved() {
  // On short phones the nozzle must come within 30 points instead of 60.
  const float reach = isShortPhone ? 30 : 60;
  const CCPoint nozzle = worldPoint(heldItem, 0.95f, 0.95f);
  CCArray* children = dogSkeleton->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i) {
    CCNode* flea = static_cast<CCNode*>(children->objectAtIndex(i));
    if (flea->getTag() != TAG_WASH_FLEAS) continue;
    if (dogSkeleton->convertToWorldSpace(flea->getPosition()).getDistance(nozzle) >= reach) continue;
    ++washFleasHit;
    flea->runAction(CCScaleTo::create(0.4f, 0));
    // Clearing the tag means a flea still shrinking is never counted again on later moves. Four
    // hits aim the bar at 66.7%.
    flea->setTag(-1);
    // Counted against six whatever the number placed.
    runProgressTo(progressBar, 1.0f, static_cast<float>(washFleasHit) / 6.0f * 100.0f);
  }
}

void WorkScene::scissorsMoved() {
  const float H = visibleSize.height;
  // Only the tufts problem uses the scissors.
  if (firstProblemKind != FIRST_PROBLEM_TUFTS) return;
  const CCPoint blades = worldPoint(heldItem, 0.5f, 0.7f);
  CCArray* children = dogSkeleton->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i) {
    CCNode* tuft = static_cast<CCNode*>(children->objectAtIndex(i));
    if (tuft->getTag() != TAG_LONG_TUFT) continue;
    if (dogSkeleton->convertToWorldSpace(tuft->getPosition()).getDistance(blades) >= 50) continue;
    ++tuftsCut;
    // Like the fleas, a cut tuft loses its tag before it falls off the bottom of the screen and is
    // hidden. Three cuts aim the bar at 50%.
    tuft->setTag(-1);
    tuft->runAction(CCRotateBy::create(0.8f, randomFloatInRange(0, 150)));
    tuft->runAction(CCSequence::create(CCEaseOut::create(CCMoveTo::create(1.5f, CCPoint(tuft->getPositionX(), -H)), 1),
                                       CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)), nullptr));
    runProgressTo(progressBar, 0.5f, static_cast<float>(tuftsCut) / 6.0f * 100.0f);
  }
}

void WorkScene::firstProblemCreamMoved() {
  const float W = visibleSize.width, H = visibleSize.height;
  CCSprite* finger = heldItem;
  const float reach = isShortPhone ? 25 : 50;
  // The finger's tip is 30% of its height below its position.
  const CCPoint tip(finger->getPositionX(), finger->getPositionY() - 0.3f * finger->getContentSize().height);
  const CCPoint sore = worldPosition(soreSpotView);
  // Right after a dab the finger is on its way back, hidden: further moves do not count.
  if (tip.getDistance(sore) >= reach || creamDabs >= 3 || !finger->isVisible()) return;

  // One of two dab sounds is picked at random.
  char sound[32];
  std::snprintf(sound, sizeof sound, "cream_UseItem_%d.mp3", randomIntInRange(1, 2));
  playGatedEffect(sound);
  ++creamDabs;
  // Dabs fill the bar's first half. One dab gives share 1/3, so the bar aims at 16.7% and the
  // splodge at opacity 85.
  const float share = static_cast<float>(creamDabs) / 3.0f;
  runProgressTo(progressBar, 0.5f, share * 100.0f / 2.0f);
  creamSplodge->runAction(CCFadeTo::create(0.5f, static_cast<GLubyte>(share * 255.0f)));
  // On the third dab the tray leaves and the tissue comes in and wobbles.
  if (creamDabs == 3) {
    // Enough cream: the tray leaves and the tissue comes to wipe it in.
    if (CCNode* tray = toolLayer->getChildByTag(TAG_CREAM_TRAY))
      tray->runAction(CCEaseIn::create(CCMoveTo::create(0.4f, CCPoint(1.5f * W, 0.125f * H)), 1));
    if (CCNode* tissue = toolLayer->getChildByTag(TAG_TISSUE))
      tissue->runAction(
          CCSequence::create(CCEaseIn::create(CCMoveTo::create(0.4f, CCPoint(0.9f * W, 0.15f * H)), 1),
                             CCCallFuncN::create(this, callfuncN_selector(WorkScene::wobbleTissue)), nullptr));
    hopProgress(progressBar);
    // The tissue's speed wrappers start here on the splodge and the sore spot. They stay paused
    // until tissueMoved raises their speed.
    if (tissueSpeedA) creamSplodge->runAction(tissueSpeedA);
    if (tissueSpeedB) soreSpotView->runAction(tissueSpeedB);
    playSound("jm_checklist_star.mp3");
    starBurstAt(finger->getPosition());
  }
  // Every dab, the third included, hides the finger and sends it back, so each dab needs a fresh
  // pickup from the tray.
  hideHeldItem();
  returnCreamFinger();
}

void WorkScene::tissueMoved() {
  startLoopingEffect("jm_cotton_wool.mp3");
  const CCPoint sore = worldPosition(soreSpotView);
  float speed = 0;
  // The tissue counts only within 50 points of the sore spot, at 0.9 of its height, and only in
  // the rash problem.
  if (worldPoint(heldItem, 0.5f, 0.9f).getDistance(sore) < 50 && firstProblemKind == FIRST_PROBLEM_RASH) {
    speed = 0.75f;
    if (progressBar)
      progressBar->setPercentage((1.0f - static_cast<float>(soreSpotView->getOpacity()) / 255.0f / 2.0f) * 100.0f);
  }
  setSpeed(tissueSpeedA, speed);
  setSpeed(tissueSpeedB, speed);
}

// ---- Callbacks -----------------------------------------------------------------------------------

void WorkScene::returnCreamFinger() {
  CCSprite* finger = toolSprite(TAG_TOOL_CREAM_FINGER);
  CCNode* tray = toolLayer->getChildByTag(TAG_CREAM_TRAY);
  if (!finger || !tray) return;
  // The touch state stays at returning until resetTouchState runs at the end of the 0.3-second
  // shrink.
  touchState = STATE_RETURNING;
  finger->runAction(
      CCEaseExponentialInOut::create(CCMoveTo::create(0.3f, toolLayer->convertToNodeSpace(worldPoint(tray, 0.3f, 0.5f)))));
  finger->runAction(CCSequence::create(CCEaseExponentialInOut::create(CCScaleTo::create(0.3f, 0)),
                                       CCCallFunc::create(this, callfunc_selector(WorkScene::stopLoopingEffect)),
                                       CCCallFunc::create(this, callfunc_selector(WorkScene::resetTouchState)), nullptr));
}

// The tissue swings to -20 and +20 degrees, half a second each way, forever. The first swing
// starts from whatever rotation the node has.
void WorkScene::wobbleTissue(CCNode* node) {
  node->runAction(CCRepeatForever::create(
      CCSequence::create(CCEaseInOut::create(CCRotateTo::create(0.5f, -20), 2),
                         CCEaseInOut::create(CCRotateTo::create(0.5f, 20), 2), nullptr)));
}
