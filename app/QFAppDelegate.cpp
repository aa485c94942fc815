// The base delegate's launch and background steps.
#include "app/QFAppDelegate.h"

#include <pawclinic/AssetKey.h>

#include "app/KitLaunch.h"
#include "app/ScreenSetup.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/base/CCBool.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/linux/CCEGLView.h"
#include "engine/support/CCNotificationCenter.h"
#include "engine/support/CCUserSettings.h"
#include "engine/support/ZipUtils.h"

using namespace canvas;

// Always returns true. The director gets its GL view before setupScreen, which reads that view's
// frame size.
bool QFAppDelegate::applicationDidFinishLaunching() {
  // The key's words go in at scattered points of the set-up, as the engine reads them later.
  ccSetCCZKeyPart(1, pawclinic::kAssetKey[1]);
  CCDirector* director = CCDirector::sharedDirector();
  ccSetCCZKeyPart(3, pawclinic::kAssetKey[3]);
  director->setOpenGLView(CCEGLView::sharedOpenGLView());
  director->setDisplayStats(false);
  ccSetCCZKeyPart(2, pawclinic::kAssetKey[2]);
  director->setAnimationInterval(1.0 / 60);
  setupScreen();
  ccSetCCZKeyPart(0, pawclinic::kAssetKey[0]);

  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // Clears the flag that applicationDidEnterBackground sets to true. The settings are synchronised
  // after each write.
  settings->setBoolForKey("APP_IN_BACKGROUND", false);
  settings->synchronize();
  // Nothing in these three methods clears APP_JUST_LAUNCHED.
  settings->setBoolForKey("APP_JUST_LAUNCHED", true);
  settings->synchronize();

  startCrossPromotion();
  return true;
}

void QFAppDelegate::applicationDidEnterBackground() {
  // Frames stop first. Then the flag is stored and WILL_ENTER_BACKGROUND is posted, and only after
  // that are music and effects paused.
  CCDirector::sharedDirector()->stopAnimation();
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  settings->setBoolForKey("APP_IN_BACKGROUND", true);
  settings->synchronize();
  CCNotificationCenter::sharedNotificationCenter()->postNotification("WILL_ENTER_BACKGROUND", CCBool::create(true));
  Chime::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
  Chime::SimpleAudioEngine::sharedEngine()->pauseAllEffects();
}

void QFAppDelegate::applicationWillEnterForeground() {
  CCDirector::sharedDirector()->startAnimation();
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  settings->setBoolForKey("APP_IN_BACKGROUND", false);
  settings->synchronize();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  center->postNotification("WILL_ENTER_FOREGROUND", CCBool::create(true));
  Chime::SimpleAudioEngine* audio = Chime::SimpleAudioEngine::sharedEngine();
  // Music resumes only when APP_MUTED is false. Effects resume either way.
  if (settings->boolForKey("APP_MUTED")) {
    audio->pauseBackgroundMusic();
  } else {
    audio->resumeBackgroundMusic();
  }
  audio->resumeAllEffects();
  // The scene-change notification is posted only once hasPlayedBefore is set.
  if (settings->boolForKey("hasPlayedBefore")) {
    center->postNotification("QFCOLLECT_SCENE_CHANGE", CCBool::create(true));
  }
}
