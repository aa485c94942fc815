// The treatment scene's close-ups: the magnifier slides in over the dog with one of its views
// (sore paw, mouth, paw nails, spot, fleas), the carried tool works on the details drawn in it
// (toothbrush, clippers, shaver, swab, swats at the fleas), and the spot view ends in the plaster
// choice. Once a tool's close-up has slid in, the arrow points at what to work on in it. Closing a
// finished close-up is closeCloseUp, with the update loop.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "game/GameHelpers.h"
#include "game/GameState.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "game/WorkScene.h"

using namespace canvas;

namespace {

// The spot view's tufts stand here (fractions of the magnifier) whenever the view opens.
const CCPoint kTuftHomes[4] = {{0.435f, 0.7f}, {0.33f, 0.575f}, {0.65f, 0.8f}, {0.69f, 0.615f}};

CCTexture2D* magnifierTexture(const char* pattern, const char* word) {
  char name[96];
  std::snprintf(name, sizeof name, pattern, word);
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(name);
  if (!texture) CCLog("WorkScene: no close-up image %s", name);
  return texture;
}

void setTextureFile(CCSprite* sprite, const char* file) {
  if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file)) sprite->setTexture(texture);
}

CCMenu* closeUpMenu(CCNode* magnifier) { return static_cast<CCMenu*>(magnifier->getChildByTag(WorkScene::TAG_CLOSE_UP_MENU)); }

CCMenu* menuTagged(CCNode* scene, int tag) { return dynamic_cast<CCMenu*>(scene->getChildByTag(tag)); }

CCFiniteTimeAction* elasticInMove(const CCPoint& to) {
  return CCEaseElasticIn::create(CCMoveTo::create(0.9f, to), 2.0f);
}

bool hits(CCNode* node, const CCPoint& point) { return node && isPointInRect(point, node->boundingBox()); }

// Before its close-up is open, a tool opens it when its point comes within 150 of the target
// (unless its task is done). True while the close-up is not open: the tool has nothing to work on.
bool openWhenNear(WorkScene* scene, bool taskDone, const CCPoint& toolPoint, const CCPoint& target) {
  if (scene->touchState == WorkScene::STATE_MAGNIFIER) return false;
  if (!taskDone && toolPoint.getDistance(target) < 150) {
    scene->touchState = WorkScene::STATE_BUSY;
    scene->openCloseUp();
  }
  return true;
}

// Moves the node it runs on by every move of another node, so that the arrow stays on the flea it
// points at while the flea hops. It runs until stopped (the arrow's hide stops all its actions).
class RideAlong : public CCAction {
 public:
  static RideAlong* create(CCNode* leader) {
    RideAlong* action = new RideAlong(leader);
    action->autorelease();
    return action;
  }
  void startWithTarget(CCNode* node) override {
    CCAction::startWithTarget(node);
    last_ = WorkScene::worldPosition(leader_);
  }
  bool isDone() override { return false; }
  void step(float) override {
    if (!target_) return;
    const CCPoint now = WorkScene::worldPosition(leader_);
    CCNode* parent = target_->getParent();
    const CCPoint shift =
        parent ? parent->convertToNodeSpace(now) - parent->convertToNodeSpace(last_) : now - last_;
    target_->setPosition(target_->getPosition() + shift);
    last_ = now;
  }

 private:
  explicit RideAlong(CCNode* leader) : leader_(leader) {}
  CCNode* leader_;  // not retained: a flea lives as long as the scene that holds it and the arrow
  CCPoint last_;
};

