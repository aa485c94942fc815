// The treatment scene's structure: creation, the one long set-up, the dog's voice and animations,
// the scene-level observers and the clean-up when the scene is left or destroyed.
#include "game/WorkScene.h"

#include <cstdio>

#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/GameHelpers.h"
#include "game/GameState.h"
#include "game/MenuClass.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "promo/QFParentalGate.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

// The two sheets are loaded in init and again after a texture purge. Every frame that sheetSprite
// names must come from one of them.
const char* const kSheets[] = {"pc_work0.plist", "pc_work1.plist"};

// Animation pairs (from, to) that cross-fade over 0.2 s.
const char* const kMixes[][2] = {
    {"Sad", "Sad"},
    {"sleepy", "Sad"},
    {"sleepy", "Blinking"},
    {"sleepy", "Blinking_twice"},
    {"sleepy", "Barking"},
    {"Barking", "Blinking"},
    {"Barking", "Blinking_twice"},
    {"Blinking", "Barking"},
    {"Blinking_twice", "Barking"},
    {"Sad", "sleepy"},
    {"Sad", "Blinking"},
    {"Sad", "Blinking_twice"},
    {"Blinking", "Sad"},
    {"Blinking_twice", "Sad"},
    {"Tongue out", "Tongue out"},
    {"Blinking", "Tongue out"},
    {"Tongue out", "Blinking"},
    {"Blinking_twice", "Tongue out"},
    {"Tongue out", "Blinking_twice"},
};

// Releases a retained member when it is set, and forgets it.
template <typename T>
void releaseMember(T*& member) {
  // Nulling the member makes a second call harmless. releaseRetainedActions runs in both cleanup
  // and the destructor, and the second pass then finds nulls.
  if (member) {
    member->release();
    member = nullptr;
  }
}

}  // namespace

// The scene is returned even when the layer could not be created, in which case it stays empty.
CCScene* WorkScene::scene() {
  CCScene* scene = CCScene::create();
  if (!scene) return nullptr;
  WorkScene* layer = WorkScene::create();
  if (layer) scene->addChild(layer);
  return scene;
}

WorkScene* WorkScene::create() {
  WorkScene* scene = new WorkScene();
  if (scene->init()) {
    scene->autorelease();
    return scene;
  }
  delete scene;
  return nullptr;
}

WorkScene::WorkScene() = default;

WorkScene::~WorkScene() {
  CCLogDebug("WORKSCENE DESTRUCTOR");
  // A scene destroyed without leaving first must not stay an observer or the gate's delegate.
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
  QFParentalGate* gate = QFParentalGate::sharedInstance();
  if (gate && gate->getDelegate() == this) gate->removeDelegate();

  // These arrays and strings were retained in init, and each release here balances that retain.
  // Nodes in the tree are freed by their parents instead.
  releaseMember(soreSpots);
  releaseMember(plasters);
  releaseMember(flies);
  releaseMember(fleaSpots);
  releaseMember(trayPlaces);
  releaseMember(bandageButtons);
  releaseMember(plasterButtons);
  releaseMember(checklistStars);
  releaseMember(shaveTufts);
  releaseMember(teethStains);
  releaseMember(longNails);
  releaseMember(dogSoundPrefix);
  releaseMember(coatWord);
  releaseMember(xrayImage);
  releaseMember(xrayBackground);
  releaseMember(xrayBrush);
  releaseMember(settingsCog);
  releaseMember(photoTexture);
  // After cleanup this finds every action member already null, so nothing is released twice.
  releaseRetainedActions();
}

void WorkScene::releaseRetainedActions() {
  releaseMember(scrubSpeedA);
  releaseMember(scrubSpeedB);
  releaseMember(towelSpeed);
  releaseMember(tissueSpeedA);
  releaseMember(tissueSpeedB);
}

