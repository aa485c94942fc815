// The dog-selection scene (see ChooseScene.h).
#include "game/ChooseScene.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/actions/CCCallFunc.h"
#include "engine/actions/CCCallFuncN.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCEaseExponential.h"
#include "engine/actions/CCMoveTo.h"
#include "engine/actions/CCRepeatForever.h"
#include "engine/actions/CCRotateTo.h"
#include "engine/actions/CCScaleTo.h"
#include "engine/actions/CCSequence.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/director/CCDirector.h"
#include "engine/layers/CCLayerColor.h"
#include "engine/menu/CCMenu.h"
#include "engine/menu/CCMenuItemSprite.h"
#include "engine/nodes/CCScene.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprites/CCSprite.h"
#include "engine/support/CCNotificationCenter.h"
#include "engine/support/CCUserSettings.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/transitions/CCTransitionFade.h"
#include "extensions/skeleton/CCSkeletonAnimation.h"
#include "extensions/table/CCTableViewCell.h"
#include "game/GameHelpers.h"
#include "game/GameState.h"
#include "game/IntroScene.h"
#include "game/WorkScene.h"
#include "promo/QFParentalGate.h"

using namespace canvas;
using namespace canvas::extension;

namespace {
// The plane sound is started looping in init, and its id is kept in planeSoundId so that
// prepareToLeave can stop just that effect when the scene is left.
const char* const kPlaneSound = "pcsfx_plane_overhead.mp3";
// init observes the first two names and they set or clear panelShowing, which decides whether
// visit draws the table's container a second time. The third name is posted each time this scene's
// entry transition finishes.
const char* const kPanelWillShow = "QFCOLLECT_WILL_SHOW";
const char* const kPanelWillHide = "QFCOLLECT_WILL_HIDE";
const char* const kSceneChange = "QFCOLLECT_SCENE_CHANGE";
// Indexed by cell index 0 to 7 for the name plate, while the picture uses index + 1. For example,
// index 2 loads "pc_choose_dog_btn_3.png" with the plate "pc_choose_dog_bone_molly.png".
const char* const kDogNames[8] = {"teejay", "tag", "molly", "snowy", "lola", "captain", "dingo", "princess"};
// Restores a pressed picture's tint in cellUnhighlighted, and is the fade colour of both scene
// transitions in menuCallback.
const ccColor3B kWhite{255, 255, 255};

// The problem kind a standing dog drew, kept as its node's user data.
int problemKindOf(CCNode* dog) { return static_cast<int>(reinterpret_cast<intptr_t>(dog->getUserData())); }

// The fleas of a standing dog hop on its body. The dog is drawn at one size in points on every
// screen, a small dog some 60 points wide and 130 high, so its fleas' place and spread are points
// on it: fractions of the 320 x 480 phone's screen, whatever the screen. At the chin, spread over
// more than the whole dog, they hopped on the grass round it; here they sit on its belly, below
// the head.
const CCExtent kFleaFrame(320, 480);
// Traced through createStandingDog: the place is (0.01 × 320, 0.08 × 480) = (3.2, 38.4) points
// from the dog's origin, and the spread is (0.05 × 320, 0.033 × 480) = (16, 15.84) points.
const CCPoint kFleaPlace(0.01f, 0.08f);
const CCPoint kFleaSpread(0.05f, 0.033f);

// The particle list's hops are made for the treatment's dog, several times this one's size: here
// they are a tenth as fast and as strongly pulled down, and each flea lives half as long, so its
// hops stay on the belly and about six show at once, each readable on the small belly. They are
// drawn in the dog's own space, so that they grow with it when it is shown (left in the world's
// space, the fleas born while it grew stayed where they were born, under its feet).
void keepFleasOnTheBody(CCParticleSystem* fleas) {
  fleas->setPositionType(kCCPositionTypeGrouped);
  // Each motion term and its variance are scaled by the same factor, so the spread keeps its
  // proportion to the mean. For example, a speed of 80 with variance 20 becomes 8 with 2.
  const float slower = 0.1f;
  fleas->setSpeed(fleas->getSpeed() * slower);
  fleas->setSpeedVariance(fleas->getSpeedVariance() * slower);
  fleas->setGravity(fleas->getGravity() * slower);
  fleas->setTangentialAcceleration(fleas->getTangentialAcceleration() * slower);
  // Life and its variance are halved together. For example, a life of 2 s with 0.5 s variance
  // becomes 1 s with 0.25 s.
  fleas->setLife(fleas->getLife() * 0.5f);
  fleas->setLifeVariance(fleas->getLifeVariance() * 0.5f);
}
}  // namespace

