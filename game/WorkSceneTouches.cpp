// The treatment scene's touches: the order in which a touch is looked at, picking a tool from the
// tray and carrying it, sending it back, the pointing arrow and the instruction card of a picked
// tool, the dog's eyes that follow the finger, and the shared sound rules. What each tool does
// while carried lives with the tool (the per-move and release rules called from here).
#include <cmath>

#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/GameHelpers.h"
#include "game/GameState.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "game/WorkScene.h"

using namespace canvas;

namespace {

constexpr uint32_t kNoEffect = static_cast<uint32_t>(-1);
constexpr size_t kRecentTouchLimit = 13;

// A tray button and the tool sprite the finger carries for it.
struct ToolPair {
  int buttonTag;
  int spriteTag;
};

// In the order the buttons are tested.
const ToolPair kBasicTools[6] = {
    {WorkScene::TAG_BUTTON_TOOTHBRUSH, WorkScene::TAG_TOOL_TOOTHBRUSH},
    {WorkScene::TAG_BUTTON_OTOSCOPE, WorkScene::TAG_TOOL_OTOSCOPE},
    {WorkScene::TAG_BUTTON_TWEEZERS, WorkScene::TAG_TOOL_TWEEZERS},
    {WorkScene::TAG_BUTTON_CLIPPERS, WorkScene::TAG_TOOL_CLIPPERS},
    {WorkScene::TAG_BUTTON_STETHOSCOPE, WorkScene::TAG_TOOL_STETHOSCOPE},
    {WorkScene::TAG_BUTTON_GLOVE, WorkScene::TAG_TOOL_GLOVE},
};
const ToolPair kExpertTools[6] = {
    {WorkScene::TAG_BUTTON_MEDICINE, WorkScene::TAG_TOOL_TABLET},
    {WorkScene::TAG_BUTTON_BRUSH, WorkScene::TAG_TOOL_HAIRBRUSH},
    {WorkScene::TAG_BUTTON_XRAY, WorkScene::TAG_TOOL_XRAY_SCREEN},
    {WorkScene::TAG_BUTTON_CREAM, WorkScene::TAG_TOOL_CREAM_FINGER},
    {WorkScene::TAG_BUTTON_SYRINGE, WorkScene::TAG_TOOL_SYRINGE},
    {WorkScene::TAG_BUTTON_FLEA_SPRAY, WorkScene::TAG_TOOL_FLEA_SPRAY},
};

CCPoint touchLocation(CCSet* touches, bool* found) {
  CCTouch* touch = touches ? static_cast<CCTouch*>(touches->anyObject()) : nullptr;
  *found = touch != nullptr;
  return touch ? touch->getLocation() : CCPointZero;
}

bool hits(CCNode* node, const CCPoint& point) { return node && isPointInRect(point, node->boundingBox()); }

// A tool's card stands in the bottom-right corner with its middle at y, its right edge 2 % of its
// width in from the screen's. It is held by its bottom-right corner, so that its elastic pop-in
// grows up and leftwards and never runs past the screen's edges.
void placeInCorner(QFInstructionManager* card, float screenWidth, float y) {
  const CCExtent& size = card->getContentSize();
  card->setAnchorPoint(CCPoint(1.0f, 0.0f));
  card->setPosition(CCPoint(screenWidth - size.width * 0.02f, y - size.height / 2));
}

CCPoint smoothedPoint(const std::deque<CCPoint>& points) {
  // The newest point weighs most: weights 1 (oldest) .. n (newest).
  float sumX = 0, sumY = 0, weights = 0;
  float weight = 1;
  for (const CCPoint& p : points) {
    sumX += weight * p.x;
    sumY += weight * p.y;
    weights += weight;
    weight += 1;
  }
  return CCPoint(sumX / weights, sumY / weights);
}

}  // namespace

// ---- Begin ---------------------------------------------------------------------------------------