// The base cleanup runs first. The retained speeds are dropped afterwards, as the last step.
void WorkScene::cleanup() {
  CCLayer::cleanup();
  // The paused fades end in call-function steps that retain the scene: keeping them past the
  // clean-up would keep the scene alive for ever.
  releaseRetainedActions();
}

bool WorkScene::init() {
  if (!CCLayer::init()) return false;

  // A fresh visit: no task done, no tool out, nothing carried.
  for (int i = 0; i < 6; ++i) basicTasksDone[i] = expertTasksDone[i] = false;
  toolButton = nullptr;
  heldItem = nullptr;
  // Every visit starts with the voice and animation gates open (dogVoiceReady, then animationReady
  // further down). The first playDogSound or playDogAnimation call closes its gate.
  dogVoiceReady = true;
  visitComplete = false;
  CCDirector* director = CCDirector::sharedDirector();
  visibleSize = director->getVisibleSize();
  const float W = visibleSize.width, H = visibleSize.height;

  // CCArray::create returns autoreleased arrays. The loop below retains each one so it outlives
  // the current pool, and the destructor releases them.
  soreSpots = CCArray::create();
  plasters = CCArray::create();
  flies = CCArray::create();
  fleaSpots = CCArray::create();
  trayPlaces = CCArray::create();
  bandageButtons = CCArray::create();
  plasterButtons = CCArray::create();
  checklistStars = CCArray::create();
  shaveTufts = CCArray::create();
  teethStains = CCArray::create();
  longNails = CCArray::create();
  for (CCArray* array : {soreSpots, plasters, flies, fleaSpots, trayPlaces, bandageButtons, plasterButtons,
                         checklistStars, shaveTufts, teethStains, longNails})
    array->retain();

  // Draw order: the tiles (0), the dog (5), the problems (10), the tools (15), then the dim layer
  // (500). The dim layer starts fully transparent, with alpha 0.
  problemLayer = CCLayer::create();
  addChild(problemLayer, 10);
  toolLayer = CCLayer::create();
  toolLayer->setPosition(CCPointZero);
  addChild(toolLayer, 15);
  dimLayer = CCLayerColor::create(ccColor4B{0, 0, 0, 0});
  addChild(dimLayer, 500, TAG_DIM_LAYER);

  // Background: opaque tiles, the cushion and its crease.
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGB888);
  CCSprite* tiles = CCSprite::create("pc_work_tiles.png");
  // The default format is restored right after the one opaque load. Without this, every later
  // texture would be created without alpha.
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGBA8888);
  if (tiles) {
    tiles->setPosition(CCPoint(0.5f * W, 0.5f * H));
    addChild(tiles, 0);
    CCSprite* cushion = CCSprite::create("pc_work_cushion.png");
    if (cushion) {
      cushion->setPosition(CCPoint(0.55f * W, 0.55f * H));
      tiles->addChild(cushion);
      CCSprite* crease = CCSprite::create("pc_work_cushion_crease.png");
      if (crease) {
        const CCExtent& c = cushion->getContentSize();
        crease->setPosition(CCPoint(0.5f * c.width, 0.5f * c.height));
        cushion->addChild(crease);
        // On phone layouts the tall-phone position is set last, so it wins over the short-phone
        // one when both flags are set. The 0.9 scale applies to every phone layout.
        if (!isTabletLayout) {
          cushion->setPosition(CCPoint(0.59f * W, 0.58f * H));
          crease->setPositionX(0.55f * c.width);
          if (isShortPhone) cushion->setPosition(CCPoint(0.64f * W, 0.58f * H));
          cushion->setScale(0.9f);
          if (isTallPhone) cushion->setPosition(CCPoint(0.64f * W, 0.5f * H));
        }
      }
    }
  }

  // One fireworks emitter, stopped, serves every reward burst of the visit.
  fireworks = createFireworks();
  fireworks->setPosition(CCPoint(0.5f * W, 0.5f * H));
  if (iOSBridge::IOSWrapper::getInstance()->isIpad()) fireworks->setScale(1.0f);
  addChild(fireworks, 1000);

  // The sheets first: everything below takes its frames from them.
  for (const char* sheet : kSheets) CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet);

  // The tray is built after the sheets are loaded, because its buttons and tool sprites take
  // frames from them.
  buildToolTray();

  // The dog.
  const DogInfo& dog = GameState::dogForIndex(selectedDogIndex);
  // coatWord is retained because it is read again after this call returns, for example in the
  // magnifier's file name below.
  coatWord = CCString::create(dog.coatWord);
  coatWord->retain();
  voicePitch = dog.voicePitch;
  readDogProblemCounts();
  dogSoundPrefix = CCString::create("");
  dogSoundPrefix->retain();
  // A base name "abc" gives "qf9/abcX.qf9" and "abcX.atlas". A name too long for the 128-byte
  // buffers is cut short, fails to load, and falls into the empty-node branch.
  char skeletonFile[128], atlasFile[128];
  std::snprintf(skeletonFile, sizeof skeletonFile, "qf9/%sX.qf9", dog.skeletonBase);
  std::snprintf(atlasFile, sizeof atlasFile, "%sX.atlas", dog.skeletonBase);
  dogSkeleton = CCSkeletonAnimation::create(skeletonFile, atlasFile, 0.5f);
  if (!dogSkeleton) {
    // Without the dog there is nothing to treat; an empty node keeps the rest of the set-up sound.
    CCLog("WorkScene: no dog skeleton %s", skeletonFile);
    dogSkeleton = new CCSkeletonAnimation("", "", 0.5f);
    dogSkeleton->autorelease();
  }
  // Every animation event passes through dogAnimationEvent. Only an end event reopens the
  // playDogAnimation gate.
  dogSkeleton->setAnimationListener(this, static_cast<CCSkeletonAnimationListener>(&WorkScene::dogAnimationEvent));
  // Tablet layouts that are not tall place the dog at 0.18 of the height, tall phones at 0.21, and
  // all others at 0.12. For example, a 768-point-high tablet puts the dog at y ≈ 138.
  const float dogY = (isTabletLayout && !isTallPhone) ? 0.18f : (isTallPhone ? 0.21f : 0.12f);
  dogSkeleton->setPosition(CCPoint(0.575f * W, dogY * H));
  addChild(dogSkeleton, 5);
  dogSkeleton->addAnimation(0, "Blinking", false);
  // The mixes are registered after Blinking is queued. They only take effect on later transitions
  // between the listed pairs, each blending for 0.2 s.
  for (const auto& mix : kMixes) dogSkeleton->setMix(mix[0], mix[1], 0.2f);

  // Pupils and sick eyes.
  leftPupilBone = dogSkeleton->findBone("Left pupil");
  rightPupilBone = dogSkeleton->findBone("Right pupil");
  dogSkeleton->setAttachment("L white area", "Left eye/Sick white area");
  dogSkeleton->setAttachment("R white area", "Right eye/Sick white area");
  // Rest offsets are read now, before anything moves the pupils. A missing bone leaves its rest
  // point at the default.
  if (leftPupilBone) leftPupilRest = CCPoint(leftPupilBone->x, leftPupilBone->y);
  if (rightPupilBone) rightPupilRest = CCPoint(rightPupilBone->x, rightPupilBone->y);

  // Collect tray, heart monitor, magnifier with its close menu.
  collectTray = sheetSprite("jm_work_tray_empty.png");
  // Parked half a screen past the right edge, so the tray is out of view until something moves it
  // in.
  collectTray->setPosition(CCPoint(1.5f * W, 0.5f * H));
  problemLayer->addChild(collectTray, 1, TAG_COLLECT_TRAY);
  heartMonitor = sheetSprite("jm_work_heart_ring_blue.png");
  heartMonitor->setPosition(CCPoint(1.5f * W, 0.5f * H));
  problemLayer->addChild(heartMonitor);
  heartIcon = CCSprite::create("jm_work_heart.png");
  // The heart image is tried as a loose file first, then as a sheet frame. sheetSprite never
  // returns null, so the child set-up below is always safe to run.
  if (!heartIcon) heartIcon = sheetSprite("jm_work_heart.png");
  heartIcon->setPosition(localPoint(heartMonitor, 0.5f, 0.5f));
  heartMonitor->addChild(heartIcon);
  // The close-up picture follows the dog's coat word. A coat "abc" loads
  // "pc_work_mag_mouth_abc.png".
  CCString* magnifierFile = CCString::createWithFormat("pc_work_mag_mouth_%s.png", coatWord->cString());
  magnifier = fileSprite(magnifierFile->cString());
  magnifier->setPosition(CCPoint(1.5f * W, (isTallPhone ? 0.35f : 0.4f) * H));
  magnifier->setVisible(false);
  toolLayer->addChild(magnifier, 1);
  CCMenuItemSprite* closeItem = menuItem("zoom_mag_btn_close.png", menu_selector(WorkScene::closeCloseUpPressed));
  CCMenu* closeMenu = CCMenu::create(closeItem, nullptr);
  closeItem->setPosition(localPoint(magnifier, 0.9f, 0.95f));
  closeItem->setScale(0.8f);
  closeMenu->setPosition(CCPointZero);
  // The close button stays disabled while no close-up is open.
  closeMenu->setEnabled(false);
  magnifier->addChild(closeMenu, 0, TAG_CLOSE_UP_MENU);

  // Close-up contents, messy coat, meat tray, meat on the finger, the flea close-up.
  buildCloseUpViews();
  messyHair = sheetSprite("pc_work_messy_hair.png");
  // Dog index 7 gets a lower tuft. Phone layouts lower both heights by 0.04 of the screen height.
  float hairY = selectedDogIndex == 7 ? 0.5f : 0.525f;
  if (!isTabletLayout) hairY = selectedDogIndex == 7 ? 0.46f : 0.485f;
  messyHair->setPosition(CCPoint(0.55f * W, hairY * H));
  // One z step above the dog, so the messy coat covers it.
  addChild(messyHair, dogSkeleton->getZOrder() + 1);
  meatTray = sheetSprite("pc_work_meat_tray.png");
  meatTray->setPosition(CCPoint(0.55f * W, -1.5f * H));
  problemLayer->addChild(meatTray, 9);
  meatFinger = sheetSprite("pc_work_finger_meat_up_tablet.png");
  meatFinger->setPosition(CCPoint(1.5f * W, 1.35f * W));
  meatFinger->setVisible(false);
  toolLayer->addChild(meatFinger, 1, TAG_TOOL_MEAT_FINGER);
  buildFleaCloseUp();

  // Spray, sponge bubbles, charts, checkup title, joystick, bin.
  buildSprayMist();
  spongeBubbles = CCParticleSystemQuad::create("spongeBubbles.plist");
  if (spongeBubbles) {
    spongeBubbles->setVisible(false);
    spongeBubbles->stopSystem();
    halveParticles(spongeBubbles);
    toolLayer->addChild(spongeBubbles);
  }
  vaccinationChart = sheetSprite("pc_vaccination_chart.png");
  wormingChart = sheetSprite("pc_worming_chart.png");
  for (CCSprite* chart : {vaccinationChart, wormingChart}) {
    chart->setPosition(CCPoint(0.55f * W, 0.25f * H));
    // Both charts start at scale 0, invisible until something scales them up.
    chart->setScale(0);
    addChild(chart, 100);
  }
  checkupTitle = sheetSprite("pc_title_checkup_time.png");
  checkupTitle->setPosition(CCPoint(0.55f * W, 0.8f * H));
  checkupTitle->setScale(0);
  addChild(checkupTitle, 500);
  joystickBase = sheetSprite("pc_work_xray_joystick_base.png");
  joystickBase->setPosition(CCPoint(1.5f * W, 0.125f * H));
  addChild(joystickBase, 100);
  joystickKnob = sheetSprite("pc_work_xray_joystick_top.png");
  const CCExtent& base = joystickBase->getContentSize();
  joystickKnob->setPosition(CCPoint(0.5f * base.width, 0.5f * base.height));
  joystickBase->addChild(joystickKnob);
  bin = sheetSprite("jm_work_bin.png");
  bin->setPosition(CCPoint(1.2f * W, -0.2f * H));
  bin->setRotation(-20);
  problemLayer->addChild(bin, 10);

  // The x-ray finding and the reveal.
  buildXrayFinding();
  xrayHasImage = true;
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGB888);
  // Loaded with the same opaque-format switch as the tiles. The sprite is kept out of the tree and
  // retained, since the reveal draws it rather than the scene.
  xrayBackground = fileSprite("pc_work_xray_bg_merged.png");
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGBA8888);
  xrayBackground->setPosition(CCPoint(0.5f * W, 0.5f * H));
  xrayBackground->retain();
  xrayReveal = CCRenderTexture::create(static_cast<int>(W), static_cast<int>(H));
  if (xrayReveal) {
    xrayReveal->setPosition(CCPoint(0.5f * W, 0.5f * H));
    // An empty begin/end with a clear makes the reveal texture start fully transparent. Its z
    // order sits just under the tools.
    xrayReveal->beginWithClear(0, 0, 0, 0);
    xrayReveal->end();
    addChild(xrayReveal, toolLayer->getZOrder() - 1);
  }
  xrayBrush = sheetSprite("zu_work_xray_screen_brush.png");
  // This depends on buildToolTray having run first, because it creates the carried x-ray screen.
  // Without that screen the brush keeps its default position.
  CCNode* xrayScreen = toolLayer->getChildByTag(TAG_TOOL_XRAY_SCREEN);
  if (xrayScreen) xrayBrush->setPosition(xrayScreen->getPosition());
  xrayBrush->setAnchorPoint(CCPoint(0.5f, 0.5f));
  xrayBrush->retain();

  buildBodyProblems();

  // Selection tray; the problems sink a little.
  buildSelectionTrays();
  selectionTrayOpen = false;
  // The problems sink by 4% of the visible height. For example, a height of 768 lowers them by
  // about 31 points.
  problemLayer->setPositionY(problemLayer->getPositionY() - 0.04f * H);

  // Hint arrow, checklist panel, buttons, settings cog.
  hintArrow = fileSprite("xw_work_todo_arrow.png");
  hintArrow->setPosition(CCPoint(0.5f * W, 0.5f * H));
  // Anchored at its bottom-left corner and flipped, so the arrow's corner lands on the point it is
  // placed at.
  hintArrow->setAnchorPoint(CCPointZero);
  hintArrow->setFlipX(true);
  hintArrow->setVisible(false);
  addChild(hintArrow, 60);
  buildChecklistPanel();
  buildButtonMenus();
  // The cog is retained in addition to any parent, because its buttons call it without holding it.
  settingsCog = MenuClass::create();
  if (settingsCog) {
    settingsCog->retain();
    settingsCog->setTag(TAG_SETTINGS_COG);
    settingsCog->setupMenu(this, visibleSize);
  }

  // Star flight, bursts, sparkle, tray switch; the gates and timers.
  const CCPoint dogPosition = dogSkeleton->getPosition();
  flyingStar = sheetSprite("jm_checklist_star.png");
  flyingStar->setPosition(CCPoint(dogPosition.x, 0.5f * H));
  flyingStar->setVisible(false);
  addChild(flyingStar, 150);
  starBurst = createStarsExplosion();
  starBurst->setPosition(CCPoint(dogPosition.x, 0.5f * H));
  starBurst->stopSystem();
  addChild(starBurst, 149);
  touchSparkle = CCParticleFlower::create();
  touchSparkle->setTexture(CCTextureCache::sharedTextureCache()->addImage("stars-grayscale.png"));
  touchSparkle->setLife(4);
  touchSparkle->setStartSize(20);
  touchSparkle->setSpeed(0);
  touchSparkle->setSpeedVariance(60);
  touchSparkle->setPosition(CCPoint(-0.5f * W, 0.5f * H));
  touchSparkle->setVisible(false);
  // On short phones every size and speed of the sparkle is halved. The speed stays 0, and a
  // variance of 60 becomes 30.
  if (isShortPhone) {
    touchSparkle->setStartSize(touchSparkle->getStartSize() * 0.5f);
    touchSparkle->setStartSizeVariance(touchSparkle->getStartSizeVariance() * 0.5f);
    touchSparkle->setEndSize(touchSparkle->getEndSize() * 0.5f);
    touchSparkle->setEndSizeVariance(touchSparkle->getEndSizeVariance() * 0.5f);
    touchSparkle->setSpeed(touchSparkle->getSpeed() * 0.5f);
    touchSparkle->setSpeedVariance(touchSparkle->getSpeedVariance() * 0.5f);
  }
  addChild(touchSparkle, 10);
  traySwitchButton = sheetSprite("pc_work_btn_menu_bottom_expert.png");
  // Phones that are not tall put the switch at 0.04 of the height. Tablets and tall phones use
  // 0.05.
  const float switchY = (!isTabletLayout && !isTallPhone) ? 0.04f : 0.05f;
  traySwitchButton->setPosition(CCPoint(-0.25f * W, switchY * H));
  addChild(traySwitchButton, toolTray->getZOrder(), TAG_TRAY_SWITCH);
  // Timer defaults in seconds: the voice every 1.25, the sound gate 0.5, and idle behaviour after
  // 1.5.
  dogVoiceTimer = 0;
  dogVoiceInterval = 1.25f;
  soundGate = true;
  soundGateTimer = 0;
  soundGateInterval = 0.5f;
  animationReady = true;
  idleTimer = 0;
  idleInterval = 1.5f;
  tickleEnabled = false;

  // Dummy tray, progress bar, instruction card, x-ray hint.
  dummyTray = sheetSprite("pc_dummy_tray.png");
  const CCExtent& traySize = toolTray->getContentSize();
  // The dummy tray sits one tray width to the left of the tool tray, at its vertical middle, and
  // draws just under it.
  dummyTray->setPosition(
      CCPoint(toolTray->getPositionX() - traySize.width, toolTray->getPositionY() + traySize.height * 0.5f));
  addChild(dummyTray, toolTray->getZOrder() - 1);
  progressBar = QFProgressTimer::create("ear_wash_progress_bar_green.png", "ear_wash_progress_bar_frame.png",
                                        CCPoint(0.55f * W, 0.025f * H));
  if (progressBar) addChild(progressBar, 200);
  instructionCard =
      QFInstructionManager::create("pc_instruction_first_problem_cone.png", CCPoint(0.55f * W, 0.15f * H));
  if (instructionCard) addChild(instructionCard, toolLayer->getZOrder() - 1);
  xrayHint = fileSprite("pc_instruction_puppy_xray.png");
  const CCExtent& hint = xrayHint->getContentSize();
  xrayHint->setPosition(CCPoint(W - hint.width * (isTabletLayout ? 0.52f : 0.49f), hint.height * 0.75f));
  xrayHint->setVisible(false);
  xrayHint->setScale(0);
  addChild(xrayHint, toolLayer->getZOrder() - 1);

  // The dog groans and falls asleep.
  char moan[32];
  // The moan number is drawn from 1 to 5, for example "pcsfx_moan_3". This sound closes the voice
  // gate, so later dog sounds stay silent until dogVoiceReady is set again.
  std::snprintf(moan, sizeof moan, "pcsfx_moan_%d", randomIntInRange(1, 5));
  playDogSound(moan);
  Chime::SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(0.2f);
  // sleepy replaces the current animation and closes the animation gate. sleepy idle is queued to
  // loop after it on the same track.
  playDogAnimation("sleepy");
  dogSkeleton->addAnimation(0, "sleepy idle", true);

  // The opening problem is set up only after every node it may use exists.
  setUpFirstProblem();

  // Ready for the first touch: no touch state, no looping sound, the rewards still closed.
  if (progressBar) progressBar->show(nullptr);
  hintDuration = 1.9f;
  joystickTouched = false;
  chartsDismissable = true;
  buildRewardButtons();
  rewardsOpen = false;
  touchState = STATE_IDLE;
  // The largest unsigned value serves as "no looping effect"; leaveScene writes the same value.
  loopingEffectId = static_cast<uint32_t>(-1);

  // "EVENT_SWIPE_VALID" is deliberately not observed: nothing posts it, and a post would open
  // a gated store link with no gate passed.
  if (QFParentalGate* gate = QFParentalGate::sharedInstance()) gate->setDelegate(this);
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(WorkScene::reloadSpriteSheets), "TEXTURE_CACHE_PURGED", nullptr);
  centre->addObserver(this, callfuncO_selector(WorkScene::leaveScene), MenuClass::kReplaceSceneCalled, nullptr);

  setTouchEnabled(true);
  scheduleUpdate();

  // Last, so that only a set-up that got this far counts as played before.
  CCUserSettings::sharedUserSettings()->setBoolForKey(GameState::kHasPlayedBefore, true);
  // synchronize writes the flag out at once instead of waiting for a later save.
  CCUserSettings::sharedUserSettings()->synchronize();
  return true;
}

