// The settings cog (see MenuClass.h).
#include "game/MenuClass.h"

#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/actions/CCCallFunc.h"
#include "engine/actions/CCEaseElastic.h"
#include "engine/actions/CCEaseExponential.h"
#include "engine/actions/CCMoveTo.h"
#include "engine/actions/CCSequence.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/layers/CCLayer.h"
#include "engine/menu/CCMenu.h"
#include "engine/menu/CCMenuItemSprite.h"
#include "engine/support/CCNotificationCenter.h"
#include "engine/support/CCUserSettings.h"
#include "engine/transitions/CCTransitionFade.h"
#include "game/GameHelpers.h"
#include "game/GameState.h"
#include "game/IntroScene.h"

using namespace canvas;

namespace {
// The title track: unmuting starts it from here, whatever scene is running.
const char* const kTitleMusic = "pc_looped_purchased_leveled.mp3";
const ccColor3B kGrey{100, 100, 100};
const ccColor3B kWhite{255, 255, 255};
}  // namespace

MenuClass* MenuClass::create() {
  MenuClass* cog = new MenuClass();
  if (!cog->init()) {
    delete cog;
    return nullptr;
  }
  cog->autorelease();
  return cog;
}

void MenuClass::setupMenu(CCLayer* host, const CCExtent& size) {
  hostLayer = host;
  // The host is stored even when it is null, and toggleMenu then does nothing but play its sound.
  if (!host) return;

  cogButton = createMenuItemSprite("pc_btn_cog.png", this, menu_selector(MenuClass::menuCallback));
  muteButton = createMenuItemSprite("pc_choose_btn_mute.png", this, menu_selector(MenuClass::menuCallback));
  homeButton = createMenuItemSprite("pc_choose_btn_home.png", this, menu_selector(MenuClass::menuCallback));
  // Any missing image clears all three pointers and leaves buttonsMenu null, so toggleMenu returns
  // after its sound, and endMove and endClose skip the buttons.
  if (!cogButton || !muteButton || !homeButton) {
    CCLog("MenuClass: the cog's button images are missing");
    cogButton = muteButton = homeButton = nullptr;
    return;
  }

  // The cog sits at 90 percent of the width and 92.5 percent of the height of the given size.
  cogButton->setPosition(CCPoint(size.width * 0.9f, size.height * 0.925f));
  cogButton->setTag(kCogTag);
  CCMenu* cogMenu = CCMenu::create(cogButton, nullptr);
  cogMenu->setPosition(CCPointZero);
  // The tag lets toggleMenu find the cog's menu later and keep the buttons just below it.
  host->addChild(cogMenu, kCogMenuZ, kCogMenuTag);

  muteButton->setScale(0.6f);
  // A muted game shows the mute button grey from the start.
  if (CCUserSettings::sharedUserSettings()->boolForKey(GameState::kSoundDisabled)) muteButton->setColor(kGrey);
  homeButton->setScale(0.6f);

  buttonsMenu = CCMenu::create(muteButton, homeButton, nullptr);
  muteButton->setTag(kMuteTag);
  homeButton->setTag(kHomeTag);
  // Giving the buttons the same anchor as the cog makes a button placed at the cog's position sit
  // exactly under it.
  muteButton->setAnchorPoint(cogButton->getAnchorPoint());
  homeButton->setAnchorPoint(cogButton->getAnchorPoint());
  buttonsMenu->setPosition(CCPointZero);
  host->addChild(buttonsMenu, kCogMenuZ - 1);

  const CCPoint cog = cogButton->getPosition();
  // Example: a cog at (900, 740) with a content width of 100 puts mute out at (805, 740); with a
  // mute width of 80 (content size is unscaled), the tablet factor 0.65 puts home 52 further left,
  // at (753, 740).
  muteOutPosition = cog + CCPoint(-0.95f * cogButton->getContentSize().width, 0);
  const float k = isTabletLayout ? 0.65f : 0.63f;
  homeOutPosition = muteOutPosition + CCPoint(-k * muteButton->getContentSize().width, 0);

  muteButton->setPosition(cog);
  homeButton->setPosition(cog);
  muteButton->setVisible(false);
  homeButton->setVisible(false);
  moving = false;
}