// If the layer fails to initialise, the scene is still returned, empty. The result is null only
// when the scene itself cannot be made.
CCScene* ChooseScene::scene() {
  CCScene* scene = CCScene::create();
  if (!scene) return nullptr;
  if (ChooseScene* layer = ChooseScene::create()) scene->addChild(layer);
  return scene;
}

// Two-phase construction: a failed init deletes the layer, and a successful one hands it back
// autoreleased, so it lives on only if a parent such as scene() adds it.
ChooseScene* ChooseScene::create() {
  ChooseScene* layer = new ChooseScene();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// Releases what was made with new: the cached cells, cellsArray and standingDogs. standingDogs is
// already null here if prepareToLeave ran.
ChooseScene::~ChooseScene() {
  CCLogDebug("ChooseScene destructor");
  // The cells were made with their constructor's reference, which the list never takes over.
  for (auto& entry : cellsByIndex) entry.second->release();
  cellsByIndex.clear();
  if (cellsArray) cellsArray->release();
  if (standingDogs) standingDogs->release();
}

bool ChooseScene::init() {
  if (!CCLayer::init()) return false;
  CCDirector* director = CCDirector::sharedDirector();
  // Kept in visibleSize because flyPlane, planeArrived and createStandingDog position their nodes
  // from it after init has returned.
  visibleSize = director->getVisibleSize();
  const CCPoint origin = director->getVisibleOrigin();
  const float W = visibleSize.width, H = visibleSize.height;
  // Every standing dog's skeleton is loaded at this scale. Starting idle lets the first dog shown
  // play its reaction.
  skeletonScale = 0.25f;
  dogIdle = true;

  // The room is opaque: a 16-bit texture is enough.
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGB565);
  background = CCSprite::create("pc_choose_bg.png");
  // The default format is restored at once, so textures created after the background keep their
  // alpha channel.
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGBA8888);
  if (background) {
    background->setPosition(CCPoint(W / 2 + origin.x, H / 2 + origin.y));
    addChild(background, 0);
  }

  // The title is full size on the tablet layout and 0.85 otherwise, and is placed at 30% across
  // and 70% up the visible size, without the origin.
  titleScale = isTabletLayout ? 1.0f : 0.85f;
  title = CCSprite::create("pc_title_choose_puppy.png");
  if (title) {
    title->setPosition(CCPoint(0.3f * W, 0.7f * H));
    title->setScale(titleScale);
    addChild(title, 5, kTitleTag);
  }

  // The number drawn by randomIntInRange(1, 3) picks the eye image. The eyes are a child of the
  // background, so they are placed in fractions of its content size.
  CCSprite* eyes =
      CCSprite::create(CCString::createWithFormat("pc_choose_kennel_eyes_%i.png", randomIntInRange(1, 3))->cString());
  if (eyes && background) {
    const CCExtent b = background->getContentSize();
    eyes->setPosition(CCPoint(0.22f * b.width, 0.52f * b.height));
    background->addChild(eyes);
    // The delay is drawn once when the sequence is built, so every blink in this visit waits the
    // same 3 to 6 seconds: squash shut in 0.05 s, open in 0.05 s, then wait.
    CCSequence* blink = CCSequence::create(CCEaseExponentialInOut::create(CCScaleTo::create(0.05f, 1.0f, 0.0f)),
                                           CCScaleTo::create(0.05f, 1.0f, 1.0f),
                                           CCDelayTime::create(randomFloatInRange(3, 6)), nullptr);
    eyes->runAction(CCRepeatForever::create(blink));
  }

  plane = CCSprite::create("pc_choose_plane.png");
  if (plane) {
    // The plane starts half its width past the right edge, at 83% of the height. flyPlane then
    // takes it past the left edge the same way.
    plane->setPosition(CCPoint(W + plane->getContentSize().width / 2, 0.83f * H));
    plane->runAction(bobForeverSmooth());
    flyPlane();
    addChild(plane, 0);
  }
  planeSoundId = Chime::SimpleAudioEngine::sharedEngine()->playEffect(kPlaneSound, true);

  if (CCMenuItemSprite* back =
          createMenuItemSprite("pc_choose_btn_back.png", this, menu_selector(ChooseScene::menuCallback))) {
    back->setTag(kBackTag);
    back->setPosition(CCPoint(0.1f * W, 0.93f * H));
    CCMenu* menu = CCMenu::create(back, nullptr);
    menu->setPosition(CCPointZero);
    addChild(menu);
  }

  Chime::SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(0.75f);

  // Both arrays hold the reference from new. The destructor releases them, and prepareToLeave
  // releases standingDogs earlier.
  cellsArray = new CCArray();
  standingDogs = new CCArray();
  standingDogLayer = CCLayerColor::create(ccColor4B{0, 0, 0, 0});
  const CCExtent room = background ? background->getContentSize() : visibleSize;
  // The dogs' layer is offset from the room's size. For example, a 1024 × 768 room gives (-34.8,
  // 38.4).
  standingDogLayer->setPosition(CCPoint(-0.034f * room.width, 0.05f * room.height));
  addChild(standingDogLayer, 5);

  const CCExtent window = director->getWinSize();
  // Both sums halve to 178, so a cell is 178 × 178 points. The table is one cell wide and as tall
  // as the window, at its right edge.
  cellSize = CCExtent((236 + 120) * 0.5f, (246 + 110) * 0.5f);
  tableView = CCTableView::create(this, CCExtent(cellSize.width, window.height));
  if (!tableView) return false;
  tableView->setDirection(kCCScrollViewDirectionVertical);
  tableView->setPosition(CCPoint(window.width - cellSize.width, 0));
  tableView->setDelegate(this);
  tableView->setVerticalFillOrder(kCCTableViewFillTopDown);
  addChild(tableView);
  // Loading before the first-visit check gives the table the content height that the scroll below
  // reads.
  tableView->reloadData();
  tableTouchAllowed = true;

  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // The counter is incremented after this check on every visit, so only a counter of zero, the
  // first visit, gets the scroll.
  if (settings->integerForKey(GameState::kChooseSceneEntered) == 0) {
    // The first visit shows the list scrolling from its end to its start.
    tableView->setTouchEnabled(false);
    tableTouchAllowed = false;
    tableView->setContentOffset(CCPoint(0, 0), false);
    const float contentHeight = tableView->getContentSize().height;
    // The scroll goes to -(content height − window height). For example, content 1700 in a
    // 768-point window scrolls to -932. The scroll lasts 1.5 s, and enableTable runs after 2 s, so
    // touches return half a second after it ends.
    tableView->setContentOffsetInDuration(CCPoint(0, -(contentHeight - window.height)), 1.5f);
    runAction(CCSequence::create(CCDelayTime::create(2.0f),
                                 CCCallFunc::create(this, callfunc_selector(ChooseScene::enableTable)), nullptr));
  }

  // The gate overlay stays on this layer; the kit keeps a destroyed host safe.
  if (QFParentalGate* gate = QFParentalGate::sharedInstance()) gate->attachToLayer(this);

  GameState::incrementCounter(GameState::kChooseSceneEntered, true);

  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(ChooseScene::onPanelWillShow), kPanelWillShow, nullptr);
  centre->addObserver(this, callfuncO_selector(ChooseScene::onPanelWillHide), kPanelWillHide, nullptr);

  setTouchEnabled(true);
  // Dogs 6, 7 and 8 are built now, hidden at scale 0. showDog builds the others on demand.
  for (int index = 5; index <= 7; ++index) createStandingDog(index);
  return true;
}