void WorkScene::onEnterTransitionDidFinish() {
  CCLayer::onEnterTransitionDidFinish();
  // Posted only once the entry transition has finished, not in init.
  CCNotificationCenter::sharedNotificationCenter()->postNotification("QFCOLLECT_SCENE_CHANGE");
  Chime::SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(0.2f);
}

void WorkScene::gatePassed() {}

void WorkScene::promptCancelled() { CCLogDebug("Prompt cancelled.."); }

void WorkScene::playSound(const char* file) {
  Chime::SimpleAudioEngine::sharedEngine()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The gate drops a request while closed instead of queueing it. The path is the prefix plus the
// name plus ".mp3", played once at the dog's pitch.
void WorkScene::playDogSound(const char* name) {
  if (!dogVoiceReady) return;
  dogVoiceReady = false;
  CCString* path = CCString::createWithFormat("%s%s.mp3", dogSoundPrefix ? dogSoundPrefix->cString() : "", name);
  Chime::SimpleAudioEngine::sharedEngine()->playEffect(path->cString(), false, voicePitch, 0.0f, 1.0f);
  CCLogDebug("path is %s", path->cString());
}

void WorkScene::playDogAnimation(const char* name) {
  if (!animationReady || !dogSkeleton) return;
  animationReady = false;
  const std::string animation = name;
  // Blinking is queued after the current animation, while every other name replaces it at once.
  if (animation == "Blinking")
    dogSkeleton->addAnimation(0, name, false);
  else
    dogSkeleton->setAnimation(0, name, false);

  char sound[32];
  // Barks stay silent while dogIsEating is set. Moans use numbers 1 to 5 and panting uses 1 or 2.
  // Other animations play no sound.
  if (animation == "Barking" || animation == "Barking_twice") {
    if (!dogIsEating) {
      std::snprintf(sound, sizeof sound, "pcsfx_bark_%d", randomIntInRange(1, 5));
      CCLogDebug("playing sound with path %s", sound);
      playDogSound(sound);
    }
  } else if (animation == "Sad") {
    std::snprintf(sound, sizeof sound, "pcsfx_moan_%d", randomIntInRange(1, 5));
    playDogSound(sound);
  } else if (animation == "Tongue out" || animation == "Tickles") {
    std::snprintf(sound, sizeof sound, "pcsfx_panting_%d", randomIntInRange(1, 2));
    playDogSound(sound);
  }
}

void WorkScene::dogAnimationEvent(CCSkeletonAnimation* node, int trackIndex, RigEventType type, RigEvent* event,
                                  int loopCount) {
  logAnimationEvent(node, trackIndex, type, event, loopCount);
  if (type == RIG_ANIMATION_END) animationReady = true;
}

void WorkScene::reloadSpriteSheets(CCObject*) {
  // The reload is skipped while the "APP_IN_BACKGROUND" setting is true.
  if (CCUserSettings::sharedUserSettings()->boolForKey("APP_IN_BACKGROUND")) {
    CCLogDebug("RELOAD TEXTURES CALLED BUT IN BACKGROUND!!");
    return;
  }
  for (const char* sheet : kSheets) CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet);
}

