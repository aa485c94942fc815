// The engine's one application object: the game's delegate derives from it. Exactly one may
// exist at a time (a second is a fatal error); run() starts the launch and then the frame loop.
// Main thread.
#pragma once

#include "engine/platform/CCApplicationProtocol.h"

namespace canvas {

class CCApplication : public CCApplicationProtocol {
 public:
  CCApplication();
  ~CCApplication() override;

  // The registered application; a fatal error when there is none.
  static CCApplication* sharedApplication();

  // Runs the delegate's applicationDidFinishLaunching and, when it succeeds, starts the frame
  // driver. 0 on success, 1 when the launch failed (the frame loop is then not started).
  int run();

  // Hands the interval to the frame driver (the director's startAnimation comes here).
  void setAnimationInterval(double interval) override;
  // The first of the user defaults' "AppleLanguages" (else the device profile's language),
  // mapped to the language values; any other language is English.
  ccLanguageType getCurrentLanguage() override;
  // kTargetIpad on a tablet profile, kTargetIphone otherwise.
  TargetPlatform getTargetPlatform() override;

 protected:
  static CCApplication* sm_pSharedApplication;  // not owned
};

}  // namespace canvas
