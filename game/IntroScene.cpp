// The title scene (see IntroScene.h).
#include "game/IntroScene.h"

#include "audio/SimpleAudioEngine.h"
#include "bridge/IOSWrapper.h"
#include "bridge/ScreenFlags.h"
#include "engine/actions/CCCallFunc.h"
#include "engine/actions/CCCallFuncN.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCEaseExponential.h"
#include "engine/actions/CCFadeTo.h"
#include "engine/actions/CCMoveTo.h"
#include "engine/actions/CCRepeatForever.h"
#include "engine/actions/CCScaleTo.h"
#include "engine/actions/CCSequence.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/layers/CCLayerColor.h"
#include "engine/menu/CCMenu.h"
#include "engine/menu/CCMenuItemSprite.h"
#include "engine/nodes/CCScene.h"
#include "engine/sprites/CCSprite.h"
#include "engine/support/CCNotificationCenter.h"
#include "engine/support/CCUserSettings.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/transitions/CCTransitionFade.h"
#include "game/ChooseScene.h"
#include "game/GameHelpers.h"
#include "game/GameState.h"
#include "promo/QFCollect.h"
#include "promo/QFParentalGate.h"

using namespace canvas;

namespace {
// The same looped track that MenuClass restarts on unmute; onEnterTransitionDidFinish starts it
// only when nothing is playing, so it keeps running across scenes.
const char* const kTitleMusic = "pc_looped_purchased_leveled.mp3";
// Settings key read in init to add the white launch cover, and set to false and flushed when the
// entry transition finishes.
const char* const kAppJustLaunched = "APP_JUST_LAUNCHED";
// Observed from init until prepareToLeave removes every observer of this layer.
const char* const kSlideWillShow = "QFSLIDE_WILL_SHOW";
const char* const kSceneChange = "QFCOLLECT_SCENE_CHANGE";
const ccColor3B kWhite{255, 255, 255};
}  // namespace

CCScene* IntroScene::scene() {
  CCScene* scene = CCScene::create();
  // A null scene stops here; a layer that fails to build leaves the scene empty rather than null.
  if (!scene) return nullptr;
  if (IntroScene* layer = IntroScene::create()) scene->addChild(layer);
  return scene;
}