// What the child is to work on in the close-up on show: a stain on the teeth, a long nail, the
// shaver to take up, or a flea on show (the arrow then rides along with it). Null when nothing is
// left to do there.
CCNode* closeUpTarget(WorkScene* scene, bool* hops) {
  *hops = false;
  if (scene->cleanTeeth->isVisible()) {
    for (unsigned int i = 0; i < scene->teethStains->count(); ++i) {
      CCSprite* stain = static_cast<CCSprite*>(scene->teethStains->objectAtIndex(i));
      if (stain->getOpacity() > 0) return stain;
    }
    return nullptr;
  }
  for (unsigned int i = 0; i < scene->longNails->count(); ++i) {
    CCSprite* nail = static_cast<CCSprite*>(scene->longNails->objectAtIndex(i));
    if (nail->isVisible() && nail->getOpacity() != 0) return nail;
  }
  if (scene->spotCut->isVisible()) return scene->shaver;
  for (unsigned int i = 0; i < scene->flies->count(); ++i) {
    CCSprite* flea = static_cast<CCSprite*>(scene->flies->objectAtIndex(i));
    if (flea->isVisible() && flea->getOpacity() == 255) {
      *hops = true;
      return flea;
    }
  }
  return nullptr;
}

// ---- Where the fleas go --------------------------------------------------------------------------

// The tag of a flea's hop in the flea close-up (its pauses and turns carry none).
constexpr int kFleaHopTag = 895624;

// A flea's hop, which knows where it lands, so that the other fleas keep off that spot.
class FleaHop : public CCBezierTo {
 public:
  static FleaHop* create(float duration, const ccBezierConfiguration& config) {
    FleaHop* hop = new FleaHop();
    hop->initWithDuration(duration, config);
    hop->autorelease();
    return hop;
  }
  const CCPoint& landing() const { return toConfig_.endPosition; }
};

// The glass lies within 0.45 of the lens's width round its middle, inside the metal rim; a flea
// (20 points in a 200-point lens) lies wholly on it while its middle stays within 0.40. Fleas keep
// within kFleaReach of the middle, and kFleaSpacing apart, so that each is seen as a flea of its own.
constexpr float kFleaReach = 0.385f;
constexpr float kFleaSpacing = 0.2f;
constexpr int kFleaPlaceTries = 16;

// How far a point lies from the way between two others.
float distanceFromWay(const CCPoint& p, const CCPoint& from, const CCPoint& to) {
  const CCPoint way = to - from;
  const float length = way.getLengthSq();
  const float along =
      length > 0 ? std::min(1.0f, std::max(0.0f, ((p - from).x * way.x + (p - from).y * way.y) / length)) : 0;
  return p.getDistance(from + way * along);
}

// Room for a flea hopping from where it sits to the place: how near the place comes to the other
// live fleas of the close-up and to where the hopping ones will land (`landing`), and how near its
// way passes them (`way`).
struct Room {
  float landing = 1e9f;
  float way = 1e9f;
};

Room roomAt(const CCPoint& place, CCNode* flea, CCArray* flies) {
  Room room;
  auto keepOff = [&](const CCPoint& spot) {
    room.landing = std::min(room.landing, place.getDistance(spot));
    room.way = std::min(room.way, distanceFromWay(spot, flea->getPosition(), place));
  };
  for (unsigned int i = 0; i < flies->count(); ++i) {
    CCSprite* other = static_cast<CCSprite*>(flies->objectAtIndex(i));
    if (other == flea || !other->isVisible() || other->getOpacity() == 0) continue;
    keepOff(other->getPosition());
    if (FleaHop* hop = dynamic_cast<FleaHop*>(other->getActionByTag(kFleaHopTag))) keepOff(hop->landing());
  }
  return room;
}

// A place on the glass for the flea: the first of a few draws that lands kFleaSpacing from the
// other fleas by a way that passes none of them within half that, else the one of them that lands
// farthest from the others.
CCPoint fleaPlaceApart(CCNode* magnifier, CCArray* flies, CCNode* flea) {
  const float spacing = kFleaSpacing * magnifier->getContentSize().width;
  CCPoint farthest;
  float farthestLanding = -1;
  for (int i = 0; i < kFleaPlaceTries; ++i) {
    const CCPoint place = WorkScene::fleaPlaceInLens(magnifier);
    const Room room = roomAt(place, flea, flies);
    if (room.landing >= spacing && room.way >= spacing / 2) return place;
    if (room.landing > farthestLanding) {
      farthest = place;
      farthestLanding = room.landing;
    }
  }
  return farthest;
}

}  // namespace

