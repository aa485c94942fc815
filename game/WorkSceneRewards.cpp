// The treatment scene's completion steps of the opening problem (the muddy coat's sponge and
// towel, the rash's tissue, the buttons that come in afterwards) and its reward trays: presents
// and food to drop on the scene, and the food tray's second page with the maker's companion
// games behind the parental gate.
#include <cstdlib>

#include "audio/SimpleAudioEngine.h"
#include "bridge/IOSWrapper.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/GameHelpers.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "game/WorkScene.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

// The action tag of a tray's slide.
constexpr int kTraySlideTag = 0;

// The companion games on the food tray's second page: the button's tag (the gate's request id),
// its picture, and the store page that a passed gate opens.
struct CompanionGame {
  int tag;
  const char* picture;
  const char* storeURL;
};
const CompanionGame kCompanionGames[4] = {
    {12, "pc_food_promo_game_1.png", "https://apps.apple.com/app/tansyvale/id1000000012?mt=8&at=Kp7wZr"},
    {22, "pc_food_promo_game_2.png", "https://apps.apple.com/app/lumbrell/id1000000002?mt=8&at=Kp7wZr"},
    {432, "pc_food_promo_game_3.png", "https://apps.apple.com/app/gorsebrook/id1000000432?mt=8&at=Kp7wZr"},
    {152, "pc_food_promo_game_4.png", "https://apps.apple.com/app/quillfen-farm/id1000000152?mt=8&at=Kp7wZr"},
};
// Where the four buttons sit on the holder, as fractions of its size, in table order.
const CCPoint kCompanionSpots[4] = {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.35f}, {0.75f, 0.35f}};

// The progress bar's hop after a finished step.
void hop(QFProgressTimer* bar) {
  if (bar) bar->runAction(CCJumpBy::create(0.7f, CCPointZero, 15, 2));
}

// A move out of the way, eased in.
CCActionInterval* slideTo(float seconds, const CCPoint& to) { return CCEaseIn::create(CCMoveTo::create(seconds, to), 1); }

// A uniform fraction in [0, 1) from the C library's generator, which the game never seeds.
float libraryFraction() { return static_cast<float>(rand()) / 2147483648.0f; }

}  // namespace

// ---- Completion steps of the opening problem ---------------------------------------------------

void WorkScene::finishMuck() {
  const float W = visibleSize.width;
  // The washing is done: its sound stops and the bar hops.
  stopLoopingEffect();
  muckDone = true;
  hop(progressBar);
  CCNode* sponge = toolLayer->getChildByTag(TAG_SPONGE);
  CCNode* towel = toolLayer->getChildByTag(TAG_TOWEL);
  const float spongeY = sponge ? sponge->getPositionY() : 0;
  // The bubbles and the sponge slide off to the right; the bubbles stop once they are out.
  if (spongeBubbles) {
    spongeBubbles->runAction(
        CCSequence::create(slideTo(0.4f, CCPoint(1.5f * W, spongeY)),
                           CCCallFunc::create(this, callfunc_selector(WorkScene::stopSpongeBubbles)), nullptr));
  }
  if (sponge) sponge->runAction(slideTo(0.4f, CCPoint(1.5f * W, spongeY)));
  // The water fades only while the towel rubs it: the towel raises this speed from 0.
  if (CCNode* water = getChildByTag(TAG_WATER)) {
    water->stopAllActions();
    if (towelSpeed) towelSpeed->release();
    towelSpeed = CCSpeed::create(
        CCSequence::create(CCFadeOut::create(2.5f), CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)),
                           CCCallFunc::create(this, callfunc_selector(WorkScene::finishWater)), nullptr),
        0);
    towelSpeed->setTag(TAG_WATER);
    towelSpeed->retain();
    water->runAction(towelSpeed);
  }
  // The towel comes in and wobbles until it is picked up.
  if (towel) {
    towel->stopAllActions();
    towel->runAction(CCSequence::create(slideTo(0.4f, CCPoint(0.85f * W, towel->getPositionY())),
                                        CCCallFuncN::create(this, callfuncN_selector(WorkScene::wobbleTissue)),
                                        nullptr));
  }
  // A star for the washing.
  playSound("jm_checklist_star.mp3");
  if (sponge) starBurstAt(sponge->getPosition());
}

