// The game's application delegate: after the maker's launch it runs the first scene and
// preloads the button sound. One instance lives for the whole program (made before main).
#pragma once

#include "app/QFAppDelegate.h"

class AppDelegate : public QFAppDelegate {
 public:
  bool applicationDidFinishLaunching() override;
};