// ---- Opening -------------------------------------------------------------------------------------

void WorkScene::openCloseUp() {
  const float W = visibleSize.width;
  const bool rash = firstProblemKind == FIRST_PROBLEM_RASH;
  // The carried tool comes to the front of its layer and the card over the picture; touches now
  // belong to the close-up.
  if (!rash && heldItem) toolLayer->reorderChild(heldItem, heldItem->getZOrder());
  if (instructionCard) reorderChild(instructionCard, 200);
  touchState = STATE_MAGNIFIER;
  magnifierSettled = false;  // taps wait until this opening has slid in

  // Every view's parts hidden.
  spotCut->setVisible(false);
  if (CCSprite* overlay = static_cast<CCSprite*>(spotCut->getChildByTag(TAG_SWAB_OVERLAY))) overlay->setOpacity(0);
  for (CCSprite* tuft : tufts) tuft->setVisible(false);
  cleanTeeth->setVisible(false);
  soreSpotView->setVisible(false);
  creamSplodge->setOpacity(0);
  for (unsigned int i = 0; i < longNails->count(); ++i) static_cast<CCNode*>(longNails->objectAtIndex(i))->setVisible(false);
  for (unsigned int i = 0; i < flies->count(); ++i) static_cast<CCNode*>(flies->objectAtIndex(i))->setVisible(false);

  // The view the opening problem or the tool needs. The arrow of the tool's pick-up points at the
  // dog, which the close-up now covers: it goes, and points into the close-up once it has settled.
  CCMenu* closeMenu = closeUpMenu(magnifier);
  if (rash) {
    showSorePawView();
    if (closeMenu) closeMenu->setVisible(false);
  } else {
    if (hintArrow->isVisible()) hideHint();
    if (closeMenu) closeMenu->setVisible(true);
    if (isToolInUse(TAG_BUTTON_TOOTHBRUSH))
      showMouthView();
    else if (isToolInUse(TAG_BUTTON_CLIPPERS))
      showNailView();
    else if (isToolInUse(TAG_BUTTON_GLOVE))
      showSpotView();
    else if (isToolInUse(TAG_BUTTON_FLEA_SPRAY))
      showFleaView();
  }

  // The picture slides in; taps count once it has settled.
  magnifier->setVisible(true);
  magnifier->stopAllActions();
  CCFiniteTimeAction* slide =
      CCEaseElasticOut::create(CCMoveTo::create(0.9f, CCPoint(0.525f * W, magnifier->getPositionY())), 1.2f);
  if (rash)
    // The sore paw slides in late; the arrow waits for it, where the child sees the paw.
    magnifier->runAction(CCSequence::create(CCDelayTime::create(0.9f), slide,
                                            CCCallFunc::create(this, callfunc_selector(WorkScene::pointAtSorePaw)),
                                            nullptr));
  else
    magnifier->runAction(slide);
  runAction(CCSequence::create(CCDelayTime::create(1.0f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::closeUpSettled)), nullptr));

  if (isToolInUse(TAG_BUTTON_FLEA_SPRAY)) sprayIntoCloseUp();
}

void WorkScene::closeUpSettled() {
  magnifierSettled = true;
  if (CCMenu* closeMenu = closeUpMenu(magnifier)) closeMenu->setEnabled(true);
  // A tool's close-up (not the opening's sore paw, pointed at after its later slide) shows what
  // to work on, unless it was closed meanwhile.
  if (touchState != STATE_MAGNIFIER || firstProblemKind == FIRST_PROBLEM_RASH) return;
  bool hops = false;
  CCNode* target = closeUpTarget(this, &hops);
  if (!target) return;
  showHint(worldPosition(target));
  hideHintLater();
  if (hops) hintArrow->runAction(RideAlong::create(target));
}

