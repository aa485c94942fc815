// The ear-examination mini game that the otoscope opens: the inside of the dog's ear lies in
// darkness, the child drags a spotlight over it to find a wandering red spot and taps the spot
// five times; each tap bursts stars and fills a fifth of the progress bar, and after the fifth
// the ear fades and the scene pops itself off the director's stack, back to the treatment scene.
//
// Depends on the engine, the audio facade, the bridge (to forget its stored callback on the way
// out) and the game's widgets and helpers. Main thread only. Its pictures are looked up as files
// and, failing that, as frames; the hint is a frame of the treatment scene's sheets, which stay
// cached while this scene is pushed over it.
//
// The state is public so that the tests can read it; nodes are owned by their parents (not
// retained here).
#pragma once

#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/layers/CCLayer.h"

namespace canvas {
class CCEvent;
class CCNode;
class CCScene;
class CCSet;
class CCSprite;
}  // namespace canvas

class QFInstructionManager;
class QFProgressTimer;

class EarScopeScene : public canvas::CCLayer {
 public:
  // searchState values.
  static constexpr int32_t SEARCHING = 0;
  static constexpr int32_t FOUND = 2;
  // The tag of the spot's shrink-and-respawn sequence after a hit.
  static constexpr int TAG_HIT_SEQUENCE = 1234569;
  // The tag of the spotlight's glides onto a found spot.
  static constexpr int TAG_GLIDE = 0;

  // A scene holding a new EarScopeScene (autoreleased); the scene stays empty when the layer
  // cannot be made. Null only when no scene can be made.
  static canvas::CCScene* scene();
  // Two-phase creation: null (object deleted) when init fails.
  static EarScopeScene* create();

  EarScopeScene();
  ~EarScopeScene() override;

  // The ear, the bar and the hint, then the ear fades in and the spotlight is built. False only
  // when the layer base cannot initialise.
  bool init() override;
  // Moves the spot while searching, keeps the spotlight on a found spot, and tests for a find.
  void update(float dt) override;
  void onEnterTransitionDidFinish() override;
  void ccTouchesBegan(canvas::CCSet* touches, canvas::CCEvent* event) override;
  void ccTouchesMoved(canvas::CCSet* touches, canvas::CCEvent* event) override;
  void ccTouchesEnded(canvas::CCSet* touches, canvas::CCEvent* event) override;

  // The three ear pictures fade in over 0.5 s, then the spotlight is built.
  void revealEar();
  // The spotlight and the darkness tiles around it, in scopeNode at the window's centre.
  void buildSpotlight();
  // A burst of stars with its chime at the point; removed 2 s later.
  void burstStars(const canvas::CCPoint& point);
  void removeBurst(canvas::CCNode* burst);
  // The end of a hit: the spot reappears elsewhere and the spotlight glides back to the centre.
  void respawnSpot();
  // Once only: the ear fades and the scene leaves 0.75 s later.
  void finish();
  // The bridge forgets its callback and the director pops this scene.
  void leave();

  // ---- State ----
  canvas::CCExtent visibleSize;
  canvas::CCPoint spotVelocity;  // points per second
  canvas::CCSprite* redSpot = nullptr;
  canvas::CCSprite* earBack = nullptr;
  canvas::CCSprite* earTop = nullptr;
  canvas::CCNode* scopeNode = nullptr;    // null until the ear has faded in, and after finish
  canvas::CCSprite* spotlight = nullptr;  // null until the ear has faded in, and after finish
  canvas::CCPoint spotlightOffset;        // from scopeNode's position to the hole's centre
  QFProgressTimer* progressBar = nullptr;        // null after finish
  QFInstructionManager* instruction = nullptr;  // null when its frame is not cached
  int32_t searchState = SEARCHING;
  int32_t hitsRemaining = 5;
  bool touching = false;
  bool finished = false;

 private:
  // The find test's last result in the log (-1: none yet): it is logged when it changes, not at
  // each of the frames a finger searches.
  int32_t loggedSearchState = -1;
  // A sprite of the image as a file or else a frame; an empty sprite (logged) when neither exists.
  static canvas::CCSprite* picture(const char* name);
  // The spot's position in world space.
  canvas::CCPoint spotWorldPosition() const;
};