void WorkScene::ccTouchesBegan(CCSet* touches, CCEvent*) {
  bool found = false;
  const CCPoint location = touchLocation(touches, &found);
  if (!found) return;

  // A close-up that is still sliding in takes nothing.
  if (touchState == STATE_MAGNIFIER && !magnifierSettled) return;
  // The reward trays take every touch while the rewards are open.
  if (rewardsOpen) {
    rewardTouchBegan(location);
    return;
  }
  // Any touch sends the charts away.
  if (chartsDismissable) {
    vaccinationChart->runAction(CCEaseElasticIn::create(CCScaleTo::create(0.4f, 0), 1.0f));
    wormingChart->runAction(CCEaseElasticIn::create(CCScaleTo::create(0.4f, 0), 1.0f));
  }
  // A touch that starts on the dog may tickle it when it moves.
  if (tickleEnabled && hits(dogSkeleton, location)) tickleArmed = true;
  // A touch on the card or the x-ray hint puts it away, one on the knob takes the joystick, and one
  // on the open checklist's close button closes it.
  if (instructionCard && hits(instructionCard, location)) instructionCard->hide(nullptr);
  if (hits(xrayHint, location)) hideXrayHint();
  joystickTouched = isPointInRect(joystickBase->convertToNodeSpace(location), joystickKnob->boundingBox());
  closeChecklistIfTouched(location);
  // Nothing further while a tool flies home or the checklist is open.
  if (touchState == STATE_RETURNING) return;
  if (checklistPanel->isVisible()) return;
  // The opening problem's own tools; the tray is still out of reach.
  if (firstProblemOnShow()) firstProblemTouchBegan(location);
  // A tool already at work takes the touch by the scene's state.
  if (touchState > 0) {
    if (touchState == STATE_BUSY) {
      if (toolButton && toolButton->getTag() == TAG_BUTTON_STETHOSCOPE) finishHeartCheck();
    } else if (touchState == STATE_MAGNIFIER) {
      closeUpTouched(location);
    } else if (touchState == STATE_MEAT_READY) {
      meatLift(location);
    }
    return;
  }
  // Idle: a plaster or cast to pick up, a tray tab to switch.
  pickUpPlasterOrCast(location);
  if (trayReady && (hits(getChildByTag(TAG_BASIC_TAB), location) || hits(getChildByTag(TAG_EXPERT_TAB), location) ||
                    hits(traySwitchButton, location)))
    switchTray();
  // At most one tool per touch, and none while one is out.
  const ToolPair* set = nullptr;
  CCLayer* layer = nullptr;
  if (basicTray->isVisible() && !toolButton) {
    set = kBasicTools;
    layer = basicTray;
  } else if (expertTray->isVisible() && !toolButton) {
    set = kExpertTools;
    layer = expertTray;
  }
  if (!set) return;
  const CCPoint inTray = toolTray->convertToNodeSpace(location);
  for (int i = 0; i < 6; ++i) {
    CCSprite* button = static_cast<CCSprite*>(layer->getChildByTag(set[i].buttonTag));
    if (!button || !isPointInRect(inTray, button->boundingBox())) continue;
    toolButton = button;
    if (set[i].buttonTag == TAG_BUTTON_OTOSCOPE) {
      CCSprite* otoscope = toolSprite(TAG_TOOL_OTOSCOPE);
      if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("pc_work_octoscope.png"))
        otoscope->setDisplayFrame(frame);
    }
    if (set[i].buttonTag == TAG_BUTTON_GLOVE) showToolCard("pc_instruction_tool_work_hand.png", basicTasksDone[5]);
    pickUpTool();
    // The x-ray's screen comes in by itself; nothing is put in the finger.
    if (set[i].buttonTag != TAG_BUTTON_XRAY) showToolSprite(toolSprite(set[i].spriteTag));
    pickUpToolRules(set[i].buttonTag);
    break;
  }
}

void WorkScene::pickUpTool() {
  if (!toolButton) return;
  playSound(toolButton->getTag() == TAG_BUTTON_MEDICINE ? "pcsfx_pill_pickup.mp3" : "nusk_click_2.mp3");
  touchState = STATE_TOOL_PICKED;
  if (CCSpriteFrame* blank = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("pc_work_btn_menu_blank.png"))
    toolButton->setDisplayFrame(blank);
}

void WorkScene::showToolSprite(CCSprite* sprite) {
  if (!sprite) return;
  heldItem = sprite;
  if (toolButton) sprite->setPosition(toolLayer->convertToNodeSpace(buttonWorldPosition(toolButton)));
  sprite->setScale(1.0f);
  sprite->setVisible(true);
}