void WorkScene::leaveScene(CCObject*) {
  iOSBridge::IOSWrapper* bridge = iOSBridge::IOSWrapper::getInstance();
  bridge->hideProgressHUD();
  bridge->clearDelegate();
  if (QFParentalGate* gate = QFParentalGate::sharedInstance()) {
    if (gate->getDelegate() == this) gate->removeDelegate();
  }
  // Unscheduling this scene's targets stops update from running after the scene starts to leave.
  CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, "EVENT_SWIPE_VALID");
  centre->removeAllObservers(this);
  Chime::SimpleAudioEngine::sharedEngine()->stopAllEffects();
  // The effects are stopped at the line above, so the looping id is cleared to match.
  loopingEffectId = static_cast<uint32_t>(-1);
}

void WorkScene::hideNode(CCNode* node) {
  if (node) node->setVisible(false);
}

// The fallback is an empty sprite rather than null, so callers can position and parent the result
// without checks.
CCSprite* WorkScene::sheetSprite(const char* frame) {
  CCSprite* sprite = CCSprite::createWithSpriteFrameName(frame);
  if (sprite) return sprite;
  CCLog("WorkScene: no frame %s", frame);
  return CCSprite::create();
}

CCSprite* WorkScene::fileSprite(const char* file) {
  CCSprite* sprite = CCSprite::create(file);
  if (sprite) return sprite;
  CCLog("WorkScene: no image %s", file);
  return CCSprite::create();
}