void WorkScene::stopSpongeBubbles() {
  if (spongeBubbles) spongeBubbles->stopSystem();
}

void WorkScene::finishWater() {
  const float W = visibleSize.width;
  stopLoopingEffect();
  waterDone = true;
  hop(progressBar);
  CCNode* towel = toolLayer->getChildByTag(TAG_TOWEL);
  if (towel) towel->runAction(slideTo(0.4f, CCPoint(1.5f * W, towel->getPositionY())));
  playSound("jm_checklist_star.mp3");
  stopAllActions();
  runAction(CCSequence::create(CCDelayTime::create(1.0f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::endFirstProblem)), nullptr));
  if (towel) starBurstAt(towel->getPosition());
}

void WorkScene::finishRash() {
  const float W = visibleSize.width, H = visibleSize.height;
  firstProblemKind = -1;
  stopLoopingEffect();
  // On a phone the card goes, and the settings cog, put under it for the rash, comes back on top.
  if (!isTabletLayout) {
    if (instructionCard) instructionCard->hide(nullptr);
    if (CCNode* cog = getChildByTag(TAG_SETTINGS_COG)) reorderChild(cog, 499);
  }
  // The tissue slides away with a star; the spot view closes, and two seconds later the checkup
  // starts.
  hop(progressBar);
  CCNode* tissue = toolLayer->getChildByTag(TAG_TISSUE);
  if (tissue) tissue->runAction(slideTo(0.4f, CCPoint(1.5f * W, 0.15f * H)));
  playSound("jm_checklist_star.mp3");
  runAction(CCSequence::create(CCDelayTime::create(0.25f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::closeSpotView)),
                               CCDelayTime::create(2.0f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::endFirstProblem)), nullptr));
  if (tissue) starBurstAt(tissue->getPosition());
}

void WorkScene::afterFirstProblem() {
  const float W = visibleSize.width;
  tickleEnabled = true;
  const float n = nextButton->getContentSize().width;
  nextButton->runAction(
      CCEaseElasticIn::create(CCMoveTo::create(1.5f, CCPoint(W - 0.55f * n, nextButton->getPositionY())), 2.0f));
  checklistButton->runAction(
      CCEaseElasticIn::create(CCMoveTo::create(1.5f, CCPoint(0.9f * W, checklistButton->getPositionY())), 2.0f));
}

// ---- Rewards -------------------------------------------------------------------------------------

void WorkScene::clearTreatmentStage() {
  const float W = visibleSize.width;
  resetTouchState();
  firstProblemKind = -1;
  // The tray, its switch and the checklist button leave the stage for the rewards.
  toolTray->runAction(slideTo(0.25f, CCPoint(-0.5f * W, toolTray->getPositionY())));
  traySwitchButton->runAction(slideTo(0.25f, CCPoint(-0.5f * W, traySwitchButton->getPositionY())));
  checklistButton->runAction(
      CCEaseElasticIn::create(CCMoveTo::create(0.5f, CCPoint(1.5f * W, checklistButton->getPositionY())), 2.0f));
  // The two tray tabs slide off at their own scales.
  const struct {
    int tag;
    float scale;
  } kTabs[2] = {{TAG_BASIC_TAB, 1.0f}, {TAG_EXPERT_TAB, 0.6f}};
  for (const auto& t : kTabs) {
    CCNode* tab = getChildByTag(t.tag);
    if (!tab) continue;
    tab->runAction(CCEaseIn::create(CCMoveTo::create(0.5f, CCPoint(-0.5f * W, tab->getPositionY())), 2));
    tab->runAction(CCScaleTo::create(0.5f, t.scale));
  }
  // The dog barks; the bar and the card go.
  playDogAnimation("Barking");
  if (progressBar) progressBar->hide(nullptr);
  if (instructionCard) instructionCard->hide(nullptr);
}