void WorkScene::pointAtSorePaw() {
  if (firstProblemKind != FIRST_PROBLEM_RASH) return;
  // The sore spot is drawn at the middle of its picture, which sits inside the magnifier.
  showHint(magnifier->convertToWorldSpace(soreSpotView->getPosition()));
  hideHintLater();
}

void WorkScene::sprayIntoCloseUp() {
  const float W = visibleSize.width, H = visibleSize.height;
  CCSprite* spray = toolSprite(TAG_TOOL_FLEA_SPRAY);
  spray->runAction(CCEaseIn::create(CCMoveTo::create(0.4f, CCPoint(0.2f * W, 0.5f * H)), 1));
  sprayMist->setPosition(CCPoint(0.2f * W, 0.5f * H + 0.45f * spray->getContentSize().height));
  // The spray stays where it is put and no longer follows the finger.
  stopLoopingEffect();
}

// ---- The views -----------------------------------------------------------------------------------

void WorkScene::showSorePawView() {
  soreSpotView->setVisible(true);
  if (CCTexture2D* texture = magnifierTexture("pc_work_mag_paws_%s.png", coatWord->cString()))
    magnifier->setTexture(texture);
}

void WorkScene::showMouthView() {
  cleanTeeth->setVisible(true);
  if (CCTexture2D* texture = magnifierTexture("pc_work_mag_mouth_%s.png", coatWord->cString()))
    magnifier->setTexture(texture);
  if (progressBar) {
    progressBar->setPercentage(teethProgress);
    progressBar->show(nullptr);
  }
}

void WorkScene::showNailView() {
  for (unsigned int i = 0; i < longNails->count(); ++i) static_cast<CCNode*>(longNails->objectAtIndex(i))->setVisible(true);
  // Dog 7's paws are white whatever its coat.
  const char* word = selectedDogIndex == 7 ? "white" : coatWord->cString();
  if (CCTexture2D* texture = magnifierTexture("pc_work_mag_paws_%s.png", word)) magnifier->setTexture(texture);
}

namespace {

void putTuftsHome(CCSprite* const (&tufts)[4], CCNode* magnifier) {
  const CCExtent& size = magnifier->getContentSize();
  for (int i = 0; i < 4; ++i) {
    tufts[i]->setPosition(CCPoint(kTuftHomes[i].x * size.width, kTuftHomes[i].y * size.height));
    tufts[i]->setVisible(true);
    tufts[i]->setTag(WorkScene::TAG_TUFT);
  }
}

}  // namespace

void WorkScene::showSpotView() {
  const float W = visibleSize.width, H = visibleSize.height;
  if (CCTexture2D* texture = magnifierTexture("pc_work_mag_spot_%s.png", coatWord->cString()))
    magnifier->setTexture(texture);
  toolLayer->reorderChild(magnifier, magnifier->getZOrder());
  spotCut->setVisible(true);
  spotCut->setOpacity(255);
  putTuftsHome(tufts, magnifier);
  for (CCSprite* tuft : tufts) tuft->setRotation(0);
  shaver->setPosition(CCPoint(1.5f * W, 0.1f * H));
  shaver->setVisible(true);
  shaver->stopAllActions();
  shaver->runAction(elasticInMove(CCPoint(0.3f * W, shaver->getPositionY())));
  if (!shaveHintShown) {
    shaveHintShown = true;
    if (instructionCard) instructionCard->swapFrame("pc_instruction_tool_work_shave.png");
  }
}