// Moves the plane to the left edge over 5 to 10 s and pauses 1 to 3.5 s. planeArrived then puts it
// back at the right and calls this again, so the flight repeats for as long as the plane's actions
// run.
void ChooseScene::flyPlane() {
  const float p = plane->getContentSize().width;
  const float duration = randomFloatInRange(5, 10);
  const float pause = randomFloatInRange(1, 3.5f);
  plane->runAction(CCSequence::create(CCMoveTo::create(duration, CCPoint(-p / 2, 0.83f * visibleSize.height)),
                                      CCDelayTime::create(pause),
                                      CCCallFuncN::create(this, callfuncN_selector(ChooseScene::planeArrived)), nullptr));
}

void ChooseScene::planeArrived(CCNode* /*node*/) {
  // The move can finish after plane is cleared, so the loop stops there instead of using a null
  // sprite.
  if (!plane) return;
  plane->setPosition(CCPoint(visibleSize.width + plane->getContentSize().width / 2, 0.83f * visibleSize.height));
  flyPlane();
}

// Runs on every entry, not only the first: it restores the music volume, announces the scene
// change, counts the visit and asks the bridge for the rating prompt.
void ChooseScene::onEnterTransitionDidFinish() {
  CCLayer::onEnterTransitionDidFinish();
  Chime::SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(0.75f);
  CCNotificationCenter::sharedNotificationCenter()->postNotification(kSceneChange);
  GameState::incrementCounter(GameState::kChooseSceneCounter, true);
  iOSBridge::IOSWrapper::getInstance()->promptRateApp();
}