namespace {

// A hidden tray below the screen, narrowed to the window when it is wider, just over the dim layer.
CCSprite* makeTrayCover(WorkScene* scene) {
  const float W = scene->visibleSize.width, H = scene->visibleSize.height;
  CCSprite* tray = WorkScene::fileSprite("9. Present/ear_tray_present_2.png");
  tray->setVisible(false);
  tray->setPosition(CCPoint(W / 2, -H / 2));
  const float width = tray->getContentSize().width;
  if (width > W) tray->setScale(W / width);
  scene->addChild(tray, scene->dimLayer->getZOrder() + 1);
  return tray;
}

// The tray's close button in its own menu at the tray's top right corner.
void addTrayCloseButton(WorkScene* scene, CCSprite* tray, SEL_MenuHandler handler) {
  CCMenuItemSprite* close = createMenuItemSprite("ear_btn_close.png", scene, handler);
  if (!close) {
    CCLog("WorkScene: no image ear_btn_close.png");
    return;
  }
  close->setScale(0.6f);
  CCMenu* menu = CCMenu::create(close, nullptr);
  const CCExtent& size = tray->getContentSize();
  menu->setPosition(CCPoint(size.width - 10, size.height - 10));
  tray->addChild(menu);
}

// A menu button of the tray, or null (logged) when its picture is missing.
CCMenuItemSprite* rewardButton(WorkScene* scene, const char* picture, SEL_MenuHandler handler, int tag,
                             const CCPoint& position) {
  CCMenuItemSprite* button = createMenuItemSprite(picture, scene, handler);
  if (!button) {
    CCLog("WorkScene: no image %s", picture);
    return nullptr;
  }
  button->setTag(tag);
  button->setPosition(position);
  return button;
}

}  // namespace

void WorkScene::buildPresentTray() {
  trayShownPosition = CCPoint(visibleSize.width / 2, visibleSize.height / 2);
  presentTrayCover = makeTrayCover(this);
  const float h = presentTrayCover->getContentSize().height;
  // Twelve presents, three to a row.
  CCArray* buttons = CCArray::create();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int i = 3 * r + c;
      CCString* picture = CCString::createWithFormat("9. Present/ear_tray_present_btn_%d.png", i + 1);
      const CCPoint at(0.5f * (180 * c + 85), h + 0.5f * (-175 * r - 110));
      if (CCMenuItemSprite* button =
              rewardButton(this, picture->cString(), menu_selector(WorkScene::presentChosen), i, at)) {
        button->setEnabled(true);
        buttons->addObject(button);
      }
    }
  }
  CCMenu* menu = CCMenu::createWithArray(buttons);
  menu->setPosition(CCPointZero);
  presentTrayCover->addChild(menu);
  addTrayCloseButton(this, presentTrayCover, menu_selector(WorkScene::togglePresentTray));
  // The chosen presents are placed on this layer, over the dog.
  presentItems = CCNode::create();
  addChild(presentItems, 50);
  presentImages.clear();
  for (int i = 1; i <= 12; ++i)
    presentImages.push_back(CCString::createWithFormat("9. Present/ear_tray_present_item_%d.png", i)->cString());
}

