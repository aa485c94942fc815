// The maker's base application delegate: on launch it hands the asset key to the engine, makes
// the director with the GL view and a 1/60 s frame interval, runs the screen set-up, writes the
// launch flags and starts the cross-promotion kit; in the background it stops the frames, marks
// "APP_IN_BACKGROUND" and pauses the sound, and undoes that in the foreground.
#pragma once

#include "engine/platform/linux/CCApplication.h"

class QFAppDelegate : protected canvas::CCApplication {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  using canvas::CCApplication::getCurrentLanguage;
  using canvas::CCApplication::getTargetPlatform;
  using canvas::CCApplication::run;
  using canvas::CCApplication::setAnimationInterval;
};
