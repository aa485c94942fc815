// The dog selection: a vertical list of eight dog buttons at the right edge of a room; touching
// one brings that dog, standing, into the room with the look of its ailment, growling or
// panting, with a pulsing play button at its feet that opens the treatment. Back returns to the
// title. A plane crosses the sky and a dog's eyes blink in the kennel.
#pragma once

#include <map>

#include "bridge/IOSWrapper.h"
#include "engine/base/CCGeometry.h"
#include "engine/layers/CCLayer.h"
#include "extensions/rig/RigAnimationState.h"
#include "extensions/table/CCTableView.h"
#include "extensions/table/CCTableViewDataSource.h"
#include "extensions/table/CCTableViewDelegate.h"

namespace canvas {
class CCArray;
class CCLayerColor;
class CCObject;
class CCScene;
class CCSprite;
namespace extension {
class CCSkeletonAnimation;
}
}  // namespace canvas

class ChooseScene : public canvas::CCLayer,
                    public iOSBridge::Callbacks::BridgeCallback,
                    public canvas::extension::CCTableViewDataSource,
                    public canvas::extension::CCTableViewDelegate {
 public:
  enum {
    kBackTag = 21857,
    kPlayTag = 4887678,
    kTitleTag = 888,
    kPlayMenuTag = 0,
    kDogPictureTag = 123456,
    kNamePlateTag = 103,
    kCellCount = 10,
  };

  static canvas::CCScene* scene();
  // Autoreleased, or null when the layer cannot initialise.
  static ChooseScene* create();
  ~ChooseScene() override;

  bool init() override;
  void onEnterTransitionDidFinish() override;
  // Draws the list a second time, unclipped, while the kit's panel is shown.
  void visit() override;
  // The layer takes touches but leaves them to the list and the menus.
  void ccTouchesBegan(canvas::CCSet* touches, canvas::CCEvent* event) override;
  void ccTouchesMoved(canvas::CCSet* touches, canvas::CCEvent* event) override;
  void ccTouchesEnded(canvas::CCSet* touches, canvas::CCEvent* event) override;
  void promptCancelled() override;

  // The list: ten cells (eight dogs, a blank slot and a half-size spacer); none once leaving.
  unsigned int numberOfCells(canvas::extension::CCTableView* table) override;
  canvas::CCExtent cellSizeAtIndex(canvas::extension::CCTableView* table, unsigned int index) override;
  canvas::extension::CCTableViewCell* cellForIndex(canvas::extension::CCTableView* table, unsigned int index) override;
  void cellTouched(canvas::extension::CCTableView* table, canvas::extension::CCTableViewCell* cell) override;
  void cellHighlighted(canvas::extension::CCTableView* table, canvas::extension::CCTableViewCell* cell) override;
  void cellUnhighlighted(canvas::extension::CCTableView* table, canvas::extension::CCTableViewCell* cell) override;
  void scrollViewDidScroll(canvas::extension::CCScrollView* view) override;
  void scrollViewDidZoom(canvas::extension::CCScrollView* view) override;

  void menuCallback(canvas::CCObject* sender);
  // Shows dog n (1..8), building it first when needed, and hides the others.
  void showDog(int dog);
  // Builds the standing dog of list index 0..7 once, with its drawn problem kind's look.
  void createStandingDog(int index);
  void planeArrived(canvas::CCNode* plane);
  void onAnimationEvent(canvas::extension::CCSkeletonAnimation* skeleton, int trackIndex, RigEventType type,
                        RigEvent* event, int loopCount);
  void playDogAnimation(const char* name, canvas::extension::CCSkeletonAnimation* skeleton);
  // Touches off, the standing dogs let go, no more cells, the plane silenced, the bridge's
  // progress view hidden and its callback forgotten, every observer of this layer removed.
  void prepareToLeave();
  void enableTable();
  void onPanelWillShow(canvas::CCObject* object);
  void onPanelWillHide(canvas::CCObject* object);

  static float randomFloatInRange(float a, float b);
  // A drawn tilt pushed out of the band around zero: (0, 1.5) gives 1.5, (-1.5, 0) gives -1.5.
  static float pushedTilt(float drawn);
  // The tilt a touch turns a picture to: -2r for 0 < |r| < 3.5, otherwise -r.
  static float flippedTilt(float r);

  canvas::extension::CCTableView* getTableView() const { return tableView; }
  canvas::CCLayerColor* getStandingDogLayer() const { return standingDogLayer; }
  canvas::extension::CCSkeletonAnimation* getCurrentDog() const { return currentDog; }
  bool isTableTouchAllowed() const { return tableTouchAllowed; }
  bool isLeaving() const { return leaving; }
  bool isDogIdle() const { return dogIdle; }
  unsigned int getPlaneSoundId() const { return planeSoundId; }

 private:
  void flyPlane();

  canvas::CCSprite* background = nullptr;  // a child
  canvas::CCSprite* plane = nullptr;       // a child
  bool leaving = false;
  canvas::CCExtent visibleSize;
  canvas::CCSprite* title = nullptr;  // a child
  unsigned int planeSoundId = 0;
  float titleScale = 1.0f;
  canvas::extension::CCSkeletonAnimation* currentDog = nullptr;  // a child of standingDogLayer
  canvas::CCArray* cellsArray = nullptr;                          // retained
  bool panelShowing = false;
  canvas::extension::CCTableView* tableView = nullptr;  // a child
  canvas::CCLayerColor* standingDogLayer = nullptr;     // a child
  // Every cell built, each holding the reference of its construction until the scene dies.
  std::map<unsigned int, canvas::extension::CCTableViewCell*> cellsByIndex;
  canvas::CCExtent cellSize{178, 178};
  bool tableTouchAllowed = false;
  float skeletonScale = 0.25f;
  bool dogIdle = false;
  canvas::CCArray* standingDogs = nullptr;  // retained; null once leaving
};