// Returns a point in the node's own content space, suited to placing its children. For example, a
// 200×100 node with (0.9, 0.95) gives (180, 95).
CCPoint WorkScene::localPoint(CCNode* node, float fx, float fy) {
  const CCExtent& size = node->getContentSize();
  return CCPoint(fx * size.width, fy * size.height);
}

CCPoint WorkScene::worldPoint(CCNode* node, float fx, float fy) {
  return node->convertToWorldSpace(localPoint(node, fx, fy));
}

// The node must have a parent, because its position is converted through that parent's space.
CCPoint WorkScene::worldPosition(CCNode* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

void WorkScene::setCardFrame(const char* frame) {
  if (!instructionCard) return;
  // An unknown frame name leaves the card's current frame in place.
  if (CCSpriteFrame* f = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame))
    instructionCard->setDisplayFrame(f);
}

// Gravity is a point and is halved on both axes. For example, (0, -100) becomes (0, -50).
void WorkScene::halveParticles(CCParticleSystem* p) {
  p->setSpeed(p->getSpeed() * 0.5f);
  p->setSpeedVariance(p->getSpeedVariance() * 0.5f);
  p->setGravity(p->getGravity() * 0.5f);
  p->setStartSize(p->getStartSize() * 0.5f);
  p->setEndSize(p->getEndSize() * 0.5f);
}

CCMenuItemSprite* WorkScene::menuItem(const char* image, SEL_MenuHandler handler) {
  if (CCMenuItemSprite* item = createMenuItemSprite(image, this, handler)) return item;
  CCLog("WorkScene: no button image %s", image);
  // The fallback button uses two empty sprites, for normal and selected, and still calls the
  // handler.
  return CCMenuItemSprite::create(CCSprite::create(), CCSprite::create(), this, handler);
}