void WorkScene::showFleaView() {
  if (CCTexture2D* texture = magnifierTexture("pc_work_mag_spot_%s.png", coatWord->cString()))
    magnifier->setTexture(texture);
  putTuftsHome(tufts, magnifier);
  for (unsigned int i = 0; i < flies->count(); ++i) {
    CCSprite* flea = static_cast<CCSprite*>(flies->objectAtIndex(i));
    // A close-up closed early left the fleas hopping: one hop loop each. Each flea starts apart
    // from those already on show.
    flea->stopAllActions();
    flea->setPosition(fleaPlaceApart(magnifier, flies, flea));
    flea->setVisible(true);
    flea->setOpacity(255);
    const float pause = static_cast<float>(randomWord() % 200 + 40) / 100.0f;
    flea->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(CCSequence::create(
        CCDelayTime::create(pause), CCCallFuncN::create(this, callfuncN_selector(WorkScene::moveFleaRandomly)),
        CCDelayTime::create(pause), nullptr))));
  }
  if (buzzEffectId != static_cast<uint32_t>(-1)) Chime::SimpleAudioEngine::sharedEngine()->stopEffect(buzzEffectId);
  buzzEffectId = Chime::SimpleAudioEngine::sharedEngine()->playEffect("ans_fly_buzz_1.mp3", true, 1.0f, 0.0f, 1.0f);
}

// A place drawn evenly over the glass, within kFleaReach of the lens's middle.
CCPoint WorkScene::fleaPlaceInLens(CCNode* magnifier) {
  const float turn = static_cast<float>(randomWord() % 360) * static_cast<float>(M_PI) / 180.0f;
  const float out = kFleaReach * std::sqrt(static_cast<float>(randomWord() % 1000) / 1000.0f);
  const CCExtent& lens = magnifier->getContentSize();
  return CCPoint(0.5f * lens.width + out * lens.width * std::cos(turn),
                 0.5f * lens.height + out * lens.width * std::sin(turn));
}

void WorkScene::moveFleaRandomly(CCNode* flea) {
  const CCPoint start = flea->getPosition();
  const CCPoint end = fleaPlaceApart(magnifier, flies, flea);
  const float t = static_cast<float>(randomWord() % 60 + 40) / 100.0f;
  // A low arc from where the flea sits to its landing, bent to the left of its way. Its control
  // points are kept on the glass, and the curve keeps inside the hull of its four points, so the
  // whole hop stays on the glass. The flea lives in the magnifier: the curve is in its space.
  const CCExtent& lens = magnifier->getContentSize();
  const CCPoint middle(0.5f * lens.width, 0.5f * lens.height);
  const float reach = kFleaReach * lens.width;
  const CCPoint way = end - start;
  const CCPoint bend = CCPoint(-way.y, way.x) * 0.2f;
  auto onGlass = [&](const CCPoint& p) {
    const float out = p.getDistance(middle);
    return out > reach ? middle + (p - middle) * (reach / out) : p;
  };
  ccBezierConfiguration hop;
  hop.controlPoint_1 = onGlass(start + way / 3 + bend);
  hop.controlPoint_2 = onGlass(start + way * 2 / 3 + bend);
  hop.endPosition = end;
  // A hop not yet over when the next begins is cut short: two curves at once would add up and
  // carry the flea off the glass.
  flea->stopActionByTag(kFleaHopTag);
  CCAction* move = FleaHop::create(t, hop);
  move->setTag(kFleaHopTag);
  flea->runAction(move);
  flea->runAction(CCRotateBy::create(t, static_cast<float>(randomWord() % 360)));
}

// ---- Taps in an open close-up --------------------------------------------------------------------

