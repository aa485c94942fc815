// The treatment scene's examination tools: the stethoscope (heart), the otoscope (ears, which
// hands over to the ear-examination scene) and the x-ray with its joystick (x-ray: a swallowed
// toy completes the task at once, a broken leg shows the cast and asks for a bandage).
#include <cstdio>

#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/EarScopeScene.h"
#include "game/GameHelpers.h"
#include "game/QFInstructionManager.h"
#include "game/WorkScene.h"

using namespace canvas;

namespace {

constexpr uint32_t kNoEffect = static_cast<uint32_t>(-1);

void stopEffect(uint32_t& id) {
  if (id != kNoEffect) Chime::SimpleAudioEngine::sharedEngine()->stopEffect(id);
  id = kNoEffect;
}

CCFiniteTimeAction* easeInMove(float seconds, const CCPoint& to) {
  return CCEaseIn::create(CCMoveTo::create(seconds, to), 1);
}

CCFiniteTimeAction* easeInScale(float scale) { return CCEaseIn::create(CCScaleTo::create(0.4f, scale), 2); }

void moanOnce(WorkScene* scene) {
  char moan[32];
  std::snprintf(moan, sizeof moan, "pcsfx_moan_%d", randomIntInRange(1, 5));
  scene->playDogSound(moan);
}

}  // namespace

// ---- Stethoscope ---------------------------------------------------------------------------------

void WorkScene::stethoscopeMoved() {
  const float W = visibleSize.width, H = visibleSize.height;
  CCSprite* stethoscope = heldItem;
  if (listening || stethoscope->getPosition().getDistance(CCPoint(W / 2, H / 2)) >= 150) return;

  touchState = STATE_BUSY;
  listening = true;
  dogSkeleton->setToSetupPose();
  stethoscope->runAction(CCEaseExponentialInOut::create(CCMoveTo::create(0.3f, CCPoint(0.45f * W, 0.44f * H))));
  heartMonitor->stopAllActions();
  heartMonitor->runAction(CCMoveTo::create(0.5f, CCPoint(0.85f * W, heartMonitor->getPositionY())));
  if (heartIcon) pulseNode(heartIcon, 0.4f);
  stopEffect(loopingEffectId);  // nothing else loops while the stethoscope is out
  loopingEffectId = Chime::SimpleAudioEngine::sharedEngine()->playEffect("jm_heart_beat.mp3", true, 1.0f, 0.0f, 1.0f);
  playDogAnimation("Blinking_twice");
  moanOnce(this);
  playGatedEffect("jm_heartmonitor_inplace.mp3");
}

void WorkScene::finishHeartCheck() {
  resetTouchState();
  if (instructionCard) instructionCard->hide(nullptr);
  playDogAnimation("Tongue out");
  completeTask(basicTasksDone, 2);
}

void WorkScene::stethoscopeReleased() {
  listening = false;
  stopEffect(loopingEffectId);
  heartMonitor->stopAllActions();
  heartMonitor->runAction(CCMoveTo::create(0.5f, CCPoint(1.5f * visibleSize.width, heartMonitor->getPositionY())));
}

// ---- Otoscope ------------------------------------------------------------------------------------

void WorkScene::otoscopeMoved() {
  const float W = visibleSize.width, H = visibleSize.height;
  CCSprite* otoscope = heldItem;
  const CCPoint ear(0.8f * W, 0.8f * H);
  if (basicTasksDone[3] || worldPoint(otoscope, 0.1f, 0.9f).getDistance(ear) >= 50) return;

  touchState = STATE_BUSY;
  const float w = otoscope->getContentSize().width;
  // The scene's actions pause while the ear scene runs, so the steps after the push wait for it.
  otoscope->runAction(CCSequence::create(
      easeInMove(0.4f, CCPoint(ear.x + 0.5f * w, ear.y)), CCDelayTime::create(0.3f),
      easeInMove(0.2f, CCPoint(ear.x + 0.4f * w, ear.y)),
      CCCallFunc::create(this, callfunc_selector(WorkScene::otoscopeInEar)), CCDelayTime::create(0.3f),
      CCCallFunc::create(this, callfunc_selector(WorkScene::pushEarScope)), CCDelayTime::create(0.3f),
      CCCallFunc::create(this, callfunc_selector(WorkScene::earsDone)),
      CCCallFunc::create(this, callfunc_selector(WorkScene::returnHeldItem)), nullptr));
}

void WorkScene::otoscopeInEar() {
  CCSprite* otoscope = toolSprite(TAG_TOOL_OTOSCOPE);
  if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("pc_work_octoscope_in.png"))
    otoscope->setDisplayFrame(frame);
}