void WorkScene::pickUpToolRules(int buttonTag) {
  const float W = visibleSize.width, H = visibleSize.height;
  auto hintThere = [this](const CCPoint& p) {
    showHint(p);
    hideHintLater();
  };
  // Points the arrow at every problem of the tag on the dog, each pointing with its own hide.
  auto pointAtEach = [this](int tag, bool opaqueOnly) {
    CCArray* children = problemLayer->getChildren();
    if (!children) return;
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCSprite* problem = static_cast<CCSprite*>(children->objectAtIndex(i));
      if (problem->getTag() != tag) continue;
      if (opaqueOnly && problem->getOpacity() != 255) continue;
      showHint(problemLayer->convertToWorldSpace(problem->getPosition()));
      hideHintLater();
    }
  };

  switch (buttonTag) {
    case TAG_BUTTON_TOOTHBRUSH:
      if (!basicTasksDone[1]) {
        showToolCard("pc_instruction_tool_work_teeth.png", false);
        hintThere(CCPoint(0.55f * W, 0.6f * H));
        closeUpDoneOnce = false;
      }
      break;
    case TAG_BUTTON_OTOSCOPE:
      if (!basicTasksDone[3]) {
        hintThere(CCPoint(0.8f * W, 0.8f * H));
        showToolCard("pc_instruction_tool_work_otoscope.png", false);
      }
      break;
    case TAG_BUTTON_TWEEZERS: {
      tweezersCarrying = false;
      CCArray* children = problemLayer->getChildren();
      bool pointed = false;
      for (unsigned int i = 0; children && i < children->count(); ++i) {
        CCNode* problem = static_cast<CCNode*>(children->objectAtIndex(i));
        if (problem->getTag() != TAG_SPLINTER && problem->getTag() != TAG_GLASS) continue;
        showHint(problemLayer->convertToWorldSpace(problem->getPosition()));
        pointed = true;
      }
      if (pointed) hideHintLater();
      if (!somethingDropped) showToolCard("pc_instruction_tool_work_tweezers.png", basicTasksDone[4]);
      break;
    }
    case TAG_BUTTON_CLIPPERS:
      hintThere(CCPoint(0.55f * W, 0.5f * H));
      closeUpDoneOnce = false;
      showToolCard("pc_instruction_tool_work_clippers.png", basicTasksDone[0]);
      break;
    case TAG_BUTTON_STETHOSCOPE:
      listening = false;
      danceHint(CCPoint(0.55f * W, 0.5f * H));
      showToolCard("pc_instruction_tool_work_heart.png", basicTasksDone[2]);
      break;
    case TAG_BUTTON_GLOVE:
      spotFound = false;
      playDogAnimation("sleepy");
      pointAtEach(TAG_SORE_SPOT, false);
      break;
    case TAG_BUTTON_MEDICINE:
      if (expertTasksDone[5]) break;
      // Unlike the other tools' cards, this one replaces a card that is up or shrinking away.
      if (instructionCard) {
        setCardFrame("pc_instruction_tool_work_deworming.png");
        placeInCorner(instructionCard, W, instructionCard->getContentSize().height * 0.68f);
        instructionCard->show(nullptr);
      }
      meatFinger->setScale(1.0f);
      meatFinger->setPosition(CCPoint(1.5f * W, 1.35f * W));
      if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("pc_work_meat_tray.png"))
        meatTray->setDisplayFrame(frame);
      meatTray->runAction(CCEaseOut::create(CCMoveTo::create(0.5f, CCPoint(meatTray->getPositionX(), 0.1f * H)), 2));
      hintThere(CCPoint(0.55f * W, 0.2f * H));
      break;
    case TAG_BUTTON_BRUSH:
      if (expertTasksDone[1]) break;
      showToolCard("pc_instruction_tool_work_brush.png", false);
      if (progressBar) {
        progressBar->setPercentage(0);
        progressBar->show(nullptr);
      }
      break;
    case TAG_BUTTON_XRAY:
      xrayPickedUp();
      break;
    case TAG_BUTTON_CREAM:
      playGatedEffect("Cream_Pickup.mp3");
      pointAtEach(TAG_RASH, true);
      showToolCard("pc_instruction_tool_work_cream.png", expertTasksDone[0]);
      break;
    case TAG_BUTTON_SYRINGE: {
      if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("pc_work_syringe_tube.png"))
        toolSprite(TAG_TOOL_SYRINGE)->setDisplayFrame(frame);
      hintThere(CCPoint(0.7f * W, 0.55f * H));
      showToolCard("pc_instruction_tool_work_vaccination.png", expertTasksDone[2]);
      break;
    }
    case TAG_BUTTON_FLEA_SPRAY:
      fleaSpotFound = false;
      pointAtEach(TAG_FLEA_SPOT, false);
      showToolCard("pc_instruction_tool_work_flea_check.png", expertTasksDone[3]);
      break;
    default:
      break;
  }
}

