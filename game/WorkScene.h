// The treatment scene: the chosen dog lies on its cushion with the visit's problems drawn on it,
// the player picks tools from a tray at the left and treats the problems, a checklist of twelve
// tasks records the progress, and a gift opens the rewards at the end of the visit.
//
// One class, one header, its operations split by concern over several sources (the operations
// below are grouped under the same names; the state follows them, grouped by what it serves):
//   WorkScene.cpp             structure, set-up, the dog's voice and animations, observers, clean-up,
//                             the sprite, point and button helpers
//   WorkSceneProblems.cpp     the visit's problems, close-up contents and the opening problem's set-up
//   WorkSceneTray.cpp         the tool tray, its switch, the selection trays and endFirstProblem
//   WorkSceneTouches.cpp      touch dispatch, picking, carrying and returning tools, the arrow, the
//                             eyes, the shared sound rules
//   WorkSceneUpdate.cpp       the frame update, completeTask, closing a close-up, the x-ray reveal,
//                             the button menus, the reward buttons, the fireworks and the way out
//   WorkSceneChecklist.cpp    the checklist panel, star bursts and reward-tray dragging
//   WorkSceneExamTools.cpp    stethoscope, otoscope, x-ray
//   WorkSceneCloseUps.cpp     close-up views, the tools that work in them, the spot's plaster choice
//   WorkSceneDogTools.cpp     tools used on the dog
//   WorkSceneFirstProblem.cpp the opening problem's touches
//   WorkScenePlasters.cpp     plasters, casts and the bin
//   WorkSceneRewards.cpp      completion steps of the opening problem, the reward trays and the
//                             companion games behind the gate
//   WorkScenePhoto.cpp        the photo of the treated dog
//
// Depends on the engine, the engine extensions (skeleton, scroll view), the audio facade, the
// bridge, the kit's parental gate and the game's widgets and helpers. Main thread only.
//
// The scene's state is public: the tool code spread over the sources above and the tests read and
// drive it directly. Nodes that are in the tree are owned by their parents (not retained here);
// members marked "retained" are released by the destructor.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "bridge/IOSWrapper.h"
#include "engine/base/CCGeometry.h"
#include "engine/layers/CCLayer.h"
#include "engine/menu/CCMenuHandler.h"
#include "extensions/rig/Rig.h"
#include "promo/QFParentalGateDelegate.h"

namespace canvas {
class CCAction;
class CCArray;
class CCLabelTTF;
class CCLayerColor;
class CCMenu;
class CCMenuItemSprite;
class CCParticleExplosion;
class CCParticleFireworks;
class CCParticleFlower;
class CCParticleSystem;
class CCParticleSystemQuad;
class CCRenderTexture;
class CCScene;
class CCSet;
class CCSpeed;
class CCSprite;
class CCString;
class CCEvent;
namespace extension {
class CCScrollView;
class CCSkeletonAnimation;
}  // namespace extension
}  // namespace canvas

class MenuClass;
class QFInstructionManager;
class QFProgressTimer;

