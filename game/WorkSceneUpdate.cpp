// The treatment scene's heartbeat and goal: the frame update (gates, idle animations, tasks the
// update notices, the x-ray window, the opening fleas and tufts), completeTask with its star
// flight, the closing of a close-up, the x-ray reveal drawing, the button menus and their handler,
// the reward buttons and the way out to the next patient.
#include <GLES2/gl2.h>

#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/GameHelpers.h"
#include "game/GameState.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "game/WorkScene.h"
#include "promo/QFParentalGate.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

// True when some child of the node carries the tag.
bool hasChildTagged(CCNode* node, int tag) { return node && node->getChildByTag(tag) != nullptr; }

}  // namespace

// ---- The frame -----------------------------------------------------------------------------------

void WorkScene::update(float dt) {
  const float W = visibleSize.width, H = visibleSize.height;

  // The sound gates re-arm on their own clocks, whether or not a sound played.
  dogVoiceTimer += dt;
  soundGateTimer += dt;
  idleTimer += dt;
  if (dogVoiceTimer > dogVoiceInterval) {
    dogVoiceTimer = 0;
    dogVoiceReady = true;
  }
  if (soundGateTimer > soundGateInterval) {
    soundGateTimer = 0;
    soundGate = true;
  }

  // Idle blinking and barking once the opening problem is over.
  if (idleTimer > idleInterval && firstProblemKind == -1) {
    idleTimer = 0;
    if (randomWord() % 2 == 0 && animationReady) {
      const uint32_t k = randomWord() % 4;
      if (k <= 1)
        playDogAnimation("Blinking");
      else if (k == 3)
        playDogAnimation("Barking");
    }
  }

  // The places of done tasks show their stars.
  for (int i = 0; i < 6; ++i) {
    CCNode* place = static_cast<CCNode*>(trayPlaces->objectAtIndex(static_cast<unsigned>(i)));
    if ((basicTray->isVisible() && basicTasksDone[i]) || (expertTray->isVisible() && expertTasksDone[i]))
      place->setVisible(true);
  }

  // Splinters and glass: done once none is left on the dog.
  if (!basicTasksDone[4] && !hasChildTagged(problemLayer, TAG_SPLINTER) && !hasChildTagged(problemLayer, TAG_GLASS))
    completeTask(basicTasksDone, 4);

  // Rash: spots faded to nothing count as treated.
  if (!expertTasksDone[0]) {
    bool rashLeft = false;
    CCArray* children = problemLayer->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
      CCSprite* child = static_cast<CCSprite*>(children->objectAtIndex(i));
      if (child->getTag() == TAG_RASH && child->getOpacity() != 0) rashLeft = true;
    }
    if (!rashLeft) {
      completeTask(expertTasksDone, 0);
      playDogAnimation("Tongue out");
    }
  }

  // The flea close-up closes once every flea is swatted.
  if (touchState == STATE_MAGNIFIER && isToolInUse(TAG_BUTTON_FLEA_SPRAY)) {
    bool fleaLeft = false;
    for (unsigned int i = 0; i < flies->count(); ++i)
      if (static_cast<CCSprite*>(flies->objectAtIndex(i))->getOpacity() == 255) fleaLeft = true;
    if (!fleaLeft) {
      heldItem = toolSprite(TAG_TOOL_FLEA_SPRAY);
      closeCloseUp();
      if (buzzEffectId != static_cast<uint32_t>(-1)) Chime::SimpleAudioEngine::sharedEngine()->stopEffect(buzzEffectId);
      if (currentFleaSpot) currentFleaSpot->setTag(-1);
    }
  }

  // Flea spots: done once none is left and the close-up has shut.
  if (!expertTasksDone[3] && !hasChildTagged(problemLayer, TAG_FLEA_SPOT) && touchState != STATE_MAGNIFIER)
    completeTask(expertTasksDone, 3);

  // The x-ray window follows the screen, which the joystick steers within the visible area.
  if (isToolInUse(TAG_BUTTON_XRAY)) {
    if (xrayReveal) xrayReveal->setVisible(true);
    drawXrayReveal();
    if (CCNode* screen = toolSprite(TAG_TOOL_XRAY_SCREEN)) {
      const CCPoint moved = screen->getPosition() + xrayScrollVelocity;
      const CCExtent& size = screen->getContentSize();
      if (moved.x > size.width / 2 && moved.x < W - size.width / 2 && moved.y > size.height / 2 &&
          moved.y < H - size.height / 2)
        screen->setPosition(moved);
    }
  }

  // Opening fleas: the mist follows the spray; the problem ends when no flea is left.
  if (firstProblemKind == FIRST_PROBLEM_FLEAS) {
    if (CCNode* spray = toolLayer->getChildByTag(TAG_WASH_SPRAY)) sprayMist->setPosition(worldPoint(spray, 0.95f, 0.95f));
    if (!hasChildTagged(dogSkeleton, TAG_WASH_FLEAS)) {
      CCArray* children = dogSkeleton->getChildren();
      for (unsigned int i = 0; children && i < children->count(); ++i)
        if (auto* emitter = dynamic_cast<CCParticleSystem*>(static_cast<CCObject*>(children->objectAtIndex(i))))
          emitter->stopSystem();
      finishWashFleas();
    }
  }

  // Opening tufts: half a second after the last long tuft is cut, the problem ends.
  if (firstProblemKind == FIRST_PROBLEM_TUFTS && !hasChildTagged(dogSkeleton, TAG_LONG_TUFT)) {
    firstProblemKind = -1;
    runAction(CCSequence::create(CCDelayTime::create(0.5f),
                                 CCCallFunc::create(this, callfunc_selector(WorkScene::finishLongTufts)), nullptr));
  }

  // The food tray's page dots.
  if (foodPages && foodPageDots[0] && foodPageDots[1]) {
    const bool firstPage = foodPages->getContentOffset().x == 0;
    foodPageDots[0]->setOpacity(firstPage ? 255 : 75);
    foodPageDots[1]->setOpacity(firstPage ? 75 : 255);
  }
}