void WorkScene::pushEarScope() {
  CCScene* ear = EarScopeScene::scene();
  if (!ear) {
    CCLog("WorkScene: the ear scene could not be made");
    return;
  }
  CCDirector::sharedDirector()->pushScene(ear);
}

void WorkScene::earsDone() {
  completeTask(basicTasksDone, 3);
  playDogAnimation("Barking");
}

// ---- X-ray ---------------------------------------------------------------------------------------

void WorkScene::xrayPickedUp() {
  const float W = visibleSize.width, H = visibleSize.height;
  // Leaving for the next patient would strand the x-ray's tools.
  if (nextButton->isVisible()) {
    nextButton->setEnabled(false);
    giftButton->setEnabled(false);
  }
  // The screen, the joystick and the close buttons come in.
  CCSprite* screen = toolSprite(TAG_TOOL_XRAY_SCREEN);
  screen->setVisible(true);
  screen->runAction(easeInMove(0.7f, CCPoint(0.55f * W, 0.9f * H)));
  const CCPoint joystickRest(0.85f * W, 0.15f * H);
  joystickBase->runAction(easeInMove(0.7f, joystickRest));
  xrayBrush->setVisible(true);
  if (CCMenu* menu = static_cast<CCMenu*>(getChildByTag(TAG_XRAY_CLOSE_MENU))) menu->setEnabled(true);
  xrayCloseArm->runAction(easeInMove(0.7f, CCPoint(0.11f * W, xrayCloseArm->getPositionY())));
  xrayCloseCircle->runAction(easeInMove(0.7f, CCPoint(xrayCloseCircle->getPositionX(), 0.075f * H)));
  // The arrow points at the joystick where the child will find it, once it has slid in. It
  // reaches up and to the right of its tip, and the joystick stands near the screen's right edge:
  // the tip goes on the joystick's left edge, a quarter up, and the arrow pops from its picture's
  // own size rather than from nothing, whose overshoot would run past the edge.
  const CCExtent& base = joystickBase->getContentSize();
  hintArrow->setFlipX(true);
  hintArrow->setScale(1);
  showHint(CCPoint(joystickRest.x - 0.55f * base.width, joystickRest.y + 0.25f * base.height));
  hideHintLater();
  // Until the finding is made, the x-ray hint pops up with the tool.
  if (!expertTasksDone[4] && !xrayHint->isVisible()) showXrayHint();
}

void WorkScene::showXrayHint() {
  xrayHint->setVisible(true);
  xrayHint->runAction(CCSequence::create(CCDelayTime::create(0.25f),
                                         CCEaseElasticOut::create(CCScaleTo::create(1.8f, 1.0f), 0.3f), nullptr));
}

void WorkScene::hideXrayHint() {
  if (!xrayHint->isVisible()) return;
  // A hint still popping in shrinks away at once; repeated calls do not pile up.
  xrayHint->stopAllActions();
  xrayHint->runAction(CCSequence::create(CCEaseExponentialOut::create(CCScaleTo::create(0.4f, 0)),
                                         CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)), nullptr));
}

void WorkScene::xrayMoved(const CCPoint& location) {
  const float H = visibleSize.height;
  // The knob follows the finger within 0.3 of the base's size around the base.
  if (joystickTouched) {
    CCPoint knob = joystickKnob->getPosition();
    const CCPoint inBase = joystickBase->convertToNodeSpace(location);
    const CCRectangle base = joystickBase->boundingBox();
    const CCPoint basePosition = joystickBase->getPosition();
    if (location.x > basePosition.x - 0.3f * base.size.width && location.x < basePosition.x + 0.3f * base.size.width)
      knob.x = inBase.x;
    if (location.y > basePosition.y - 0.3f * base.size.height && location.y < basePosition.y + 0.3f * base.size.height)
      knob.y = inBase.y;
    joystickKnob->setPosition(knob);
    const CCExtent& size = joystickBase->getContentSize();
    const CCPoint offset = knob - CCPoint(size.width / 2, size.height / 2);
    // A knob at the very centre has no direction: the screen rests.
    const float length = offset.getLength();
    xrayScrollVelocity = length > 0 ? offset * (3.0f / length) : CCPointZero;
  }
  startLoopingEffect("jm_xray_loop.mp3");
  // The x-ray hint goes once the screen is steered into the lower half.
  CCNode* screen = toolSprite(TAG_TOOL_XRAY_SCREEN);
  if (screen->getPositionY() < 0.5f * H) hideXrayHint();
  // The screen and the marker are compared in their own layers' coordinates, where the
  // picture is drawn.
  const float threshold = isShortPhone ? 16.0f : 25.0f;
  if (!expertTasksDone[4] && screen->getPosition().getDistance(bandageBody->getPosition()) < threshold) xrayFound();
}