class WorkScene : public canvas::CCLayer,
                  public QFParentalGateDelegate,
                  public iOSBridge::Callbacks::BridgeCallback {
 public:
  // ---- Touch states (touchState) ---------------------------------------------------------------
  static constexpr int32_t STATE_IDLE = -1;               // nothing in hand
  static constexpr int32_t STATE_TOOL_PICKED = 321657;    // a tool is carried
  static constexpr int32_t STATE_MAGNIFIER = 321789;      // a close-up is open
  static constexpr int32_t STATE_BUSY = 665121;           // a tool's animation runs
  static constexpr int32_t STATE_RETURNING = 898511;      // the carried item flies back
  static constexpr int32_t STATE_MEAT_READY = 3248411;    // the pill is in the meat
  static constexpr int32_t STATE_TRAY_SWITCHING = 213212; // the tray slides between its sets

  // ---- Opening-problem kinds (firstProblemKind) ------------------------------------------------
  static constexpr int32_t FIRST_PROBLEM_RASH = 61994;
  static constexpr int32_t FIRST_PROBLEM_CONE = 3863;
  static constexpr int32_t FIRST_PROBLEM_TUFTS = 2799;
  static constexpr int32_t FIRST_PROBLEM_MUD = 16599;
  static constexpr int32_t FIRST_PROBLEM_FLEAS = 7452;

  // ---- Tags --------------------------------------------------------------------------------------
  // Tray buttons (in basicTray / expertTray).
  static constexpr int TAG_BUTTON_CLIPPERS = 2159521;
  static constexpr int TAG_BUTTON_TOOTHBRUSH = 549654;
  static constexpr int TAG_BUTTON_STETHOSCOPE = 129892;
  static constexpr int TAG_BUTTON_OTOSCOPE = 3546465;
  static constexpr int TAG_BUTTON_TWEEZERS = 5741521;
  static constexpr int TAG_BUTTON_GLOVE = 5494511;
  static constexpr int TAG_BUTTON_CREAM = 464211;
  static constexpr int TAG_BUTTON_BRUSH = 45354878;
  static constexpr int TAG_BUTTON_SYRINGE = 1212458;
  static constexpr int TAG_BUTTON_FLEA_SPRAY = 5689554;
  static constexpr int TAG_BUTTON_XRAY = 3486742;
  static constexpr int TAG_BUTTON_MEDICINE = 21568745;
  // Carried tool sprites (in toolLayer).
  static constexpr int TAG_TOOL_GLOVE = 1752177;
  static constexpr int TAG_TOOL_TWEEZERS = 789698;
  static constexpr int TAG_TOOL_OTOSCOPE = 1579564;
  static constexpr int TAG_TOOL_STETHOSCOPE = 679577;
  static constexpr int TAG_TOOL_TOOTHBRUSH = 327659;
  static constexpr int TAG_TOOL_CLIPPERS = 76325;
  static constexpr int TAG_TOOL_TABLET = 35156;
  static constexpr int TAG_TOOL_XRAY_SCREEN = 116127;
  static constexpr int TAG_TOOL_FLEA_SPRAY = 6484867;
  static constexpr int TAG_TOOL_SYRINGE = 542177;
  static constexpr int TAG_TOOL_HAIRBRUSH = 257539;
  static constexpr int TAG_TOOL_CREAM_FINGER = 263333;
  static constexpr int TAG_TOOL_SHAVER = 657842;
  static constexpr int TAG_TOOL_SWAB = 87874;
  static constexpr int TAG_TOOL_MEAT_FINGER = 549872;
  // Opening-problem tools and pictures.
  static constexpr int TAG_CREAM_TRAY = 56187;
  static constexpr int TAG_TISSUE = 3265149;
  static constexpr int TAG_CONE_BACK = 37844;
  static constexpr int TAG_CONE_FRONT = 899852;
  static constexpr int TAG_LONG_TUFT = 15486;
  static constexpr int TAG_SCISSORS = 548645;
  static constexpr int TAG_MUCK = 6498;
  static constexpr int TAG_WATER = 89722;
  static constexpr int TAG_SPONGE = 21714;
  static constexpr int TAG_TOWEL = 21985;
  static constexpr int TAG_WASH_FLEAS = 9851;
  static constexpr int TAG_WASH_SPRAY = 874111;
  // Body problems (in problemLayer).
  static constexpr int TAG_SPLINTER = 216874;
  static constexpr int TAG_GLASS = 676822;
  static constexpr int TAG_SORE_SPOT = 8741;
  static constexpr int TAG_RASH = 45451212;
  static constexpr int TAG_FLEA_SPOT = 1337;
  // Close-up details.
  static constexpr int TAG_SWAB_OVERLAY = 21325;
  static constexpr int TAG_TUFT = 54685;
  static constexpr int TAG_CHOPPED_NAIL = 2198;
  static constexpr int TAG_FLEA = 895623;
  static constexpr int TAG_FLEA_SPLAT = 158855;
  static constexpr int TAG_CLOSE_UP_MENU = 8456132;
  // Scene nodes and menus.
  static constexpr int TAG_DIM_LAYER = 6873682;
  static constexpr int TAG_COLLECT_TRAY = 65451;
  static constexpr int TAG_TRAY_PLACE_STAR = 5561;
  static constexpr int TAG_BASIC_TAB = 88721;
  static constexpr int TAG_EXPERT_TAB = 57215;
  static constexpr int TAG_TRAY_SWITCH = 98218;
  static constexpr int TAG_SETTINGS_COG = 897767;
  static constexpr int TAG_BUTTON_MENU = 548411;
  static constexpr int TAG_XRAY_CLOSE_MENU = 89451;
  static constexpr int TAG_NEXT_PUPPY_MENU = 46941;
  static constexpr int TAG_NEXT_BUTTON = 5684;
  static constexpr int TAG_CHECKLIST_BUTTON = 24684;
  static constexpr int TAG_NEXT_PUPPY_BUTTON = 87878;
  static constexpr int TAG_XRAY_CLOSE = 782655;
  static constexpr int TAG_CHECKLIST_CLOSE = 5789;
  static constexpr int TAG_REMOVABLE = 165843;  // a plaster or cast that may be peeled off

  // ---- Construction ------------------------------------------------------------------------------
  // A scene holding a new WorkScene (autoreleased); the scene stays empty when the set-up fails.
  static canvas::CCScene* scene();
  // Two-phase creation: null (object deleted) when init fails.
  static WorkScene* create();

  WorkScene();
  ~WorkScene() override;

  // The whole set-up; false only when the layer base cannot initialise.
  bool init() override;
  // Posts "QFCOLLECT_SCENE_CHANGE" and turns the music down to 0.2.
  void onEnterTransitionDidFinish() override;
  // Also lets go of the paused actions the scene keeps, whose callbacks hold the scene.
  void cleanup() override;

  // ---- Bridge and parental gate ------------------------------------------------------------------
  void gatePassed() override;       // does nothing
  void promptCancelled() override;  // logs "Prompt cancelled.."
  // A passed gate for a companion-game button of the food tray.
  void parentalGatePassed(int requestId) override;

  // ---- Voice, animations, observers (WorkScene.cpp) ---------------------------------------------
  // Plays an effect once at pitch 1, pan 0, gain 1.
  void playSound(const char* file);
  // "<dogSoundPrefix><name>.mp3" at the dog's pitch, only while dogVoiceReady (which it clears).
  void playDogSound(const char* name);
  // A one-shot animation on track 0 only while animationReady (which it clears), with its sound.
  void playDogAnimation(const char* name);
  // The dog skeleton's listener: logs every event; an end event re-arms animationReady.
  void dogAnimationEvent(canvas::extension::CCSkeletonAnimation* node, int trackIndex, RigEventType type,
                         RigEvent* event, int loopCount);
  // Observer of "TEXTURE_CACHE_PURGED": loads both sheets again unless in the background.
  void reloadSpriteSheets(canvas::CCObject* object);
  // Observer of "kReplaceSceneCalled" and the first step of leaving: silences and detaches the scene.
  void leaveScene(canvas::CCObject* object = nullptr);
  // A call-function step that hides the node running it.
  void hideNode(canvas::CCNode* node);
  // A sprite of a frame of the scene's sheets, or of an image file; an empty sprite (and a log
  // line) when the frame or file is missing, so that no step works on null.
  static canvas::CCSprite* sheetSprite(const char* frame);
  static canvas::CCSprite* fileSprite(const char* file);
  // A node's point at fractions of its content size, in its parent's space and in world space.
  static canvas::CCPoint localPoint(canvas::CCNode* node, float fx, float fy);
  static canvas::CCPoint worldPoint(canvas::CCNode* node, float fx, float fy);
  // Where a node that has a parent stands, in world space.
  static canvas::CCPoint worldPosition(canvas::CCNode* node);
  // Shows a frame of the sheets on the instruction card (a missing frame changes nothing).
  void setCardFrame(const char* frame);
  // A button of the scene calling handler; an empty one (and a log line) when the image is missing.
  canvas::CCMenuItemSprite* menuItem(const char* image, canvas::SEL_MenuHandler handler);
  // Halves an emitter's speed, speed variance, gravity, start and end sizes.
  static void halveParticles(canvas::CCParticleSystem* emitter);
  // The frame a tray button shows while its tool is in the tray (null for another tag).
  static const char* buttonImage(int buttonTag);

  // ---- Problems (WorkSceneProblems.cpp) ----------------------------------------------------------
  void readDogProblemCounts();  // the five body-problem counts of the chosen dog
  void buildCloseUpViews();     // spot, tufts, sore paw, mouth, paw nails in the magnifier
  void buildFleaCloseUp();      // the 3 or 4 fleas of the flea close-up
  void buildSprayMist();        // the flea-wash spray's emitter
  void buildXrayFinding();      // the finding, its marker (the cast) and the x-ray picture
  void buildBodyProblems();     // splinters, glass, sore spots, rash, flea spots from their pools
  void setUpFirstProblem();     // the opening problem by selectedProblemKind
  // Ends of the opening fleas and tufts, called by the update loop.
  void finishWashFleas();
  void finishLongTufts();

  // ---- Tool tray (WorkSceneTray.cpp) -------------------------------------------------------------
  void buildToolTray();       // tray, places, tabs, buttons and the carried tool sprites
  void buildSelectionTrays(); // the plaster and bandage menus in selectionTray
  void switchTray();          // a tab or the switch button was touched
  void slideTray();           // the slide out and in that goes with a switch
  void swapTrayLayers();      // hides the places and swaps which button layer shows
  void updateTraySwitchImage();
  // The opening problem is over: the tray and its tabs come in.
  void endFirstProblem();

  // ---- Touches (WorkSceneTouches.cpp) ------------------------------------------------------------
  void ccTouchesBegan(canvas::CCSet* touches, canvas::CCEvent* event) override;
  void ccTouchesMoved(canvas::CCSet* touches, canvas::CCEvent* event) override;
  void ccTouchesEnded(canvas::CCSet* touches, canvas::CCEvent* event) override;
  // The common pick-up of toolButton: sound, picked state, blank slot.
  void pickUpTool();
  // Puts the tool's sprite in the finger at its button.
  void showToolSprite(canvas::CCSprite* sprite);
  // The pick-up rules of each tool, after the common one.
  void pickUpToolRules(int buttonTag);
  // Shows the instruction card with the frame unless the task is done or the card is up.
  void showToolCard(const char* frameName, bool taskDone);
  void showHint(const canvas::CCPoint& point);
  void hideHint();
  void hintHidden(canvas::CCNode* arrow);  // end of hideHint: flipped back and hidden
  // The arrow hides after hintDuration.
  void hideHintLater();
  // The stethoscope's arrow dance around the point, then the hide.
  void danceHint(const canvas::CCPoint& point);
  void returnHeldItem();
  void restoreButtonImage();
  void clearToolButton();
  void resetTouchState();
  void stopLoopingEffect();
  void playGatedEffect(const char* file);
  void startLoopingEffect(const char* file);
  void followWithEyes(const canvas::CCPoint& point);
  // Helpers of the dispatch.
  canvas::CCSprite* toolSprite(int tag);           // a carried tool sprite of toolLayer
  canvas::CCSprite* trayButton(int tag);           // a button of basicTray or expertTray
  canvas::CCPoint buttonWorldPosition(canvas::CCNode* button);
  bool firstProblemOnShow() const { return firstProblemKind > 0; }
  bool isToolInUse(int buttonTag) const;
  // Runs the held item's per-move rule, chosen by its tag.
  void heldItemMoved(const canvas::CCPoint& location);

  // ---- Update, checklist tasks, buttons (WorkSceneUpdate.cpp) ------------------------------------
  void update(float dt) override;
  // Marks task index of the set as done (star flight once), and checks the end of the visit.
  void completeTask(bool* flags, int index);
  void closeCloseUp();
  // The magnifier's close button.
  void closeCloseUpPressed(canvas::CCObject* sender);
  void drawXrayReveal();
  void openRewards(canvas::CCObject* sender = nullptr);
  void menuCallback(canvas::CCObject* sender);
  // The companion-game buttons of the food tray: the parental gate with the button's tag.
  void moreGamesCallback(canvas::CCObject* sender);
  void leaveForNextPatient();
  void burstAt(const canvas::CCPoint& point);
  void stopFireworks();
  void buildButtonMenus();    // next, gift, checklist and the x-ray close buttons
  void buildRewardButtons();  // present, food, camera, the trash can and the two trays

  // ---- Checklist panel, star bursts, reward dragging (WorkSceneChecklist.cpp) -------------------
  void buildChecklistPanel();
  void toggleChecklist();
  void showChecklistForNextPatient();
  void fillChecklist();
  void celebrate();
  void celebrateChecklistButton();
  void starBurstAt(const canvas::CCPoint& point);
  void quietStarBurstAt(const canvas::CCPoint& point);
  void removeBurst(canvas::CCNode* burst);
  // Touch began on the panel's close button: closes the panel (true when it did).
  bool closeChecklistIfTouched(const canvas::CCPoint& location);
  void rewardTouchBegan(const canvas::CCPoint& location);
  void rewardTouchMoved(const canvas::CCPoint& location);
  void rewardTouchEnded(const canvas::CCPoint& location);
  void removeReward(canvas::CCNode* item);

  // ---- Examination tools (WorkSceneExamTools.cpp) ------------------------------------------------
  void stethoscopeMoved();
  void stethoscopeReleased();
  void finishHeartCheck();
  void otoscopeMoved();
  void otoscopeInEar();
  void pushEarScope();
  void earsDone();
  void xrayPickedUp();
  void xrayMoved(const canvas::CCPoint& location);
  void xrayReleased();
  void xrayFound();
  // The cast's delayed step after a break was found: it wobbles and may be peeled off.
  void castRemovable(canvas::CCNode* cast);
  void finishXray();
  void hideXrayTools();
  void hideXrayHint();
  void showXrayHint();

  // ---- Close-ups (WorkSceneCloseUps.cpp) ---------------------------------------------------------
  void openCloseUp();
  void showSorePawView();
  void showMouthView();
  void showNailView();
  void showSpotView();
  void showFleaView();
  void closeUpSettled();
  // The rash's sore paw has slid in: the arrow points at its sore spot where it is on the screen.
  void pointAtSorePaw();
  void moveFleaRandomly(canvas::CCNode* flea);
  // A random place for a flea of the flea close-up, in the magnifier's own space, where the whole
  // flea lies on the lens's glass, drawn evenly over the glass. Two draws of the random source (the
  // direction from the lens's middle, then the distance).
  static canvas::CCPoint fleaPlaceInLens(canvas::CCNode* magnifier);
  void sprayIntoCloseUp();
  void startPlasterChoice();
  void releaseSpot();
  void closeSpotView();
  void dropNailTip();
  // A touch began while a close-up is open.
  void closeUpTouched(const canvas::CCPoint& location);
  void toothbrushMoved();
  void clippersMoved();
  void shaverMoved();
  void swabMoved();

  // ---- Tools used on the dog (WorkSceneDogTools.cpp) ---------------------------------------------
  void tweezersMoved();
  void hairbrushMoved();
  void creamMoved();
  void syringeMoved();
  void tabletMoved();
  void meatFingerMoved();
  void gloveMoved();
  void fleaSprayMoved();
  // A touch began while the meat is ready.
  void meatLift(const canvas::CCPoint& location);
  void medicineRelease();
  void emptyCollectTray();
  void hideHeldItem();
  void setMeatReady();
  void chartsSettled();

  // ---- The opening problem (WorkSceneFirstProblem.cpp) -------------------------------------------
  // A touch began while the opening problem is on show.
  void firstProblemTouchBegan(const canvas::CCPoint& location);
  void spongeMoved(const canvas::CCPoint& location);
  void towelMoved(const canvas::CCPoint& location);
  void washSprayMoved();
  void scissorsMoved();
  void firstProblemCreamMoved();
  void tissueMoved();
  void snip();
  void returnCreamFinger();
  void wobbleTissue(canvas::CCNode* node);

  // ---- Plasters, casts and the bin (WorkScenePlasters.cpp) ---------------------------------------
  void plasterChosen(canvas::CCObject* item);
  void bandageChosen(canvas::CCObject* item);
  void startBandageChoice();
  // A call-function step of the bandage tray: the tray opens busy.
  void setBusyState();
  void placePlaster();
  void closeSelectionTray();
  void startWobble(canvas::CCNode* plaster);
  void dropIntoBin();
  // A touch began while idle: a removable plaster or the cast may be picked up.
  void pickUpPlasterOrCast(const canvas::CCPoint& location);
  // A plaster or the cast was moved: the bin test.
  void carriedItemMoved();
  // The finger lifted while a plaster or the cast is carried: it flies into the bin.
  void releaseCarriedItem();

  // ---- Completion steps and reward trays (WorkSceneRewards.cpp) ----------------------------------
  void finishMuck();
  void stopSpongeBubbles();
  void finishWater();
  void finishRash();
  void afterFirstProblem();
  void clearTreatmentStage();
  void buildPresentTray();
  void togglePresentTray(canvas::CCObject* sender);
  void presentChosen(canvas::CCObject* sender);
  void hidePresentTray();
  void buildFoodTray();
  void toggleFoodTray(canvas::CCObject* sender);
  void foodChosen(canvas::CCObject* sender);
  void showFoodPromoPage(canvas::CCObject* sender);
  void hideFoodTray();

  // ---- Photo (WorkScenePhoto.cpp) ----------------------------------------------------------------
  void takePhoto(canvas::CCObject* sender);
  void capturePhoto(canvas::CCNode* node);
  void drawPhotoFrame(canvas::CCRenderTexture* photo);
  void savePhoto(canvas::CCObject* sender);
  void endPhoto();

  // =================================================================================================
  // State
  // =================================================================================================

  // ---- Geometry and layers ----
  canvas::CCExtent visibleSize;
  canvas::CCLayer* toolTray = nullptr;
  canvas::CCLayer* basicTray = nullptr;
  canvas::CCLayer* expertTray = nullptr;
  canvas::CCLayer* problemLayer = nullptr;
  canvas::CCLayer* toolLayer = nullptr;
  canvas::CCLayerColor* dimLayer = nullptr;

  // ---- The dog ----
  canvas::extension::CCSkeletonAnimation* dogSkeleton = nullptr;
  RigBone* leftPupilBone = nullptr;   // owned by the skeleton
  RigBone* rightPupilBone = nullptr;  // owned by the skeleton
  canvas::CCPoint leftPupilRest;
  canvas::CCPoint rightPupilRest;
  canvas::CCString* coatWord = nullptr;        // retained
  canvas::CCString* dogSoundPrefix = nullptr;  // retained
  float voicePitch = 0;
  int32_t rashCount = 0;
  int32_t cutCount = 0;
  int32_t fleaSpotCount = 0;
  int32_t glassCount = 0;
  int32_t splinterCount = 0;

  // ---- Containers (each retained) ----
  canvas::CCArray* soreSpots = nullptr;
  canvas::CCArray* plasters = nullptr;
  canvas::CCArray* flies = nullptr;
  canvas::CCArray* fleaSpots = nullptr;
  canvas::CCArray* trayPlaces = nullptr;
  canvas::CCArray* bandageButtons = nullptr;
  canvas::CCArray* plasterButtons = nullptr;
  canvas::CCArray* checklistStars = nullptr;
  canvas::CCArray* shaveTufts = nullptr;
  canvas::CCArray* teethStains = nullptr;
  canvas::CCArray* longNails = nullptr;
  // The last touch locations of the drags, newest last, at most 13.
  std::deque<canvas::CCPoint> recentTouches;
  // Two point lists the scene keeps empty (nothing fills or reads them).
  std::vector<canvas::CCPoint> spareTouchPoints;
  std::vector<canvas::CCPoint> sparePathPoints;
  canvas::CCPoint lastTouchLocation;

  // ---- Scene-level nodes ----
  canvas::CCParticleFireworks* fireworks = nullptr;
  canvas::CCParticleFireworks* sprayMist = nullptr;
  canvas::CCParticleSystemQuad* spongeBubbles = nullptr;
  canvas::CCParticleSystemQuad* toothFoam = nullptr;
  canvas::CCParticleExplosion* starBurst = nullptr;
  canvas::CCSprite* flyingStar = nullptr;
  canvas::CCParticleFlower* touchSparkle = nullptr;
  canvas::CCSprite* collectTray = nullptr;
  canvas::CCSprite* heartMonitor = nullptr;
  canvas::CCSprite* heartIcon = nullptr;
  canvas::CCSprite* magnifier = nullptr;
  canvas::CCSprite* messyHair = nullptr;
  canvas::CCSprite* meatTray = nullptr;
  canvas::CCSprite* meatFinger = nullptr;
  canvas::CCSprite* vaccinationChart = nullptr;
  canvas::CCSprite* wormingChart = nullptr;
  canvas::CCSprite* checkupTitle = nullptr;
  canvas::CCSprite* joystickBase = nullptr;
  canvas::CCSprite* joystickKnob = nullptr;
  canvas::CCSprite* bin = nullptr;
  canvas::CCSprite* xrayBackground = nullptr;  // retained, not in the tree
  canvas::CCRenderTexture* xrayReveal = nullptr;
  canvas::CCSprite* xrayBrush = nullptr;  // retained, not in the tree
  canvas::CCSprite* xrayImage = nullptr;  // retained, not in the tree
  canvas::CCSprite* selectionTray = nullptr;
  canvas::CCSprite* hintArrow = nullptr;
  QFProgressTimer* progressBar = nullptr;
  QFInstructionManager* instructionCard = nullptr;
  canvas::CCSprite* xrayHint = nullptr;
  canvas::CCSprite* dummyTray = nullptr;
  canvas::CCSprite* traySwitchButton = nullptr;
  MenuClass* settingsCog = nullptr;  // retained: its buttons call it without retaining it

  // ---- Problems and close-ups ----
  canvas::CCSprite* bandageBody = nullptr;  // the cast marker of the x-ray finding
  canvas::CCSprite* spotCut = nullptr;
  canvas::CCSprite* tufts[4] = {nullptr, nullptr, nullptr, nullptr};
  canvas::CCSprite* soreSpotView = nullptr;
  canvas::CCSprite* creamSplodge = nullptr;
  canvas::CCSprite* cleanTeeth = nullptr;
  canvas::CCSprite* shaver = nullptr;
  canvas::CCSprite* swab = nullptr;
  canvas::CCSprite* syringeLiquid = nullptr;
  canvas::CCSprite* syringePlunger = nullptr;
  canvas::CCSprite* currentSpot = nullptr;      // a sore spot of soreSpots
  canvas::CCSprite* currentFleaSpot = nullptr;  // a flea spot of fleaSpots
  canvas::CCParticleExplosion* hairParticle = nullptr;

  // ---- Checklist panel and buttons ----
  canvas::CCSprite* checklistPanel = nullptr;
  canvas::CCLabelTTF* basicCountLabel = nullptr;
  canvas::CCLabelTTF* expertCountLabel = nullptr;
  canvas::CCMenuItemSprite* nextPuppyButton = nullptr;
  canvas::CCSprite* checklistCloseButton = nullptr;
  canvas::CCMenuItemSprite* nextButton = nullptr;
  canvas::CCMenuItemSprite* giftButton = nullptr;
  canvas::CCMenuItemSprite* checklistButton = nullptr;
  canvas::CCMenuItemSprite* xrayCloseArm = nullptr;
  canvas::CCMenuItemSprite* xrayCloseCircle = nullptr;

  // ---- Reward buttons and trays ----
  canvas::CCPoint rewardHomePosition;
  canvas::CCPoint rewardHiddenPosition;
  canvas::CCMenuItemSprite* cameraButton = nullptr;
  canvas::CCMenuItemSprite* presentButton = nullptr;
  canvas::CCMenuItemSprite* foodButton = nullptr;
  canvas::CCMenu* rewardMenu = nullptr;
  canvas::CCSprite* trashCan = nullptr;
  canvas::CCSprite* presentTrayCover = nullptr;
  canvas::CCSprite* foodTrayCover = nullptr;
  canvas::CCNode* presentItems = nullptr;
  canvas::CCNode* foodItems = nullptr;
  std::vector<std::string> presentImages;
  std::vector<std::string> foodImages;
  canvas::extension::CCScrollView* foodPages = nullptr;
  canvas::CCSprite* foodPageDots[2] = {nullptr, nullptr};
  canvas::CCPoint trayShownPosition;
  canvas::CCNode* draggedReward = nullptr;
  bool draggingFood = false;
  bool rewardDragging = false;

  // ---- Photo ----
  canvas::CCRenderTexture* photoTexture = nullptr;  // retained
  bool photoAllowed = false;

  // ---- Tray ----
  canvas::CCPoint currentTabPosition;
  canvas::CCPoint otherTabPosition;

  // ---- Selection trays, plasters and the cast ----
  canvas::CCMenu* plasterMenu = nullptr;
  canvas::CCMenu* bandageMenu = nullptr;
  std::string chosenPlasterFrame;
  std::string chosenBandageFrame;
  bool carryingPlaster = false;
  bool carryingToBin = false;  // a plaster or the cast is carried (not the tweezers' flag)

  // ---- Paused actions the opening problem drives (retained) ----
  canvas::CCSpeed* scrubSpeedA = nullptr;   // the muck's fade
  canvas::CCSpeed* scrubSpeedB = nullptr;   // the water's fade-in
  canvas::CCSpeed* towelSpeed = nullptr;    // the water's fade-out
  canvas::CCSpeed* tissueSpeedA = nullptr;  // the cream splodge's fade
  canvas::CCSpeed* tissueSpeedB = nullptr;  // the sore spot's fade, then finishRash

  // ---- Scalar state ----
  bool basicTasksDone[6] = {false, false, false, false, false, false};
  bool expertTasksDone[6] = {false, false, false, false, false, false};
  canvas::CCSprite* toolButton = nullptr;  // the tray button whose tool is in use
  canvas::CCSprite* heldItem = nullptr;    // the node the finger drags
  int32_t touchState = STATE_IDLE;
  int32_t firstProblemKind = 0;
  uint32_t loopingEffectId = static_cast<uint32_t>(-1);
  uint32_t buzzEffectId = static_cast<uint32_t>(-1);
  bool visitComplete = false;
  bool dogVoiceReady = true;
  float dogVoiceTimer = 0;
  float dogVoiceInterval = 1.25f;
  bool soundGate = true;
  float soundGateTimer = 0;
  float soundGateInterval = 0.5f;
  bool animationReady = true;
  float idleTimer = 0;
  float idleInterval = 1.5f;
  float hintDuration = 1.9f;
  bool trayReady = false;
  bool hasXrayFinding = false;
  bool xrayHasImage = true;
  bool tickleEnabled = false;
  bool tickleArmed = false;
  bool chartsDismissable = true;
  bool joystickTouched = false;
  canvas::CCPoint xrayScrollVelocity;
  bool selectionTrayOpen = false;
  bool rewardsOpen = false;
  bool listening = false;
  bool magnifierSettled = false;
  float teethProgress = 0;
  bool shaveHintShown = false;
  bool closeUpDoneOnce = false;
  bool tweezersCarrying = false;
  bool carryingSplinter = false;
  bool somethingDropped = false;
  bool spotFound = false;
  bool fleaSpotFound = false;
  bool dogIsEating = false;
  int32_t coneTaps = 0;
  int32_t tuftsCut = 0;
  int32_t washFleasHit = 0;
  int32_t creamDabs = 0;
  bool muckDone = false;
  bool waterDone = false;
  int32_t snipCount = 0;
  int32_t celebrationCount = 0;
  bool basicCelebrated = false;
  bool expertCelebrated = false;

 private:
  // Releases the retained paused actions (they hold the scene through their callbacks).
  void releaseRetainedActions();
};