void WorkScene::closeUpTouched(const CCPoint& location) {
  // The spot view's tools are picked by a tap.
  if (hits(shaver, location)) heldItem = shaver;
  if (hits(swab, location)) heldItem = swab;
  // A tap on the flea spray sprays.
  const bool spraying = isToolInUse(TAG_BUTTON_FLEA_SPRAY);
  if (spraying && hits(toolSprite(TAG_TOOL_FLEA_SPRAY), location)) {
    sprayMist->resetSystem();
    playGatedEffect("ans_spray.mp3");
  }
  // Swats. Only fleas on show can be hit (the other views keep them hidden at full opacity).
  const CCPoint inMagnifier = magnifier->convertToNodeSpace(location);
  for (unsigned int i = 0; i < flies->count(); ++i) {
    CCSprite* flea = static_cast<CCSprite*>(flies->objectAtIndex(i));
    if (flea->isVisible() && flea->getOpacity() == 255 && isPointInRect(inMagnifier, flea->boundingBox())) {
      flea->stopAllActions();
      CCNode* splat = flea->getChildByTag(TAG_FLEA_SPLAT);
      if (CCSprite* splatSprite = static_cast<CCSprite*>(splat)) {
        splatSprite->setOpacity(255);
        splatSprite->runAction(CCFadeOut::create(0.9f));
      }
      playSound("ans_fly_splat.mp3");
      flea->runAction(CCFadeOut::create(0.9f));
    } else if (spraying && soundGate) {
      soundGate = false;
      playSound("ans_fly_miss.mp3");
    }
  }
  // A tap hides the tooth foam and starts it again out of sight.
  if (toothFoam) {
    toothFoam->setVisible(false);
    toothFoam->stopSystem();
    toothFoam->resetSystem();
  }
}

// ---- Toothbrush ----------------------------------------------------------------------------------

void WorkScene::toothbrushMoved() {
  const float W = visibleSize.width, H = visibleSize.height;
  CCSprite* brush = heldItem;
  // Over the mouth: the mouth close-up opens.
  if (openWhenNear(this, basicTasksDone[1], worldPoint(brush, 0.6f, 0.9f), CCPoint(0.55f * W, 0.6f * H))) return;
  if (!cleanTeeth->isVisible()) return;
  // Each move in reach of a stain takes one step of its opacity.
  const CCPoint head = worldPoint(brush, 0.9f, 0.65f);
  startLoopingEffect("pc_toothbrush.mp3");
  const unsigned int stains = teethStains->count();
  bool stainLeft = false;
  for (unsigned int i = 0; i < stains; ++i) {
    CCSprite* stain = static_cast<CCSprite*>(teethStains->objectAtIndex(i));
    if (head.getDistance(cleanTeeth->convertToWorldSpace(stain->getPosition())) < 50 && stain->getOpacity() >= 1) {
      stain->setOpacity(static_cast<uint8_t>(stain->getOpacity() - 1));
      if (stain->getOpacity() > 0 && progressBar)
        progressBar->setPercentage(progressBar->getPercentage() + 100.0f / (255.0f * static_cast<float>(stains)));
      if (toothFoam) {
        if (!toothFoam->isActive()) toothFoam->resetSystem();
        toothFoam->setVisible(true);
      }
    }
    if (stain->getOpacity() > 0) stainLeft = true;
  }
  // Clean teeth: the task, once per opening.
  if (stainLeft || closeUpDoneOnce) return;
  if (progressBar) {
    progressBar->runAction(CCJumpBy::create(0.7f, CCPointZero, 15, 2));
    progressBar->hide(nullptr);
  }
  if (toothFoam) toothFoam->stopSystem();
  if (instructionCard) instructionCard->hide(nullptr);
  completeTask(basicTasksDone, 1);
  closeUpDoneOnce = true;
  runAction(CCSequence::create(CCDelayTime::create(0.5f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::closeCloseUp)), nullptr));
}

// ---- Nail clippers -------------------------------------------------------------------------------