// While the panel shows, the table's container is drawn again after the whole layer. Because it is
// visited without the table's transform, it is moved to its world position for that draw and then
// put back.
void ChooseScene::visit() {
  CCLayer::visit();
  if (!panelShowing || !tableView) return;
  CCNode* container = tableView->getContainer();
  if (!container) return;
  const CCPoint place = container->getPosition();
  container->setPosition(tableView->convertToWorldSpace(place));
  container->visit();
  container->setPosition(place);
}

void ChooseScene::ccTouchesBegan(CCSet*, CCEvent*) {}
void ChooseScene::ccTouchesMoved(CCSet*, CCEvent*) {}
void ChooseScene::ccTouchesEnded(CCSet*, CCEvent*) {}

void ChooseScene::promptCancelled() { CCLogDebug("Prompt cancelled.."); }

// Reporting zero cells while leaving means a reload during the exit transition builds no new
// cells.
unsigned int ChooseScene::numberOfCells(CCTableView*) { return leaving ? 0 : kCellCount; }

CCExtent ChooseScene::cellSizeAtIndex(CCTableView*, unsigned int index) {
  // Index 9 gets a half-size cell, 89 × 89 points with the 178-point cell.
  return index == 9 ? CCExtent(cellSize.width * 0.5f, cellSize.height * 0.5f) : cellSize;
}

CCTableViewCell* ChooseScene::cellForIndex(CCTableView*, unsigned int index) {
  // Each index's cell is built once and cached, so later reloads reuse it. Once leaving, an index
  // not yet cached yields null.
  auto found = cellsByIndex.find(index);
  if (found != cellsByIndex.end()) return found->second;
  if (leaving) return nullptr;

  CCTableViewCell* cell = new CCTableViewCell();  // released by the destructor
  // Indexes 0 to 7 hold dog pictures and index 8 a transparent 50 × 50 layer. Any other index gets
  // an empty cell.
  if (index <= 7) {
    CCSprite* picture =
        CCSprite::create(CCString::createWithFormat("pc_choose_dog_btn_%i.png", static_cast<int>(index) + 1)->cString());
    if (picture) {
      // pushedTilt gives every picture a lean of at least 1.5 degrees unless the draw is exactly
      // 0. For example, 0.7 becomes 1.5 and -3 stays -3.
      picture->setRotation(pushedTilt(randomFloatInRange(-5, 5)));
      picture->setTag(kDogPictureTag);
      const CCExtent s = picture->getContentSize();
      picture->setPosition(CCPoint(0.66f * s.width, 0.5f * s.height));
      CCSprite* plate =
          CCSprite::create(CCString::createWithFormat("pc_choose_dog_bone_%s.png", kDogNames[index])->cString());
      if (plate) {
        plate->setPosition(CCPoint(0.6f * s.width, 0.95f * s.height));
        picture->addChild(plate, 1, kNamePlateTag);
      }
    }
    // Only dog cells go into cellsArray. Every cell, blank or not, is cached in cellsByIndex.
    cellsArray->addObject(cell);
    if (picture) cell->addChild(picture);
  } else if (index == 8) {
    CCLayerColor* blank = CCLayerColor::create(ccColor4B{0, 0, 0, 0}, 50, 50);
    blank->setPosition(CCPoint(0.58f * 50, 0.5f * 50));
    blank->setRotation(0);
    cell->addChild(blank);
  }
  // cellTouched reads the index back from this tag. The z order follows the index, so later cells
  // draw over earlier ones.
  cell->setTag(static_cast<int>(index));
  cell->setZOrder(static_cast<int>(index));
  cellsByIndex[index] = cell;
  return cell;
}

