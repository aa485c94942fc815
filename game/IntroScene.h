// The title screen: the first scene at launch and the one the other scenes return to. Drifting
// clouds and a bobbing title over the shop, a pulsing play button that leads to the dog
// selection, and three more-games buttons that open the kit's panel. It starts the looped title
// music unless the player muted it, and the first title screen after launch fades in from white.
#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/layers/CCLayer.h"
#include "promo/QFParentalGateDelegate.h"

namespace canvas {
class CCLayerColor;
class CCMenuItemSprite;
class CCNode;
class CCObject;
class CCScene;
}  // namespace canvas

class IntroScene : public canvas::CCLayer, public QFParentalGateDelegate {
 public:
  enum {
    kPlayTag = 4887678,
    kMoreGamesTag = 432349976,
    kMenuTag = 766588,
    kLaunchOverlayZ = 1600,
  };

  // A new scene holding the title layer as its only child.
  static canvas::CCScene* scene();
  // Autoreleased, or null when the layer cannot initialise.
  static IntroScene* create();
  ~IntroScene() override;

  bool init() override;
  void onEnterTransitionDidFinish() override;

  // The handler of every button, by the sender's tag.
  void menuCallback(canvas::CCObject* sender);
  // A passed parental gate: opens the promoted link of a known request id.
  void parentalGatePassed(int requestId) override;
  // The kit's sliding advert comes up: the three lower buttons move up out of its way.
  void slideWillShow(canvas::CCObject* object);
  // A cloud reached the right edge: it starts over from the left at a new height and pace.
  void cloudArrived(canvas::CCNode* cloud);
  void enableMenu();
  // The menu off, the bridge's stored callback forgotten, every observer of this layer removed.
  void prepareToLeave();

  // a + (b - a) x u with u in [0, 1): the scene's animation timings.
  static float randomFloatInRange(float a, float b);

  canvas::CCLayerColor* getLaunchOverlay() const { return launchOverlay; }
  canvas::CCMenuItemSprite* getPlayButton() const { return playButton; }
  canvas::CCMenuItemSprite* getMoreButton() const { return moreButton; }
  canvas::CCMenuItemSprite* getMascotButton() const { return mascotButton; }

 private:
  // Sends the cloud across the screen from where it stands, then calls cloudArrived.
  void flyCloud(canvas::CCNode* cloud, float minimumPause);

  canvas::CCLayerColor* launchOverlay = nullptr;  // a child, or null
  canvas::CCExtent visibleSize;
  canvas::CCMenuItemSprite* playButton = nullptr;    // held by the menu
  canvas::CCMenuItemSprite* moreButton = nullptr;    // held by the menu
  canvas::CCMenuItemSprite* mascotButton = nullptr;  // held by the menu
};