void WorkScene::xrayReleased() {
  stopEffect(loopingEffectId);
  xrayScrollVelocity = CCPointZero;
  const CCExtent& size = joystickBase->getContentSize();
  joystickKnob->runAction(easeInMove(0.25f, CCPoint(size.width / 2, size.height / 2)));
}

void WorkScene::xrayFound() {
  // No touch reaches the scene until finishXray, so the finger's release is never seen: the
  // joystick is let go here.
  touchState = STATE_BUSY;
  stopEffect(loopingEffectId);
  setTouchEnabled(false);
  xrayScrollVelocity = CCPointZero;
  const CCExtent& base = joystickBase->getContentSize();
  joystickKnob->runAction(easeInMove(0.25f, CCPoint(base.width / 2, base.height / 2)));
  // The screen throbs over the finding.
  toolSprite(TAG_TOOL_XRAY_SCREEN)
      ->runAction(CCSequence::create(
          CCCallFunc::create(this, callfunc_selector(WorkScene::restoreButtonImage)),
          CCCallFunc::create(this, callfunc_selector(WorkScene::clearToolButton)), CCDelayTime::create(0.9f),
          easeInScale(1.1f), easeInScale(1.0f), easeInScale(1.1f), easeInScale(1.0f), CCDelayTime::create(0.5f),
          CCCallFunc::create(this, callfunc_selector(WorkScene::finishXray)),
          CCCallFunc::create(this, callfunc_selector(WorkScene::resetTouchState)), nullptr));
  // A break: the cast shows, and may be peeled off some seconds later.
  if (hasXrayFinding) {
    stopEffect(loopingEffectId);
    bandageBody->setOpacity(255);
    bandageBody->runAction(CCSequence::create(CCDelayTime::create(static_cast<float>(randomIntInRange(10, 19))),
                                              CCCallFuncN::create(this, callfuncN_selector(WorkScene::castRemovable)),
                                              nullptr));
  }
  // The finding stays out of the reveal from now on; the dog moans.
  xrayHasImage = false;
  moanOnce(this);
}

void WorkScene::castRemovable(CCNode* cast) {
  CCFiniteTimeAction* wobble =
      CCSequence::create(CCRotateBy::create(0.3f, -5), CCDelayTime::create(0.2f), CCRotateBy::create(0.3f, 5),
                         CCDelayTime::create(0.3f), nullptr);
  cast->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(wobble)));
  cast->setTag(TAG_REMOVABLE);
}

void WorkScene::finishXray() {
  const float W = visibleSize.width, H = visibleSize.height;
  // Touches and the next-patient buttons work again; the x-ray's close buttons no longer do.
  setTouchEnabled(true);
  if (nextButton->isVisible()) {
    nextButton->setEnabled(true);
    giftButton->setEnabled(true);
  }
  if (CCMenu* menu = static_cast<CCMenu*>(getChildByTag(TAG_XRAY_CLOSE_MENU))) menu->setEnabled(false);
  // The close buttons, the screen and the joystick leave.
  xrayCloseArm->runAction(easeInMove(0.7f, CCPoint(-0.2f * W, xrayCloseArm->getPositionY())));
  xrayCloseCircle->runAction(easeInMove(0.7f, CCPoint(xrayCloseCircle->getPositionX(), -0.15f * H)));
  hideXrayTools();
  // A toy is done with; a break still needs its bandage.
  selectionTrayOpen = true;
  if (hasXrayFinding)
    startBandageChoice();
  else
    completeTask(expertTasksDone, 4);
  playDogAnimation("present reaction");
}

void WorkScene::hideXrayTools() {
  const float W = visibleSize.width, H = visibleSize.height;
  toolSprite(TAG_TOOL_XRAY_SCREEN)->runAction(easeInMove(0.7f, CCPoint(0.55f * W, 1.5f * H)));
  joystickBase->runAction(easeInMove(0.7f, CCPoint(1.5f * W, joystickBase->getPositionY())));
  if (xrayReveal) {
    xrayReveal->beginWithClear(0, 0, 0, 0);
    xrayReveal->end();
    xrayReveal->setVisible(false);
  }
  xrayBrush->setVisible(false);
  hideXrayHint();
}