void WorkScene::buildFoodTray() {
  foodTrayCover = makeTrayCover(this);
  const CCExtent tray = foodTrayCover->getContentSize();
  const float h = tray.height;
  const ccColor4B clear{0, 0, 0, 0};

  // Page one: twelve foods and the way to page two.
  CCLayerColor* pageOne = CCLayerColor::create(clear, 512, 746);
  CCArray* buttons = CCArray::create();
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      const int i = c + 4 * r;
      CCString* picture = CCString::createWithFormat("9. Food/sans_food_tray_btn_%d.png", i + 1);
      const CCPoint at(0.5f * (120 * c + 85), h + 0.5f * (-175 * r - 110));
      if (CCMenuItemSprite* button = rewardButton(this, picture->cString(), menu_selector(WorkScene::foodChosen), i, at)) {
        button->setScale(0.95f);
        buttons->addObject(button);
      }
    }
  }
  CCMenu* foodMenu = CCMenu::createWithArray(buttons);
  foodMenu->setPosition(CCPointZero);
  pageOne->addChild(foodMenu, 50);
  const CCExtent& one = pageOne->getContentSize();
  if (CCMenuItemSprite* more = rewardButton(this, "pc_btn_more_food.png", menu_selector(WorkScene::showFoodPromoPage),
                                          -1, CCPoint(0.25f * one.width, 0.07f * one.height))) {
    CCMenu* moreMenu = CCMenu::create(more, nullptr);
    moreMenu->setPosition(CCPointZero);
    pageOne->addChild(moreMenu);
  }

  addTrayCloseButton(this, foodTrayCover, menu_selector(WorkScene::toggleFoodTray));

  // The chosen foods are placed on this layer, over the dog.
  foodItems = CCNode::create();
  addChild(foodItems, 50);
  foodImages.clear();
  for (int i = 1; i <= 12; ++i) foodImages.push_back(CCString::createWithFormat("9. Food/sans_food_%d.png", i)->cString());

  // The two pages side by side in a horizontal scroll view.
  foodPages = CCScrollView::create(CCExtent(256, 373));
  foodPages->setContentSize(CCExtent(512, 373));
  foodPages->setViewSize(CCExtent(256, 373));
  foodPages->setPosition(CCPoint(0.01f * CCDirector::sharedDirector()->getWinSize().width, 0));
  foodPages->setDirection(kCCScrollViewDirectionHorizontal);
  foodTrayCover->addChild(foodPages, 500);
  foodPages->addChild(pageOne);

  // Page two: the maker's companion games, each behind the parental gate.
  CCLayerColor* pageTwo = CCLayerColor::create(clear, 266.5f, 373);
  pageTwo->setPosition(CCPoint(266.5f, 0));
  foodPages->addChild(pageTwo);
  CCSprite* holder = fileSprite("pc_food_promo_qf_holder.png");
  holder->setPosition(localPoint(pageTwo, 0.45f, 0.475f));
  pageTwo->addChild(holder);
  CCSprite* title = fileSprite("pc_food_promo_title.png");
  title->setPosition(localPoint(pageTwo, 0.45f, 0.85f));
  pageTwo->addChild(title);
  CCArray* games = CCArray::create();
  for (int k = 0; k < 4; ++k) {
    const CCPoint at = localPoint(holder, kCompanionSpots[k].x, kCompanionSpots[k].y);
    if (CCMenuItemSprite* game = rewardButton(this, kCompanionGames[k].picture,
                                            menu_selector(WorkScene::moreGamesCallback), kCompanionGames[k].tag, at))
      games->addObject(game);
  }
  CCMenu* gameMenu = CCMenu::createWithArray(games);
  gameMenu->setPosition(CCPointZero);
  holder->addChild(gameMenu);
  holder->setScale(0.8f);

  // The update loop swaps the dots' opacities by the page on show.
  for (int k = 0; k < 2; ++k) {
    foodPageDots[k] = fileSprite("pc_food_tray_dots_active.png");
    foodPageDots[k]->setPosition(CCPoint((k == 0 ? 0.475f : 0.575f) * tray.width, 0.035f * tray.height));
    foodTrayCover->addChild(foodPageDots[k]);
  }
  foodPageDots[1]->setOpacity(75);
}