void WorkScene::clippersMoved() {
  const float W = visibleSize.width, H = visibleSize.height;
  CCSprite* clippers = heldItem;
  // Over the paw: the nail close-up opens.
  if (openWhenNear(this, basicTasksDone[0], worldPoint(clippers, 0.6f, 0.9f), CCPoint(0.55f * W, 0.5f * H))) return;
  if (!magnifierSettled) return;
  // Every long nail within 20 of the blade is cut.
  const CCPoint blade = worldPoint(clippers, 0.95f, 0.85f);
  bool nailLeft = false;
  for (unsigned int i = 0; i < longNails->count(); ++i) {
    CCSprite* nail = static_cast<CCSprite*>(longNails->objectAtIndex(i));
    if (!nail->isVisible()) continue;  // not the nail view
    if (nail->getOpacity() != 0 && magnifier->convertToWorldSpace(nail->getPosition()).getDistance(blade) < 20) {
      nail->setOpacity(0);
      setTextureFile(clippers, "pc_work_mag_paws_clippers_closed_right.png");
      runAction(CCSequence::create(CCDelayTime::create(0.25f),
                                   CCCallFunc::create(this, callfunc_selector(WorkScene::dropNailTip)), nullptr));
      if (CCSprite* chopped = static_cast<CCSprite*>(nail->getChildByTag(TAG_CHOPPED_NAIL))) chopped->setOpacity(255);
      char sound[32];
      std::snprintf(sound, sizeof sound, "pc_nail_clippers_%d.mp3", randomIntInRange(1, 2));
      playSound(sound);
    }
    if (nail->getOpacity() != 0) nailLeft = true;
  }
  // Every nail cut, in the nail view: the task, once per opening.
  if (nailLeft || closeUpDoneOnce || longNails->count() == 0 ||
      !static_cast<CCNode*>(longNails->objectAtIndex(0))->isVisible())
    return;
  completeTask(basicTasksDone, 0);
  closeUpDoneOnce = true;
  runAction(CCSequence::create(CCDelayTime::create(0.5f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::closeCloseUp)), nullptr));
}

void WorkScene::dropNailTip() {
  const float W = visibleSize.width, H = visibleSize.height;
  CCSprite* clippers = toolSprite(TAG_TOOL_CLIPPERS);
  setTextureFile(clippers, "pc_work_mag_paws_clippers_open_right.png");
  CCSprite* tip = CCSprite::createWithSpriteFrameName("pc_work_mag_paw_nail_top_right.png");
  if (!tip) tip = fileSprite("pc_work_mag_paw_nail_top_right.png");
  const CCPoint at = worldPoint(clippers, 0.95f, 0.85f);
  tip->setPosition(convertToNodeSpace(at));
  if (at.x > 0.5f * W) tip->setFlipX(true);
  addChild(tip, 15);
  tip->runAction(CCSequence::create(CCEaseOut::create(CCMoveTo::create(1.5f, CCPoint(tip->getPositionX(), -H)), 1),
                                    CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)), nullptr));
}

// ---- Shaver and swab (the spot view) -------------------------------------------------------------

void WorkScene::shaverMoved() {
  const float W = visibleSize.width, H = visibleSize.height;
  startLoopingEffect("ShaverA_UseItem_Loop.mp3");
  // Tufts within reach fly off. Their positions are the magnifier's own, as drawn.
  const float reach = isShortPhone ? 60.0f : 120.0f;
  const CCPoint head = worldPoint(shaver, 0.8f, 0.8f);
  bool tuftLeft = false;
  for (CCSprite* tuft : tufts) {
    if (tuft->getTag() != TAG_TUFT) continue;
    if (tuft->getPosition().getDistance(head) < reach) {
      tuft->setTag(-1);
      ccBezierConfiguration away;
      away.controlPoint_1 = CCPointZero;
      away.controlPoint_2 = CCPoint(W, 0);
      away.endPosition = CCPoint(W / 2, -H / 2);
      tuft->runAction(CCBezierTo::create(0.9f, away));
      tuft->runAction(CCRotateBy::create(1.5f, 1000));
    } else {
      tuftLeft = true;
    }
  }
  // Shaved: the swab comes for the disinfecting.
  if (tuftLeft || !heldItem) return;
  playSound("jm_checklist_star.mp3");
  starBurstAt(shaver->getPosition());
  stopLoopingEffect();
  if (instructionCard) instructionCard->swapFrame("pc_instruction_tool_work_disinfectant.png");
  shaver->runAction(elasticInMove(CCPoint(1.5f * W, 0.1f * H)));
  swab->setVisible(true);
  swab->runAction(CCSequence::create(CCDelayTime::create(0.9f),
                                     CCEaseElasticOut::create(CCMoveTo::create(1.2f, CCPoint(0.3f * W, 0.3f * H)), 1.2f),
                                     nullptr));
  if (progressBar) {
    progressBar->setPercentage(0);
    progressBar->show(nullptr);
  }
}