void ChooseScene::cellHighlighted(CCTableView*, CCTableViewCell* cell) {
  // Dims the dog picture while pressed. Cells without a picture tag are left alone.
  if (auto* picture = dynamic_cast<CCSprite*>(cell->getChildByTag(kDogPictureTag))) picture->setColor({100, 100, 100});
}

void ChooseScene::cellUnhighlighted(CCTableView*, CCTableViewCell* cell) {
  if (auto* picture = dynamic_cast<CCSprite*>(cell->getChildByTag(kDogPictureTag))) picture->setColor(kWhite);
}

void ChooseScene::scrollViewDidScroll(CCScrollView*) {}
void ChooseScene::scrollViewDidZoom(CCScrollView*) {}

void ChooseScene::cellTouched(CCTableView*, CCTableViewCell* cell) {
  // Taps are ignored until enableTable runs after the first-visit scroll.
  if (!tableTouchAllowed) {
    CCLogDebug("returning");
    return;
  }
  const int index = cell->getTag();
  if (index < 0 || index > 7) return;  // the blank slot and the spacer
  // Cell index 0 to 7 maps to dog number 1 to 8, which is also the standing dog's tag.
  selectedDogIndex = index + 1;
  showDog(index + 1);
  if (CCNode* picture = cell->getChildByTag(kDogPictureTag))
    picture->runAction(CCRotateTo::create(0.1f, flippedTilt(picture->getRotation())));
}