IntroScene* IntroScene::create() {
  IntroScene* layer = new IntroScene();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

IntroScene::~IntroScene() { CCLogDebug("introscene destructor"); }

bool IntroScene::init() {
  if (!CCLayer::init()) return false;
  visibleSize = CCDirector::sharedDirector()->getVisibleSize();
  const float W = visibleSize.width, H = visibleSize.height;

  // The background is opaque: loaded without alpha.
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGB888);
  // The format is switched only around this one load and then set to RGBA8888, so the later
  // textures of this scene get alpha.
  CCSprite* background = CCSprite::create("pc_intro_bg.png");
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGBA8888);
  if (background) {
    addChild(background);
    background->setPosition(CCPoint(W / 2, H / 2));
  }

  // Each cloud starts to the left of the screen by 0.5 to 2 of its own widths, at 50 to 95 percent
  // of the height; a 200 wide cloud with r1 = 1.5 starts at x = -300, so the three clouds arrive
  // at different times.
  for (int i = 1; i <= 3; ++i) {
    CCSprite* cloud = CCSprite::create(CCString::createWithFormat("pc_intro_cloud_%d.png", i)->cString());
    if (!cloud) continue;
    const float c = cloud->getContentSize().width;
    const float r1 = randomFloatInRange(0.5f, 2.0f);
    const float r2 = randomFloatInRange(0.5f, 0.95f);
    cloud->setPosition(CCPoint(0 - c * r1, H * r2));
    cloud->runAction(bobForeverSmooth());
    // The first crossing waits at least 3 s at the right edge before it restarts; later crossings
    // wait at least 1 s.
    flyCloud(cloud, 3.0f);
    addChild(cloud);
  }

  if (CCSprite* shop = CCSprite::create("pc_intro_shop.png")) {
    shop->setPosition(CCPoint(W / 2, 0.35f * H));
    addChild(shop);
  }
  if (CCSprite* title = CCSprite::create("pc_intro_title_puppy.png")) {
    title->setPosition(CCPoint(W / 2, 0.75f * H));
    if (!isTabletLayout) title->setScale(0.9f);
    title->runAction(bobForever());
    addChild(title);
  }

  const SEL_MenuHandler handler = menu_selector(IntroScene::menuCallback);
  playButton = createMenuItemSprite("pcc_intro_btn_play.png", this, handler);
  moreButton = createMenuItemSprite("pcc_intro_btn_more.png", this, handler);
  CCMenuItemSprite* logo = createMenuItemSprite("qf_intro_top_quillfen.png", this, handler);
  mascotButton = createMenuItemSprite("pcc_intro_btn_tobble.png", this, handler);
  CCArray* items = CCArray::create();
  if (playButton) {
    playButton->setTag(kPlayTag);
    playButton->setPosition(CCPoint(W / 2, 0.4f * H));
    items->addObject(playButton);
  }
  if (moreButton) {
    moreButton->setTag(kMoreGamesTag);
    moreButton->setPosition(CCPoint(0.8f * W, 0.11f * H));
    items->addObject(moreButton);
  }
  // The mascot and the logo carry the more-games tag, so menuCallback handles all three the same
  // way.
  if (mascotButton) {
    mascotButton->setTag(kMoreGamesTag);
    mascotButton->setPosition(CCPoint(0.2f * W, 0.11f * H));
    items->addObject(mascotButton);
  }
  if (logo) {
    logo->setTag(kMoreGamesTag);
    logo->setAnchorPoint(CCPoint(0, 1));
    logo->setPosition(CCPoint(0, H));
    logo->setScale(isTabletLayout ? 1.0f : 1.15f);
    items->addObject(logo);
  }
  // A missing image only leaves its item out; the menu is built from whatever was added.
  CCMenu* menu = CCMenu::createWithArray(items);
  menu->setPosition(CCPointZero);
  // The tag is how enableMenu and prepareToLeave find the menu later.
  addChild(menu, 0, kMenuTag);

  if (playButton) {
    // The first step grows from the button's current scale to 1.3; after that it swings between
    // 1.3 and 1.1, one second each way, for as long as the layer runs it.
    playButton->runAction(CCRepeatForever::create(
        CCSequence::create(CCScaleTo::create(1.0f, 1.3f), CCScaleTo::create(1.0f, 1.1f), nullptr)));
  }

  setTouchEnabled(true);
  // The gate overlay stays on this layer; the kit keeps a destroyed host safe.
  if (QFParentalGate* gate = QFParentalGate::sharedInstance()) gate->attachToLayer(this);
  CCNotificationCenter::sharedNotificationCenter()->addObserver(this, callfuncO_selector(IntroScene::slideWillShow),
                                                                kSlideWillShow, nullptr);

  // The cover sits at z 1600, above everything else this layer adds, and hides the scene until
  // onEnterTransitionDidFinish fades it.
  if (CCUserSettings::sharedUserSettings()->boolForKey(kAppJustLaunched)) {
    launchOverlay = CCLayerColor::create(ccColor4B{255, 255, 255, 255});
    addChild(launchOverlay, kLaunchOverlayZ);
  }

  // Buttons take touches only 0.35 s after the entry transition.
  menu->setTouchEnabled(false);
  return true;
}

void IntroScene::flyCloud(CCNode* cloud, float minimumPause) {
  const float c = cloud->getContentSize().width;
  // The duration does not depend on the distance, so a cloud that starts farther left moves
  // faster; the pause lies between minimumPause and 9.5 s.
  const float duration = randomFloatInRange(15.0f, 30.0f);
  const float pause = randomFloatInRange(minimumPause, 9.5f);
  cloud->runAction(CCSequence::create(
      CCMoveTo::create(duration, CCPoint(visibleSize.width + c * 0.5f, cloud->getPositionY())),
      CCDelayTime::create(pause), CCCallFuncN::create(this, callfuncN_selector(IntroScene::cloudArrived)), nullptr));
}

void IntroScene::cloudArrived(CCNode* cloud) {
  if (!cloud) return;
  const float c = cloud->getContentSize().width;
  // It restarts a full width to the left of x = 0, at 50 to 90 percent of the height.
  cloud->setPosition(CCPoint(0 - c, visibleSize.height * randomFloatInRange(0.5f, 0.9f)));
  flyCloud(cloud, 1.0f);
}