void WorkScene::showToolCard(const char* frameName, bool taskDone) {
  if (taskDone || !instructionCard || instructionCard->isVisible()) return;
  setCardFrame(frameName);
  placeInCorner(instructionCard, visibleSize.width, instructionCard->getContentSize().height);
  instructionCard->show(nullptr);
}

// ---- Move ----------------------------------------------------------------------------------------

void WorkScene::ccTouchesMoved(CCSet* touches, CCEvent*) {
  bool found = false;
  const CCPoint location = touchLocation(touches, &found);
  if (!found) return;

  // The eyes follow a weighted mean of the recent points, so they lag behind fast moves.
  lastTouchLocation = location;
  recentTouches.push_back(location);
  if (recentTouches.size() > kRecentTouchLimit) recentTouches.pop_front();
  followWithEyes(smoothedPoint(recentTouches));
  // The reward trays take the move while the rewards are open.
  if (rewardsOpen) {
    rewardTouchMoved(location);
    return;
  }
  // Nothing moves while a tool is busy or flying home.
  if (touchState == STATE_BUSY || touchState == STATE_RETURNING) return;
  // An empty hand tickles the dog; the x-ray steers by its joystick.
  if (!toolButton && !heldItem && tickleArmed && hits(dogSkeleton, location)) playDogAnimation("Tickles");
  if (toolButton && toolButton->getTag() == TAG_BUTTON_XRAY) xrayMoved(location);
  // The carried item follows the finger (the stethoscope only up and down on the right half) and works.
  if (heldItem) {
    if (heldItem->getTag() == TAG_TOOL_STETHOSCOPE && location.x >= 0.45f * visibleSize.width)
      heldItem->setPositionY(location.y);
    else
      heldItem->setPosition(location);
    heldItemMoved(location);
  }
  if (carryingToBin) carriedItemMoved();
}

void WorkScene::heldItemMoved(const CCPoint& location) {
  switch (heldItem->getTag()) {
    case TAG_SPONGE:
      spongeMoved(location);
      break;
    case TAG_TOWEL:
      towelMoved(location);
      break;
    case TAG_TOOL_TABLET:
      tabletMoved();
      break;
    case TAG_TOOL_CLIPPERS:
      clippersMoved();
      break;
    case TAG_TOOL_SWAB:
      swabMoved();
      break;
    case TAG_TOOL_HAIRBRUSH:
      hairbrushMoved();
      break;
    case TAG_TOOL_CREAM_FINGER:
      if (firstProblemKind == FIRST_PROBLEM_RASH)
        firstProblemCreamMoved();
      else
        creamMoved();
      break;
    case TAG_TOOL_TOOTHBRUSH:
      toothbrushMoved();
      break;
    case TAG_TOOL_SYRINGE:
      syringeMoved();
      break;
    case TAG_SCISSORS:
      scissorsMoved();
      break;
    case TAG_TOOL_MEAT_FINGER:
      meatFingerMoved();
      break;
    case TAG_TOOL_SHAVER:
      shaverMoved();
      break;
    case TAG_TOOL_STETHOSCOPE:
      stethoscopeMoved();
      break;
    case TAG_TOOL_TWEEZERS:
      tweezersMoved();
      break;
    case TAG_WASH_SPRAY:
      washSprayMoved();
      break;
    case TAG_TOOL_OTOSCOPE:
      otoscopeMoved();
      break;
    case TAG_TOOL_GLOVE:
      gloveMoved();
      break;
    case TAG_TISSUE:
      tissueMoved();
      break;
    case TAG_TOOL_FLEA_SPRAY:
      fleaSprayMoved();
      break;
    default:
      break;
  }
}

// ---- End -----------------------------------------------------------------------------------------