// ---- Tasks ---------------------------------------------------------------------------------------

void WorkScene::completeTask(bool* flags, int index) {
  if (index < 0 || index > 5) return;
  if (!flags[index]) {
    playSound("jm_checklist_star.mp3");
    flags[index] = true;
    const float H = visibleSize.height;
    flyingStar->stopAllActions();
    flyingStar->setPosition(CCPoint(dogSkeleton->getPositionX(), 0.5f * H));
    flyingStar->setScale(0);
    flyingStar->setRotation(0);
    flyingStar->setVisible(true);
    starBurst->resetSystem();
    CCNode* place = static_cast<CCNode*>(trayPlaces->objectAtIndex(static_cast<unsigned>(index)));
    CCNode* placeStar = place->getChildByTag(TAG_TRAY_PLACE_STAR);
    const CCPoint target = convertToNodeSpace(place->convertToWorldSpace(placeStar->getPosition()));
    flyingStar->runAction(CCSequence::create(
        CCEaseIn::create(CCScaleTo::create(0.1f, 3.0f), 2), CCEaseIn::create(CCScaleTo::create(0.1f, 2.8f), 2),
        CCEaseIn::create(CCScaleTo::create(0.1f, 3.0f), 2), CCDelayTime::create(0.1f),
        CCEaseExponentialInOut::create(CCMoveTo::create(0.3f, target)), nullptr));
    flyingStar->runAction(CCSequence::create(CCDelayTime::create(0.3f),
                                             CCEaseExponentialInOut::create(CCScaleTo::create(0.3f, 1.0f)), nullptr));
    flyingStar->runAction(CCSequence::create(CCDelayTime::create(0.3f),
                                             CCEaseExponentialInOut::create(CCRotateBy::create(0.3f, 1375)),
                                             CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)), nullptr));
    runAction(CCSequence::create(CCDelayTime::create(1.0f),
                                 CCCallFunc::create(this, callfunc_selector(WorkScene::celebrateChecklistButton)),
                                 nullptr));
  }
  for (int i = 0; i < 6; ++i)
    if (!basicTasksDone[i] || !expertTasksDone[i]) return;
  runAction(CCSequence::create(CCDelayTime::create(1.5f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::showChecklistForNextPatient)),
                               nullptr));
  giftButton->setVisible(true);
  visitComplete = true;
}