void MenuClass::menuCallback(CCObject* sender) {
  CCNode* button = dynamic_cast<CCNode*>(sender);
  if (!button) return;
  Chime::SimpleAudioEngine* audio = Chime::SimpleAudioEngine::sharedEngine();
  switch (button->getTag()) {
    case kHomeTag:
      audio->playEffect("UI_ButtonPush.mp3");
      CCNotificationCenter::sharedNotificationCenter()->postNotification(kReplaceSceneCalled);
      CCDirector::sharedDirector()->replaceScene(CCTransitionFade::create(0.5f, IntroScene::scene(), kWhite));
      break;
    case kCogTag:
      toggleMenu();
      break;
    case kMuteTag: {
      // Remembered without a flush: the store saves it when the app goes to the background.
      CCUserSettings* settings = CCUserSettings::sharedUserSettings();
      if (!settings->boolForKey(GameState::kSoundDisabled)) {
        // Muting stops the track and greys the button; unmuting starts the title track from its
        // beginning, whatever was playing before the stop.
        audio->stopBackgroundMusic();
        settings->setBoolForKey(GameState::kSoundDisabled, true);
        muteButton->setColor(kGrey);
      } else {
        audio->playBackgroundMusic(kTitleMusic, true);
        settings->setBoolForKey(GameState::kSoundDisabled, false);
        muteButton->setColor(kWhite);
      }
      break;
    }
    default:
      break;
  }
}

void MenuClass::toggleMenu() {
  Chime::SimpleAudioEngine::sharedEngine()->playEffect("Settings_Cog_Push.caf");
  if (!hostLayer || !buttonsMenu) return;
  // One below the cog wherever the scene has put the cog since (under a card, say).
  CCNode* cogMenu = hostLayer->getChildByTag(kCogMenuTag);
  hostLayer->reorderChild(buttonsMenu, (cogMenu ? cogMenu->getZOrder() : kCogMenuZ) - 1);

  const CCPoint cog = cogButton->getPosition();
  // The open or closed state is read from the mute button's whole-number x: equal to the cog means
  // closed, equal to the out position means open, and a button in mid-slide matches neither.
  const int muteX = static_cast<int>(muteButton->getPositionX());
  if (muteX == static_cast<int>(cog.x) && !moving) {
    moving = true;
    muteButton->setVisible(true);
    homeButton->setVisible(true);
    // The buttons stay disabled through the slide; only the home button's action ends with
    // endMove, which works because both slides take 0.55 s.
    muteButton->setEnabled(false);
    homeButton->setEnabled(false);
    muteButton->runAction(CCEaseElasticOut::create(CCMoveTo::create(0.55f, muteOutPosition), 0.6f));
    homeButton->runAction(CCSequence::create(CCEaseElasticOut::create(CCMoveTo::create(0.55f, homeOutPosition), 0.6f),
                                             CCCallFunc::create(this, callfunc_selector(MenuClass::endMove)), nullptr));
  } else if (muteX == static_cast<int>(muteOutPosition.x) && !moving) {
    moving = true;
    muteButton->setEnabled(false);
    homeButton->setEnabled(false);
    // Closing keeps the buttons visible while they slide back; endClose hides them once home
    // reaches the cog after 0.4 s.
    muteButton->runAction(CCEaseExponentialOut::create(CCMoveTo::create(0.4f, cog)));
    homeButton->runAction(CCSequence::create(CCEaseExponentialOut::create(CCMoveTo::create(0.4f, cog)),
                                             CCCallFunc::create(this, callfunc_selector(MenuClass::endClose)), nullptr));
  }
  // Otherwise a slide is running: the press only sounds.
}

void MenuClass::endMove() {
  // moving is cleared first; enabling needs the buttons, which are absent when setupMenu gave up.
  moving = false;
  if (!muteButton) return;
  muteButton->setEnabled(true);
  homeButton->setEnabled(true);
}

void MenuClass::endClose() {
  if (muteButton) {
    muteButton->setVisible(false);
    homeButton->setVisible(false);
  }
  endMove();
}