void WorkScene::ccTouchesEnded(CCSet* touches, CCEvent*) {
  bool found = false;
  const CCPoint location = touchLocation(touches, &found);
  if (!found) return;

  if (rewardsOpen) {
    rewardTouchEnded(location);
    return;
  }
  // Letting go of a tool hides its card, except in a close-up, with the x-ray or while listening.
  if (toolButton && touchState != STATE_MAGNIFIER && toolButton->getTag() != TAG_BUTTON_XRAY && !listening &&
      instructionCard)
    instructionCard->hide(nullptr);
  // Tools that loop while they rub stop their sound; the item stays where it is.
  if (heldItem) {
    switch (heldItem->getTag()) {
      case TAG_TOOL_SHAVER:
      case TAG_TOOL_SWAB:
      case TAG_SPONGE:
      case TAG_TOWEL:
      case TAG_TISSUE:
      case TAG_SCISSORS:
      case TAG_TOOL_TOOTHBRUSH:
      case TAG_WASH_SPRAY:
        if (loopingEffectId != kNoEffect) Chime::SimpleAudioEngine::sharedEngine()->stopEffect(loopingEffectId);
        loopingEffectId = kNoEffect;
        if (heldItem->getTag() == TAG_SCISSORS) heldItem->stopAllActions();
        break;
      default:
        break;
    }
  }
  // The cream finger of the opening rash goes home on every release.
  if (firstProblemKind == FIRST_PROBLEM_RASH && heldItem && heldItem->getTag() == TAG_TOOL_CREAM_FINGER)
    returnCreamFinger();
  // The spray and the foam stop with the finger.
  const bool fleasOnShow = firstProblemKind == FIRST_PROBLEM_FLEAS;
  if (touchState == STATE_MAGNIFIER || fleasOnShow) {
    sprayMist->stopSystem();
    if (toothFoam) toothFoam->stopSystem();
    if (fleasOnShow) stopLoopingEffect();
  }
  // A busy tool, one working in a close-up, the tweezers carrying a piece: they stay put. Only
  // a carried plaster or cast is finished.
  const bool busyState = touchState == STATE_BUSY || touchState == STATE_MAGNIFIER ||
                         touchState == STATE_RETURNING || touchState == STATE_MEAT_READY;
  if (heldItem && (busyState || carryingToBin || tweezersCarrying)) {
    if (carryingToBin) releaseCarriedItem();
    return;
  }
  // What is left goes home to its button, after the tool's own release.
  if (toolButton) {
    switch (toolButton->getTag()) {
      case TAG_BUTTON_STETHOSCOPE:
        stethoscopeReleased();
        break;
      case TAG_BUTTON_XRAY:
        xrayReleased();
        break;
      case TAG_BUTTON_MEDICINE:
        medicineRelease();
        break;
      case TAG_BUTTON_TOOTHBRUSH:
        if (loopingEffectId != kNoEffect) Chime::SimpleAudioEngine::sharedEngine()->stopEffect(loopingEffectId);
        loopingEffectId = kNoEffect;
        break;
      case TAG_BUTTON_BRUSH:
        if (progressBar) progressBar->hide(nullptr);
        break;
      default:
        break;
    }
    if (heldItem) returnHeldItem();
  }
  if (spongeBubbles) spongeBubbles->stopSystem();
}

// ---- Return and shared rules ----------------------------------------------------------------------

void WorkScene::returnHeldItem() {
  if (!heldItem) return;
  touchState = STATE_RETURNING;
  if (toolButton) {
    const CCPoint home = heldItem->getParent()->convertToNodeSpace(buttonWorldPosition(toolButton));
    heldItem->runAction(CCEaseExponentialInOut::create(CCMoveTo::create(0.3f, home)));
  }
  heldItem->runAction(CCSequence::create(
      CCCallFunc::create(this, callfunc_selector(WorkScene::restoreButtonImage)),
      CCEaseExponentialInOut::create(CCScaleTo::create(0.3f, 0)),
      CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)),
      CCCallFunc::create(this, callfunc_selector(WorkScene::stopLoopingEffect)),
      CCCallFunc::create(this, callfunc_selector(WorkScene::clearToolButton)),
      CCCallFunc::create(this, callfunc_selector(WorkScene::resetTouchState)), nullptr));
}

void WorkScene::restoreButtonImage() {
  if (!toolButton) return;
  const char* image = buttonImage(toolButton->getTag());
  if (!image) return;
  if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(image))
    toolButton->setDisplayFrame(frame);
}

void WorkScene::clearToolButton() { toolButton = nullptr; }

void WorkScene::resetTouchState() { touchState = STATE_IDLE; }

void WorkScene::stopLoopingEffect() {
  if (loopingEffectId != kNoEffect) Chime::SimpleAudioEngine::sharedEngine()->stopEffect(loopingEffectId);
  loopingEffectId = kNoEffect;
  heldItem = nullptr;
}

void WorkScene::playGatedEffect(const char* file) {
  if (!soundGate) return;
  soundGate = false;
  playSound(file);
}