void WorkScene::closeCloseUp() {
  const float W = visibleSize.width, H = visibleSize.height;
  touchState = STATE_BUSY;
  if (isToolInUse(TAG_BUTTON_FLEA_SPRAY)) {
    heldItem = toolSprite(TAG_TOOL_FLEA_SPRAY);
    // The fleas' buzz goes with their close-up, also when it is closed before every flea is hit.
    if (buzzEffectId != static_cast<uint32_t>(-1)) Chime::SimpleAudioEngine::sharedEngine()->stopEffect(buzzEffectId);
    buzzEffectId = static_cast<uint32_t>(-1);
  } else if (isToolInUse(TAG_BUTTON_GLOVE)) {
    heldItem = toolSprite(TAG_TOOL_GLOVE);
    shaver->stopAllActions();
    shaver->runAction(CCEaseElasticIn::create(CCMoveTo::create(0.9f, CCPoint(1.5f * W, 0.1f * H)), 2.0f));
    swab->stopAllActions();
    swab->runAction(CCEaseElasticIn::create(CCMoveTo::create(0.9f, CCPoint(1.5f * W, 0.3f * H)), 2.0f));
  } else if (isToolInUse(TAG_BUTTON_TOOTHBRUSH)) {
    if (progressBar) teethProgress = progressBar->getPercentage();
  }
  magnifier->runAction(CCSequence::create(
      CCEaseElasticIn::create(CCMoveTo::create(0.5f, CCPoint(1.5f * W, magnifier->getPositionY())), 1.2f),
      CCCallFunc::create(this, callfunc_selector(WorkScene::returnHeldItem)), nullptr));
  playDogAnimation("Barking_twice");
  if (progressBar) progressBar->hide(nullptr);
  if (instructionCard) instructionCard->hide(nullptr);
  // An arrow still pointing into the close-up goes with it (one on a flea would ride off with it).
  if (hintArrow->isVisible()) hideHint();
}

void WorkScene::closeCloseUpPressed(CCObject*) { closeCloseUp(); }

// ---- The x-ray window ----------------------------------------------------------------------------