void IntroScene::onEnterTransitionDidFinish() {
  CCLayer::onEnterTransitionDidFinish();
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // The cover exists only when init saw the launch flag; clearing and flushing the flag here means
  // later title entries skip the cover.
  if (launchOverlay) {
    settings->setBoolForKey(kAppJustLaunched, false);
    settings->synchronize();
    // The cover fades to zero opacity and stays a child of the layer.
    launchOverlay->runAction(CCFadeTo::create(0.25f, 0));
  }
  // enableMenu finds the menu by its tag and turns its touches back on.
  runAction(CCSequence::create(CCDelayTime::create(0.35f),
                               CCCallFunc::create(this, callfunc_selector(IntroScene::enableMenu)), nullptr));
  CCNotificationCenter::sharedNotificationCenter()->postNotification(kSceneChange);

  Chime::SimpleAudioEngine* audio = Chime::SimpleAudioEngine::sharedEngine();
  // The music starts only when it is not muted and not already playing, so coming back from a
  // scene where it runs does not restart it; the volume is set either way.
  if (!settings->boolForKey(GameState::kSoundDisabled) && !audio->isBackgroundMusicPlaying())
    audio->playBackgroundMusic(kTitleMusic, true);
  audio->setBackgroundMusicVolume(0.75f);

  // Not flushed: the count is written whenever the settings store next saves.
  GameState::incrementCounter(GameState::kIntroSceneEnteredCount, false);
}

void IntroScene::enableMenu() {
  // The cast skips the call when the tagged child is not a menu.
  if (CCMenu* menu = dynamic_cast<CCMenu*>(getChildByTag(kMenuTag))) menu->setTouchEnabled(true);
}

void IntroScene::menuCallback(CCObject* sender) {
  CCNode* button = dynamic_cast<CCNode*>(sender);
  if (!button) return;
  switch (button->getTag()) {
    case kPlayTag:
      Chime::SimpleAudioEngine::sharedEngine()->playEffect("UI_ButtonPush.mp3");
      // Runs before the transition, so the menu cannot be pressed again during the fade and the
      // slide notification no longer reaches this layer.
      prepareToLeave();
      CCDirector::sharedDirector()->replaceScene(CCTransitionFade::create(0.5f, ChooseScene::scene(), kWhite));
      break;
    case kMoreGamesTag:
      Chime::SimpleAudioEngine::sharedEngine()->playEffect("UI_ButtonPush.mp3");
      // The kit opens the framework's bundle page over the running scene.
      if (QFCollect* collect = QFCollect::sharedInstance()) collect->togglePanel(nullptr, false, nullptr);
      CCLogDebug("More tag");
      break;
    default:
      break;
  }
}

void IntroScene::parentalGatePassed(int requestId) {
  CCLogDebug("GOT VALID SWIPE - PARENTLAYER with ID %d", requestId);
  // Only the ids in this list open a link; every other id is logged above and then ignored.
  const bool known = (requestId >= 1 && requestId <= 5) || requestId == 7 || (requestId >= 9 && requestId <= 13) ||
                     requestId == 324242 || requestId == 87786687;
  if (known) iOSBridge::IOSWrapper::getInstance()->openPromotedLink(requestId);
}

void IntroScene::slideWillShow(CCObject* /*object*/) {
  // Example: the play button goes from 0.4 to 0.48 of the height, the mascot from 0.2 to 0.16 of
  // the width and the more button from 0.8 to 0.84, all in 0.9 s; the logo does not move.
  const float W = visibleSize.width, y = 0.48f * visibleSize.height;
  struct Move {
    CCMenuItemSprite* button;
    float x;
  } moves[] = {{playButton, W / 2}, {mascotButton, 0.16f * W}, {moreButton, 0.84f * W}};
  for (const Move& m : moves)
    if (m.button) m.button->runAction(CCEaseExponentialInOut::create(CCMoveTo::create(0.9f, CCPoint(m.x, y))));
}

void IntroScene::prepareToLeave() {
  if (CCMenu* menu = dynamic_cast<CCMenu*>(getChildByTag(kMenuTag))) menu->setEnabled(false);
  iOSBridge::IOSWrapper::getInstance()->clearDelegate();
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

float IntroScene::randomFloatInRange(float a, float b) { return ::randomFloatInRange(a, b); }