namespace {

// Opens or closes one reward tray; a tray that is sliding ignores the press.
void toggleTray(WorkScene* scene, CCSprite* tray, CCNode* rewardButton, CCCallFuncSelector hidden) {
  if (!tray) return;
  // A press stops the reward button's pulse.
  if (rewardButton) rewardButton->stopAllActions();
  if (CCDirector::sharedDirector()->getActionManager()->getActionByTag(kTraySlideTag, tray)) return;
  CCLayerColor* dim = scene->dimLayer;
  if (!tray->isVisible()) {
    // In: the tray slides up over a dimmed scene, and the reward buttons wait.
    tray->setVisible(true);
    CCAction* slide = CCEaseBackOut::create(CCMoveTo::create(0.4f, scene->trayShownPosition));
    slide->setTag(kTraySlideTag);
    tray->runAction(slide);
    dim->setVisible(true);
    dim->runAction(CCFadeTo::create(0.24f, 120));
    Chime::SimpleAudioEngine::sharedEngine()->playEffect("UI_ButtonPush.mp3", false, 1.0f, 0.0f, 1.0f);
    scene->rewardMenu->setEnabled(false);
  } else {
    // Out: the dim fades, the tray slides down and hides, and the reward buttons work again.
    dim->runAction(CCSequence::create(CCFadeTo::create(0.3f, 0),
                                      CCCallFuncN::create(scene, callfuncN_selector(WorkScene::hideNode)), nullptr));
    const CCPoint below = scene->trayShownPosition - CCPoint(0, 2 * tray->getPositionY());
    CCAction* slide = CCSequence::create(CCEaseBackIn::create(CCMoveTo::create(0.3f, below)),
                                         CCCallFunc::create(scene, hidden), nullptr);
    slide->setTag(kTraySlideTag);
    tray->runAction(slide);
    scene->rewardMenu->setEnabled(true);
  }
}

// Drops picture i of the list onto the holder, somewhere on the window's diagonal, closes the
// tray and shows the bin.
void dropReward(WorkScene* scene, CCObject* sender, const std::vector<std::string>& pictures, CCNode* holder) {
  CCNode* button = dynamic_cast<CCNode*>(sender);
  if (!button || !holder) return;
  const int i = button->getTag();
  if (i < 0 || i >= static_cast<int>(pictures.size())) return;
  CCSprite* item = WorkScene::fileSprite(pictures[static_cast<size_t>(i)].c_str());
  const float along = 0.2f + 0.6f * libraryFraction();
  item->setPosition(CCPoint(along * scene->visibleSize.width, along * scene->visibleSize.height));
  holder->addChild(item);
}

}  // namespace

void WorkScene::togglePresentTray(CCObject*) {
  toggleTray(this, presentTrayCover, presentButton, callfunc_selector(WorkScene::hidePresentTray));
}

void WorkScene::toggleFoodTray(CCObject*) {
  toggleTray(this, foodTrayCover, foodButton, callfunc_selector(WorkScene::hideFoodTray));
}

void WorkScene::hidePresentTray() {
  if (presentTrayCover) presentTrayCover->setVisible(false);
}

void WorkScene::hideFoodTray() {
  if (foodTrayCover) foodTrayCover->setVisible(false);
}

void WorkScene::presentChosen(CCObject* sender) {
  dropReward(this, sender, presentImages, presentItems);
  togglePresentTray(nullptr);
  trashCan->runAction(CCScaleTo::create(0.3f, 1.0f));
}

void WorkScene::foodChosen(CCObject* sender) {
  dropReward(this, sender, foodImages, foodItems);
  toggleFoodTray(nullptr);
  trashCan->runAction(CCScaleTo::create(0.3f, 1.0f));
}

void WorkScene::showFoodPromoPage(CCObject*) {
  if (!foodPages) return;
  foodPages->setContentOffsetInDuration(CCPoint(-0.5f * foodPages->getContentSize().width, 0), 0.4f);
}

void WorkScene::parentalGatePassed(int requestId) {
  CCLogDebug("GOT VALID SWIPE - PARENTLAYER with ID %d", requestId);
  for (const CompanionGame& game : kCompanionGames) {
    if (game.tag != requestId) continue;
    iOSBridge::IOSWrapper::getInstance()->openURL(CCString::create(game.storeURL));
    return;
  }
}