void WorkScene::drawXrayReveal() {
  if (!xrayReveal) return;
  // The brush stands where the screen is, and the reveal is drawn over the scene by its alpha.
  if (CCNode* screen = toolSprite(TAG_TOOL_XRAY_SCREEN)) xrayBrush->setPosition(screen->getPosition());
  if (CCSprite* sprite = xrayReveal->getSprite()) sprite->setBlendFunc(ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
  // The whole picture.
  xrayReveal->begin();
  xrayBackground->visit();
  if (xrayHasImage && xrayImage) xrayImage->visit();
  // Its alpha cleared to nothing...
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  const ccBlendFunc backgroundBlend = xrayBackground->getBlendFunc();
  xrayBackground->setBlendFunc(ccBlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
  xrayBackground->visit();
  xrayBackground->setBlendFunc(backgroundBlend);
  // ...and opaque again only under the brush.
  xrayBrush->visit();
  // Colour writes come back on for whatever draws next.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  xrayReveal->end();
}

// ---- Buttons -------------------------------------------------------------------------------------

void WorkScene::buildButtonMenus() {
  const float W = visibleSize.width, H = visibleSize.height;
  nextButton = menuItem("pc_btn_next.png", menu_selector(WorkScene::menuCallback));
  nextButton->setTag(TAG_NEXT_BUTTON);
  nextButton->setPosition(CCPoint(1.2f * W, 0.15f * H));
  giftButton = menuItem("pc_btn_gift.png", menu_selector(WorkScene::openRewards));
  giftButton->setPosition(CCPoint(0.9f * W, 0.15f * H + giftButton->getContentSize().height * 1.3f));
  giftButton->setVisible(false);
  checklistButton = menuItem("pc_btn_checklist.png", menu_selector(WorkScene::menuCallback));
  checklistButton->setTag(TAG_CHECKLIST_BUTTON);
  checklistButton->setPosition(CCPoint(1.3f * W, 0.35f * H));
  CCMenu* buttons = CCMenu::create(checklistButton, nextButton, giftButton, nullptr);
  buttons->setPosition(CCPointZero);
  addChild(buttons, 9, TAG_BUTTON_MENU);

  xrayCloseArm = menuItem("pc_xray_close_arm_btn.png", menu_selector(WorkScene::menuCallback));
  xrayCloseArm->setTag(TAG_XRAY_CLOSE);
  CCNode* xrayButton = expertTray->getChildByTag(TAG_BUTTON_XRAY);
  const float armY = xrayButton ? xrayButton->getPositionY() : 0;
  xrayCloseArm->setPosition(convertToNodeSpace(expertTray->convertToWorldSpace(CCPoint(-0.2f * W, armY))));
  xrayCloseCircle = menuItem("pc_xray_close_circle_btn.png", menu_selector(WorkScene::menuCallback));
  xrayCloseCircle->setTag(TAG_XRAY_CLOSE);
  xrayCloseCircle->setPosition(CCPoint(0.65f * W, -0.15f * H));
  CCMenu* xrayClose = CCMenu::create(xrayCloseArm, xrayCloseCircle, nullptr);
  xrayClose->setPosition(CCPointZero);
  xrayClose->setEnabled(false);  // only while the x-ray is out
  addChild(xrayClose, 20, TAG_XRAY_CLOSE_MENU);
}

void WorkScene::buildRewardButtons() {
  const float W = visibleSize.width, H = visibleSize.height;
  rewardHomePosition = CCPoint(0.5f * W, 0.5f * H);
  rewardHiddenPosition = CCPoint(0.5f * W, -0.5f * H);

  cameraButton = menuItem("eye_intro_btn_cam.png", menu_selector(WorkScene::takePhoto));
  cameraButton->setPosition(CCPoint(0.1f * W, 0.065f * H));
  cameraButton->setScale(0.6f);
  cameraButton->setVisible(false);
  presentButton = menuItem("9. Present/ear_btn_present.png", menu_selector(WorkScene::togglePresentTray));
  presentButton->setPosition(CCPoint((isTabletLayout ? 0.45f : 0.4f) * W, 0.115f * H));
  presentButton->setScale(0.9f);
  pulseNodeFromCurrentScale(presentButton, 0.7f);
  foodButton = menuItem("9. Present/pc_btn_food.png", menu_selector(WorkScene::toggleFoodTray));
  foodButton->setPosition(CCPoint((isTabletLayout ? 0.7f : 0.65f) * W, 0.115f * H));
  foodButton->setScale(0.9f);
  pulseNodeFromCurrentScale(foodButton, 0.7f);
  rewardMenu = CCMenu::create(presentButton, foodButton, cameraButton, nullptr);
  rewardMenu->setPosition(CCPoint(0, -0.5f * H));
  addChild(rewardMenu, 100);

  trashCan = fileSprite("9. Present/trashcan.png");
  trashCan->setPosition(isTabletLayout ? CCPoint(0.25f * W, 0.96f * H) : CCPoint(0.3f * W, 0.98f * H));
  trashCan->setAnchorPoint(CCPoint(1, 1));
  trashCan->setScale(0);
  addChild(trashCan);

  buildPresentTray();
  buildFoodTray();
  photoAllowed = true;  // no photo is on screen yet
}

void WorkScene::openRewards(CCObject*) {
  visitComplete = true;
  giftButton->stopAllActions();
  giftButton->runAction(CCScaleTo::create(0.4f, 0));
  rewardsOpen = true;
  clearTreatmentStage();
  // The camera comes with the rewards: hidden, a menu item takes no touch, and the photo could
  // never be taken.
  cameraButton->setVisible(true);
  rewardMenu->runAction(CCEaseElasticIn::create(CCMoveTo::create(0.6f, CCPointZero), 0.6f));
}

void WorkScene::menuCallback(CCObject* sender) {
  CCNode* button = dynamic_cast<CCNode*>(sender);
  if (!button) return;
  const float W = visibleSize.width, H = visibleSize.height;
  switch (button->getTag()) {
    case TAG_NEXT_BUTTON:
      if (touchState == STATE_MAGNIFIER) return;
      if (!visitComplete) {
        nextButton->stopAllActions();
        showChecklistForNextPatient();
      } else {
        leaveForNextPatient();
      }
      break;
    case TAG_CHECKLIST_BUTTON:
      if (touchState == STATE_MAGNIFIER) return;
      toggleChecklist();
      break;
    case TAG_NEXT_PUPPY_BUTTON:
      if (!visitComplete) {
        visitComplete = true;
        toggleChecklist();
        openRewards();
      } else {
        leaveForNextPatient();
      }
      break;
    case TAG_XRAY_CLOSE: {
      playSound("nusk_click_2.mp3");
      if (instructionCard) instructionCard->hide(nullptr);
      // Picking the x-ray disabled the next and gift buttons; closing it must give them back.
      if (nextButton->isVisible()) {
        nextButton->setEnabled(true);
        giftButton->setEnabled(true);
      }
      if (CCMenu* menu = static_cast<CCMenu*>(getChildByTag(TAG_XRAY_CLOSE_MENU))) menu->setEnabled(false);
      xrayCloseArm->runAction(CCSequence::create(
          CCEaseIn::create(CCMoveTo::create(0.7f, CCPoint(-0.2f * W, xrayCloseArm->getPositionY())), 1),
          CCCallFunc::create(this, callfunc_selector(WorkScene::hideXrayTools)),
          CCCallFunc::create(this, callfunc_selector(WorkScene::restoreButtonImage)),
          CCCallFunc::create(this, callfunc_selector(WorkScene::clearToolButton)),
          CCCallFunc::create(this, callfunc_selector(WorkScene::resetTouchState)), nullptr));
      xrayCloseCircle->runAction(
          CCEaseIn::create(CCMoveTo::create(0.7f, CCPoint(xrayCloseCircle->getPositionX(), -0.15f * H)), 1));
      break;
    }
    default:
      break;
  }
}

void WorkScene::moreGamesCallback(CCObject* sender) {
  CCNode* button = dynamic_cast<CCNode*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  if (tag != 12 && tag != 22 && tag != 152 && tag != 432) return;
  QFParentalGate* gate = QFParentalGate::sharedInstance();
  if (!gate) return;
  gate->setRequestId(tag);
  gate->show();
}

void WorkScene::leaveForNextPatient() {
  leaveScene();
  playSound("UI_ButtonPush.mp3");
  GameState::goToNextPatient();
}

// ---- The reward bursts ---------------------------------------------------------------------------

void WorkScene::burstAt(const CCPoint& point) {
  if (!fireworks->isActive()) {
    const ccColor4F brown{0.5f, 0.31f, 0.11f, 1.0f};
    const ccColor4F none{0, 0, 0, 0};
    fireworks->setStartColor(brown);
    fireworks->setEndColor(brown);
    fireworks->setStartColorVariance(none);
    fireworks->setEndColorVariance(none);
  }
  fireworks->setPosition(point);
  fireworks->resetSystem();
  fireworks->runAction(CCSequence::create(CCDelayTime::create(0.2f),
                                          CCCallFunc::create(this, callfunc_selector(WorkScene::stopFireworks)), nullptr));
}

void WorkScene::stopFireworks() { fireworks->stopSystem(); }