void WorkScene::startLoopingEffect(const char* file) {
  if (loopingEffectId != kNoEffect) return;
  loopingEffectId = Chime::SimpleAudioEngine::sharedEngine()->playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

// ---- The pointing arrow --------------------------------------------------------------------------

void WorkScene::showHint(const CCPoint& point) {
  hintArrow->stopAllActions();
  hintArrow->setPosition(point);
  hintArrow->setOpacity(255);
  hintArrow->setVisible(true);
  const CCExtent& size = hintArrow->getContentSize();
  CCFiniteTimeAction* nudge = CCSequence::create(
      CCEaseSineInOut::create(CCMoveBy::create(0.25f, CCPoint(-size.height / 2, -size.width / 2))),
      CCEaseSineInOut::create(CCMoveBy::create(0.25f, CCPoint(size.height / 2, size.width / 2))), nullptr);
  hintArrow->runAction(CCRepeatForever::create(CCSequence::create(
      CCEaseElasticOut::create(CCScaleTo::create(0.35f, 1.5f), 0.35f), CCRepeat::create(nudge, 3), nullptr)));
}

void WorkScene::hideHint() {
  hintArrow->stopAllActions();
  hintArrow->runAction(CCSequence::create(CCEaseElasticIn::create(CCScaleTo::create(0.35f, 0), 0.35f),
                                          CCCallFuncN::create(this, callfuncN_selector(WorkScene::hintHidden)), nullptr));
}

void WorkScene::hintHidden(CCNode*) {
  hintArrow->setFlipX(true);
  hintArrow->setFlipY(false);
  hintArrow->setVisible(false);
}

void WorkScene::hideHintLater() {
  hintArrow->runAction(CCSequence::create(CCDelayTime::create(hintDuration),
                                          CCCallFunc::create(this, callfunc_selector(WorkScene::hideHint)), nullptr));
}

void WorkScene::danceHint(const CCPoint& point) {
  showHint(point);
  const CCExtent& size = hintArrow->getContentSize();
  const CCPoint aside(point.x - size.width / 2, point.y - size.height / 2);
  auto move = [](const CCPoint& to) { return CCEaseIn::create(CCMoveTo::create(0.5f, to), 2); };
  hintArrow->runAction(CCSequence::create(CCDelayTime::create(hintDuration), move(aside), move(point), move(aside),
                                          move(point), CCDelayTime::create(0.5f),
                                          CCCallFunc::create(this, callfunc_selector(WorkScene::hideHint)), nullptr));
}

// ---- The eyes ------------------------------------------------------------------------------------

void WorkScene::followWithEyes(const CCPoint& point) {
  if (!leftPupilBone || !rightPupilBone) return;
  const CCPoint reference(dogSkeleton->getPositionX(), 0.7f * visibleSize.height);
  const CCPoint d = point - reference;
  float offsetX = 0, offsetY = 0;  // in the bones' own axes: x follows the vertical offset
  if (!isTabletLayout) {
    // A touch exactly at the reference has no direction: the eyes look straight ahead.
    const float length = d.getLength();
    CCPoint n = length > 0 ? d / length : CCPointZero;
    n.y = std::max(n.y, -0.35f);
    n.x = std::min(std::max(n.x, -0.4f), 0.4f);
    offsetX = 10 * n.y;
    offsetY = 1 - 10 * n.x;
  } else {
    float left = 140, right = 125;
    switch (selectedDogIndex) {
      case 5:
      case 8:
        left = 10;
        break;
      case 6:
        left = 10;
        right = 75;
        break;
      case 7:
        left = 5;
        break;
      default:
        break;
    }
    const float dy = std::min(std::max(d.y, -left), 140.0f);
    const float dx = std::min(std::max(d.x, -right), right);
    offsetX = dy / 20;
    offsetY = -dx / 20;
  }
  leftPupilBone->x = leftPupilRest.x + offsetX;
  leftPupilBone->y = leftPupilRest.y + offsetY;
  rightPupilBone->x = rightPupilRest.x + offsetX;
  rightPupilBone->y = rightPupilRest.y + offsetY;
}

// ---- Lookups -------------------------------------------------------------------------------------

CCSprite* WorkScene::toolSprite(int tag) { return static_cast<CCSprite*>(toolLayer->getChildByTag(tag)); }

CCSprite* WorkScene::trayButton(int tag) {
  CCNode* button = basicTray->getChildByTag(tag);
  if (!button) button = expertTray->getChildByTag(tag);
  return static_cast<CCSprite*>(button);
}

CCPoint WorkScene::buttonWorldPosition(CCNode* button) {
  // The button layers sit at the tray's origin: the tray's world position of the button.
  return toolTray->convertToWorldSpace(button->getPosition());
}

bool WorkScene::isToolInUse(int buttonTag) const { return toolButton && toolButton->getTag() == buttonTag; }
