// The settings cog of the treatment scene: a cog button in the upper right corner that slides
// two smaller buttons out to its left and back, mute (the looped music off and on, remembered in
// "soundDisabled") and home (back to the title). The holder of the buttons and their handler;
// the host scene retains it for its lifetime, since the buttons call it without retaining it.
#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/sprites/CCSprite.h"

namespace canvas {
class CCLayer;
class CCMenu;
class CCMenuItemSprite;
class CCObject;
}  // namespace canvas

class MenuClass : public canvas::CCSprite {
 public:
  enum {
    kCogTag = 2187466,
    kMuteTag = 3554121,
    kHomeTag = 784154,
    kCogMenuTag = 897767,
    kCogMenuZ = 499,
  };
  // Posted before the cog's home button replaces the scene, so the host cleans up first.
  static constexpr const char* kReplaceSceneCalled = "kReplaceSceneCalled";

  // Autoreleased; null when the sprite cannot initialise.
  static MenuClass* create();

  // Builds the cog and its two buttons on the host layer (not retained); size is the host's
  // visible size. The buttons start hidden behind the cog.
  void setupMenu(canvas::CCLayer* host, const canvas::CCExtent& size);
  void menuCallback(canvas::CCObject* sender);
  void toggleMenu();
  void endMove();
  void endClose();

  canvas::CCMenuItemSprite* getCogButton() const { return cogButton; }
  canvas::CCMenuItemSprite* getMuteButton() const { return muteButton; }
  canvas::CCMenuItemSprite* getHomeButton() const { return homeButton; }
  const canvas::CCPoint& getMuteOutPosition() const { return muteOutPosition; }
  const canvas::CCPoint& getHomeOutPosition() const { return homeOutPosition; }
  bool isMoving() const { return moving; }

 private:
  canvas::CCMenuItemSprite* cogButton = nullptr;   // held by the cog's menu
  canvas::CCMenuItemSprite* muteButton = nullptr;  // held by buttonsMenu
  canvas::CCMenuItemSprite* homeButton = nullptr;  // held by buttonsMenu
  canvas::CCMenu* buttonsMenu = nullptr;           // held by the host
  canvas::CCPoint muteOutPosition;
  canvas::CCPoint homeOutPosition;
  canvas::CCLayer* hostLayer = nullptr;  // not retained
  bool moving = false;
};