void ChooseScene::createStandingDog(int index) {
  // Index 0 to 7 only. A dog whose tag (index + 1) is already in standingDogs is not built twice.
  if (!standingDogs || index < 0 || index > 7) return;
  for (unsigned int i = 0; i < standingDogs->count(); ++i)
    if (static_cast<CCNode*>(standingDogs->objectAtIndex(i))->getTag() == index + 1) return;

  const int dog = index + 1;
  const char* name = breedNames[index];
  CCSkeletonAnimation* skeleton =
      CCSkeletonAnimation::create(CCString::createWithFormat("qf9/%s.qf9", name)->cString(),
                                  CCString::createWithFormat("%s.atlas", name)->cString(), skeletonScale);
  if (!skeleton) {
    CCLog("ChooseScene: cannot load the standing dog \"%s\"", name);
    return;
  }
  standingDogs->addObject(skeleton);
  skeleton->setTag(dog);
  skeleton->addAnimation(0, "Blinking", false, 0);

  // The problem kind 1 to 5 is kept in the node's user data, where problemKindOf reads it. Kind 1
  // uses the "paw" skin and the rest "neck". Kind 3 and up hide "neck bit", and kinds 3, 4 and 5
  // add hair, mud or fleas.
  const int kind = randomIntInRange(1, 5);
  skeleton->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(kind)));
  skeleton->setSkin(kind == 1 ? "paw" : "neck");
  skeleton->setSlotsToSetupPose();
  if (kind >= 3) skeleton->setAttachment("neck bit", nullptr);
  if (kind == 3) {
    if (CCSprite* hair = CCSprite::create("pc_choose_messy_hair_overlay.png")) {
      const CCExtent o = hair->getContentSize();
      CCPoint at(-0.03f * o.width, 0.4f * o.height);
      // Dogs 2, 7 and 8 have their own hair offsets. The rest use the default.
      if (dog == 2) at = CCPoint(-0.01f * o.width, 0.4f * o.height);
      if (dog == 7) at = CCPoint(-0.03f * o.width, 0.35f * o.height);
      if (dog == 8) at = CCPoint(-0.03f * o.width, 0.36f * o.height);
      hair->setPosition(at);
      skeleton->addChild(hair);
    }
  } else if (kind == 4) {
    if (CCSprite* mud = CCSprite::create("pc_choose_mud_overlay.png")) {
      const CCExtent o = mud->getContentSize();
      mud->setPosition(dog == 2 ? CCPoint(0, 0.4f * o.height) : CCPoint(-0.05f * o.width, 0.4f * o.height));
      skeleton->addChild(mud);
    }
  } else if (kind == 5) {
    if (CCParticleSystemQuad* fleas = CCParticleSystemQuad::create("fleas.plist")) {
      const float fw = kFleaFrame.width, fh = kFleaFrame.height;
      fleas->setPosition(CCPoint(kFleaPlace.x * fw, kFleaPlace.y * fh));
      fleas->setPositionVariance(CCPoint(kFleaSpread.x * fw, kFleaSpread.y * fh));
      // Flea sizes shrink to 55% of the particle list's values, on top of the motion changes in
      // keepFleasOnTheBody.
      fleas->setStartSize(fleas->getStartSize() * 0.55f);
      fleas->setEndSize(fleas->getEndSize() * 0.55f);
      keepFleasOnTheBody(fleas);
      skeleton->addChild(fleas);
    }
  }

  standingDogLayer->addChild(skeleton, 2);
  // The dog stands on its bottom centre at 30% across and 3% up, and stays hidden at scale 0 until
  // showDog grows it.
  skeleton->setAnchorPoint(CCPoint(0.5f, 0));
  skeleton->setPosition(CCPoint(0.3f * visibleSize.width, 0.03f * visibleSize.height));
  skeleton->setScale(0);
  skeleton->setVisible(false);

  // The play button sits in the skeleton's own menu, found later by kPlayMenuTag and kPlayTag. It
  // is placed at half the skeleton's width and a quarter of its height.
  if (CCMenuItemSprite* play =
          createMenuItemSprite("pc_choose_play_treat.png", this, menu_selector(ChooseScene::menuCallback))) {
    play->setTag(kPlayTag);
    CCMenu* menu = CCMenu::create(play, nullptr);
    menu->setPosition(CCPointZero);
    skeleton->addChild(menu, 0, kPlayMenuTag);
    const CCExtent size = skeleton->getContentSize();
    play->setPosition(CCPoint(0.5f * size.width, 0.25f * size.height));
    pulseNodeFromCurrentScale(play, 0.5f);
  }
}

void ChooseScene::showDog(int dog) {
  // Builds the dog if needed. Then every other child of the dogs' layer shrinks to 0 and the one
  // tagged with this dog number becomes currentDog.
  createStandingDog(dog - 1);
  CCArray* children = standingDogLayer->getChildren();
  currentDog = nullptr;
  for (unsigned int i = 0; children && i < children->count(); ++i) {
    CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
    if (child->getTag() != dog) {
      child->runAction(CCEaseExponentialInOut::create(CCScaleTo::create(0.3f, 0)));
    } else {
      currentDog = dynamic_cast<CCSkeletonAnimation*>(child);
    }
  }
  if (!currentDog) return;

  currentDog->setAnimationListener(this, static_cast<CCSkeletonAnimationListener>(&ChooseScene::onAnimationEvent));
  if (CCNode* menu = currentDog->getChildByTag(kPlayMenuTag))
    if (CCNode* play = menu->getChildByTag(kPlayTag)) play->setVisible(true);
  currentDog->runAction(CCEaseExponentialInOut::create(CCScaleTo::create(0.4f, 1.0f)));
  currentDog->setVisible(true);

  const int kind = problemKindOf(currentDog);
  // A reaction plays only when idle. onAnimationEvent sets dogIdle again at an animation's end, so
  // taps during a growl do not restart it.
  if (dogIdle) {
    Chime::SimpleAudioEngine* audio = Chime::SimpleAudioEngine::sharedEngine();
    // variant is 1 or 2 and picks between two sound files.
    const int variant = static_cast<int>(randomWord() % 2) + 1;
    // Kinds 1, 3 and 4 growl and kinds 2 and 5 pant.
    if (kind == 1 || kind == 3 || kind == 4) {
      playDogAnimation("Angry", currentDog);
      audio->playEffect(CCString::createWithFormat("pcsfx_little_growl_%d.mp3", variant)->cString());
    } else if (kind == 2 || kind == 5) {
      playDogAnimation("Tongue out", currentDog);
      audio->playEffect(CCString::createWithFormat("pcsfx_panting_%d.mp3", variant)->cString());
    }
  }
  // Stored even when no reaction played.
  selectedProblemKind = kind;
}