void WorkScene::swabMoved() {
  const float W = visibleSize.width;
  startLoopingEffect("pcsfx_swab_1.mp3");
  // Rubbing near the cut paints it purple, one step per move.
  CCSprite* overlay = static_cast<CCSprite*>(spotCut->getChildByTag(TAG_SWAB_OVERLAY));
  if (!overlay) return;
  const CCPoint tip = worldPoint(swab, 0.2f, 0.9f);
  if (tip.getDistance(magnifier->convertToWorldSpace(spotCut->getPosition())) < 100 && overlay->getOpacity() < 255) {
    overlay->setOpacity(static_cast<uint8_t>(overlay->getOpacity() + 1));
    if (progressBar) progressBar->setPercentage(static_cast<float>(overlay->getOpacity()) / 255.0f * 100.0f);
  }
  // Disinfected: the spot is treated and the plaster choice follows.
  if (overlay->getOpacity() != 255) return;
  if (currentSpot) {
    soreSpots->removeObject(currentSpot, true);
    currentSpot->runAction(CCFadeOut::create(1.5f));
  }
  stopLoopingEffect();
  playSound("jm_checklist_star.mp3");
  starBurstAt(swab->getPosition());
  touchState = STATE_BUSY;
  heldItem = toolSprite(TAG_TOOL_GLOVE);
  swab->runAction(elasticInMove(CCPoint(1.5f * W, 0.3f * visibleSize.height)));
  if (progressBar) progressBar->hide(nullptr);
  if (instructionCard) instructionCard->hide(nullptr);
  runAction(CCSequence::create(CCDelayTime::create(0.5f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::startPlasterChoice)),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::releaseSpot)), nullptr));
}

// ---- The end of the spot view --------------------------------------------------------------------

void WorkScene::startPlasterChoice() {
  plasterMenu->setEnabled(true);
  selectionTray->stopAllActions();
  selectionTray->setVisible(true);
  plasterMenu->setVisible(true);
  bandageMenu->setVisible(false);
  playSound("ToolTray_SlideUp.mp3");
  touchState = STATE_BUSY;
  selectionTray->setScale(0);
  selectionTray->runAction(CCEaseElasticOut::create(CCScaleTo::create(0.5f, 1.0f), 0.6f));
  dimLayer->runAction(CCFadeTo::create(0.2f, 120));
  // Nothing else may be pressed until a plaster is chosen.
  if (CCMenu* cog = menuTagged(this, TAG_SETTINGS_COG)) cog->setEnabled(false);
  if (CCMenu* buttons = menuTagged(this, TAG_BUTTON_MENU)) buttons->setEnabled(false);
}

void WorkScene::releaseSpot() {
  if (currentSpot) currentSpot->setOpacity(255);  // its fade-out keeps running
  runAction(CCSequence::create(CCDelayTime::create(0.5f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::closeSpotView)), nullptr));
  playDogAnimation("Sad");
}

void WorkScene::closeSpotView() {
  touchState = STATE_BUSY;
  sprayMist->stopSystem();
  magnifier->runAction(
      CCEaseElasticIn::create(CCMoveTo::create(0.5f, CCPoint(1.5f * visibleSize.width, magnifier->getPositionY())), 1.2f));
  playDogAnimation("Sad");
  if (instructionCard) reorderChild(instructionCard, toolLayer->getZOrder() - 1);
  if (CCMenu* closeMenu = closeUpMenu(magnifier)) closeMenu->setEnabled(false);
}
