// The game delegate's launch.
#include "app/AppDelegate.h"

#include "app/FirstScene.h"
#include "audio/SimpleAudioEngine.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/support/CCUserSettings.h"

using namespace canvas;

bool AppDelegate::applicationDidFinishLaunching() {
  // When the base launch fails, no scene is run and false is returned.
  if (!QFAppDelegate::applicationDidFinishLaunching()) return false;
  CCScene* scene = createFirstScene();
  if (!scene) {
    CCLog("AppDelegate: the first scene could not be built");
    return false;
  }
  // The flag is set to false before the first scene starts.
  CCUserSettings::sharedUserSettings()->setBoolForKey("APP_IN_BACKGROUND", false);
  CCDirector::sharedDirector()->runWithScene(scene);
  // Loaded ahead of time so the first button press plays without a load.
  Chime::SimpleAudioEngine::sharedEngine()->preloadEffect("UI_ButtonPush.mp3");
  return true;
}