void ChooseScene::playDogAnimation(const char* name, CCSkeletonAnimation* skeleton) {
  dogIdle = false;
  if (skeleton) skeleton->setAnimation(0, name, false);
}

void ChooseScene::onAnimationEvent(CCSkeletonAnimation* skeleton, int trackIndex, RigEventType type, RigEvent* event,
                                   int loopCount) {
  logAnimationEvent(skeleton, trackIndex, type, event, loopCount);
  if (type == RIG_ANIMATION_END) dogIdle = true;
}

// Both buttons call prepareToLeave before the fade, so touches, sounds and observers stop during
// the transition.
void ChooseScene::menuCallback(CCObject* sender) {
  Chime::SimpleAudioEngine::sharedEngine()->playEffect("UI_ButtonPush.mp3");
  CCNode* button = dynamic_cast<CCNode*>(sender);
  if (!button) return;
  switch (button->getTag()) {
    case kBackTag:
      prepareToLeave();
      CCDirector::sharedDirector()->replaceScene(CCTransitionFade::create(0.5f, IntroScene::scene(), kWhite));
      break;
    case kPlayTag:
      prepareToLeave();
      CCDirector::sharedDirector()->replaceScene(CCTransitionFade::create(0.5f, WorkScene::scene(), kWhite));
      break;
    default:
      break;
  }
}

void ChooseScene::prepareToLeave() {
  setTouchEnabled(false);
  if (standingDogs) {
    // The skeletons stay children of the dogs' layer. Only this array's reference is given up, and
    // setting it to null keeps the destructor from releasing it again.
    standingDogs->release();
    standingDogs = nullptr;
  }
  // From here numberOfCells reports zero and cellForIndex makes no new cells.
  leaving = true;
  Chime::SimpleAudioEngine::sharedEngine()->stopEffect(planeSoundId);
  if (tableView) tableView->setTouchEnabled(false);
  iOSBridge::IOSWrapper::getInstance()->hideProgressHUD();
  iOSBridge::IOSWrapper::getInstance()->clearDelegate();
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void ChooseScene::enableTable() {
  tableTouchAllowed = true;
  if (tableView) tableView->setTouchEnabled(true);
}

void ChooseScene::onPanelWillShow(CCObject*) { panelShowing = true; }
void ChooseScene::onPanelWillHide(CCObject*) { panelShowing = false; }

float ChooseScene::randomFloatInRange(float a, float b) { return ::randomFloatInRange(a, b); }

float ChooseScene::pushedTilt(float drawn) {
  if (drawn > 0 && drawn < 1.5f) return 1.5f;
  if (drawn < 0 && drawn > -1.5f) return -1.5f;
  return drawn;
}

float ChooseScene::flippedTilt(float r) {
  const float magnitude = std::fabs(r);
  // Small tilts flip and double, larger ones only flip. For example, -1 gives 2, 3.5 gives -3.5,
  // and 0 gives -0.
  return (magnitude > 0 && magnitude < 3.5f) ? -2 * r : -r;
}
