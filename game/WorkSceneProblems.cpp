// The treatment scene's problems: what each visit draws (body problems from fixed position pools,
// the close-up contents, the x-ray finding, the fleas of the flea close-up) and the opening
// problem with its own tools, plus the ends of the opening fleas and tufts. Random choices use
// the host's seedable source, so one seed gives one visit.
#include <cstdio>
#include <vector>

#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/GameHelpers.h"
#include "game/GameState.h"
#include "game/ProblemPools.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "game/WorkScene.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

struct ProblemCounts {
  int32_t rash, cuts, fleaSpots, glass, splinters;
};

// Rows are dogs 1..8; every other index takes row 8, as the dog table does.
const ProblemCounts kProblemCounts[8] = {
    {8, 3, 3, 5, 1}, {5, 4, 3, 5, 1}, {3, 5, 3, 5, 6}, {2, 3, 3, 5, 5},
    {3, 5, 3, 5, 6}, {8, 3, 3, 5, 4}, {5, 4, 3, 5, 5}, {8, 3, 3, 5, 3},
};

// The fleas of the opening hop on the dog's coat. The dog is drawn at one size in points on every
// screen, so their places and spread are points on it: fractions of the 320 x 480 phone's screen,
// where they fall on the coat (fractions of a taller or wider screen put fleas beside the dog,
// over its head and under its feet). The first, on the left hind leg, stands as high as the second
// and a little in from the leg's edge, where its fleas' hops stay on the leg. The last, the highest,
// is on the chest below the collar: higher, its fleas crawled over the dog's eyes, nose and mouth,
// and the arrow that points at it while the child sprays pointed at the face.
const CCExtent kFleaFrame(320, 480);
const CCPoint kFleaPlaces[6] = {{-0.2f, 0.1f}, {0.25f, 0.1f},  {-0.15f, 0.3f},
                                {0.2f, 0.26f}, {0.01f, 0.16f}, {0.01f, 0.33f}};

// Short hops keep each flea on the coat, on every screen: half the speed and gravity of the
// particle list, and half its life with twice its rate, so as many fleas hop at once. On the
// 480-high phone they are drawn at half size too.
void keepFleasOnTheCoat(CCParticleSystem* fleas, bool halfSize) {
  if (halfSize) {
    WorkScene::halveParticles(fleas);
  } else {
    fleas->setSpeed(fleas->getSpeed() * 0.5f);
    fleas->setSpeedVariance(fleas->getSpeedVariance() * 0.5f);
    fleas->setGravity(fleas->getGravity() * 0.5f);
  }
  fleas->setLife(fleas->getLife() * 0.5f);
  fleas->setLifeVariance(fleas->getLifeVariance() * 0.5f);
  fleas->setEmissionRate(fleas->getEmissionRate() * 2);
}

// Takes a random point out of the pool, in scene coordinates.
CCPoint drawFromPool(ProblemPools::Pool& pool, const CCExtent& size) {
  const size_t i = randomWord() % pool.size();
  const CCPoint p = pool[i];
  pool.erase(pool.begin() + static_cast<long>(i));
  return CCPoint(p.x * size.width, p.y * size.height);
}

}  // namespace

namespace ProblemPools {

// The first point is on the right cheek beside the muzzle, well below the eye, so that neither the
// splinter nor its sore reaches the eye or its lid on any screen.
Pool splinters(bool dog3) {
  Pool pool{{0.72f, 0.70f}, {0.475f, 0.45f}, {0.58f, 0.45f}, {0.37f, 0.35f}, {0.42f, 0.36f},
            {0.75f, 0.37f}, {0.47f, 0.4f},   {0.65f, 0.42f}, {0.56f, 0.37f}, {0.74f, 0.26f}};
  if (dog3) pool[0] = CCPoint(0.5f, 0.5f);
  return pool;
}

Pool glass() {
  return {{0.4f, 0.6f},  {0.39f, 0.54f}, {0.48f, 0.53f}, {0.62f, 0.54f}, {0.74f, 0.54f},
          {0.4f, 0.43f}, {0.35f, 0.31f}, {0.78f, 0.3f},  {0.44f, 0.28f}, {0.65f, 0.26f}};
}

Pool spots(bool dog3) {
  Pool pool{{0.35f, 0.45f}, {0.74f, 0.48f}, {0.52f, 0.46f}, {0.69f, 0.39f},  {0.34f, 0.28f},
            {0.38f, 0.24f}, {0.61f, 0.25f}, {0.57f, 0.3f},  {0.71f, 0.275f}, {0.33f, 0.85f}};
  if (dog3) pool[9] = CCPoint(0.5f, 0.5f);
  return pool;
}

Pool rash() {
  return {{0.35f, 0.65f}, {0.7f, 0.6f},   {0.4f, 0.49f},  {0.64f, 0.46f}, {0.54f, 0.41f},
          {0.61f, 0.36f}, {0.49f, 0.29f}, {0.82f, 0.27f}, {0.72f, 0.44f}, {0.67f, 0.52f}};
}

}  // namespace ProblemPools

void WorkScene::readDogProblemCounts() {
  const int row = (selectedDogIndex >= 1 && selectedDogIndex <= 7) ? selectedDogIndex - 1 : 7;
  const ProblemCounts& c = kProblemCounts[row];
  rashCount = c.rash;
  cutCount = c.cuts;
  fleaSpotCount = c.fleaSpots;
  glassCount = c.glass;
  splinterCount = c.splinters;
}

void WorkScene::buildCloseUpViews() {
  const char* coat = coatWord->cString();
  const bool blackCoat = std::string(coat) == "black";

  // The spot view.
  spotCut = sheetSprite("pc_work_mag_spot_cut.png");
  spotCut->setPosition(localPoint(magnifier, 0.5f, 0.7f));
  magnifier->addChild(spotCut);
  CCSprite* overlay = sheetSprite("pc_purple_swab_overlay.png");
  overlay->setPosition(localPoint(spotCut, 0.5f, 0.45f));
  overlay->setOpacity(0);
  spotCut->addChild(overlay, 0, TAG_SWAB_OVERLAY);

  // The four tufts.
  static const float kTuftPlaces[4][4] = {
      {0.435f, 0.7f, 0.7f, 0.3f}, {0.33f, 0.575f, 0.5f, 0.5f}, {0.65f, 0.8f, 0.6f, 0.6f}, {0.69f, 0.615f, 0.6f, 0.6f}};
  for (int i = 0; i < 4; ++i) {
    CCString* name = CCString::createWithFormat("pc_work_mag_spot_tuft_%s.png", coat);
    CCSprite* tuft = blackCoat ? fileSprite(name->cString()) : sheetSprite(name->cString());
    tuft->setPosition(localPoint(magnifier, kTuftPlaces[i][0], kTuftPlaces[i][1]));
    tuft->setAnchorPoint(CCPoint(kTuftPlaces[i][2], kTuftPlaces[i][3]));
    magnifier->addChild(tuft, 0, TAG_TUFT);
    shaveTufts->addObject(tuft);
    tufts[i] = tuft;
  }

  // The sore paw, on a random side.
  const int side = static_cast<int>(randomWord() % 2 + 1);
  soreSpotView = sheetSprite("pc_work_mag_paws_sore_spot.png");
  if (side == 1) {
    soreSpotView->setPosition(localPoint(magnifier, 0.3f, 0.8f));
  } else {
    soreSpotView->setPosition(localPoint(magnifier, 0.7f, 0.8f));
    soreSpotView->setFlipX(true);
  }
  magnifier->addChild(soreSpotView);
  creamSplodge = sheetSprite("pc_work_mag_paws_cream_splodge.png");
  creamSplodge->setPosition(localPoint(soreSpotView, 0.5f, 0.5f));
  creamSplodge->setOpacity(0);
  soreSpotView->addChild(creamSplodge);

  // The mouth.
  cleanTeeth = sheetSprite("pc_work_mag_mouth_teeth_clean.png");
  cleanTeeth->setPosition(localPoint(magnifier, 0.5f, 0.575f));
  magnifier->addChild(cleanTeeth);
  static const struct {
    const char* frame;
    float x, y;
  } kStains[5] = {
      {"pc_work_mag_mouth_teeth_dirty.png", 0.5f, 0.5f},  {"pc_work_mag_mouth_teeth_stains.png", 0.5f, 0.3f},
      {"pc_work_mag_mouth_plaque_1.png", 0.45f, 0.4f},    {"pc_work_mag_mouth_plaque_2.png", 0.25f, 0.2f},
      {"pc_work_mag_mouth_plaque_3.png", 0.75f, 0.25f},
  };
  for (const auto& stain : kStains) {
    CCSprite* sprite = sheetSprite(stain.frame);
    sprite->setPosition(localPoint(cleanTeeth, stain.x, stain.y));
    cleanTeeth->addChild(sprite);
    teethStains->addObject(sprite);
  }

  // The paw nails.
  static const float kNailsDog7[6][2] = {{0.23f, 0.64f},  {0.34f, 0.655f}, {0.435f, 0.675f},
                                         {0.535f, 0.675f}, {0.63f, 0.655f}, {0.74f, 0.64f}};
  static const float kNails[6][2] = {{0.2f, 0.63f},   {0.325f, 0.65f}, {0.445f, 0.67f},
                                     {0.555f, 0.67f}, {0.675f, 0.65f}, {0.8f, 0.63f}};
  const auto& places = selectedDogIndex == 7 ? kNailsDog7 : kNails;
  for (int i = 0; i < 6; ++i) {
    CCSprite* nail = sheetSprite("pc_work_mag_paws_nail_full_right.png");
    nail->setPosition(localPoint(magnifier, places[i][0], places[i][1]));
    const bool flipped = i >= 3;
    nail->setFlipX(flipped);
    CCSprite* chopped = sheetSprite("pc_work_mag_paw_nail_chopped_right.png");
    chopped->setPosition(localPoint(nail, 0.5f, 0.685f));
    chopped->setOpacity(0);
    chopped->setFlipX(flipped);
    nail->addChild(chopped, 0, TAG_CHOPPED_NAIL);
    magnifier->addChild(nail);
    longNails->addObject(nail);
  }
}

void WorkScene::buildFleaCloseUp() {
  // The bound is drawn afresh on every pass: three fleas always, a fourth half the time.
  for (uint32_t i = 0; i < randomWord() % 2 + 3; ++i) {
    CCSprite* flea = sheetSprite("pc_work_mag_spot_flea.png");
    flea->setPosition(fleaPlaceInLens(magnifier));
    CCSprite* splat = sheetSprite("pc_work_flea_splat.png");
    splat->setPosition(localPoint(flea, 0.5f, 0.5f));
    splat->setOpacity(0);
    flea->addChild(splat, -1, TAG_FLEA_SPLAT);
    magnifier->addChild(flea, 0, TAG_FLEA);
    flies->addObject(flea);
  }
}

void WorkScene::buildSprayMist() {
  const float W = visibleSize.width, H = visibleSize.height;
  sprayMist = CCParticleFireworks::create();
  sprayMist->setPosition(CCPoint(0.44f * W, 0.55f * H));
  addChild(sprayMist, 500);
  sprayMist->setLife(3.5f);
  sprayMist->setLifeVariance(0.05f);
  sprayMist->setAngle(0);
  sprayMist->setAngleVariance(12);
  sprayMist->setSpeed(400);
  sprayMist->setBlendAdditive(true);
  const ccColor4F colour{0.44f, 0.44f, 0.22f, 1.0f};
  const ccColor4F none{0, 0, 0, 0};
  sprayMist->setStartColor(colour);
  sprayMist->setEndColor(colour);
  sprayMist->setStartColorVariance(none);
  sprayMist->setEndColorVariance(none);
  sprayMist->stopSystem();
  halveParticles(sprayMist);
}

void WorkScene::buildXrayFinding() {
  const float W = visibleSize.width, H = visibleSize.height;
  const int finding = static_cast<int>(randomWord() % 5 + 1);
  CCPoint marker(0.5f * W, 0.3f * H);
  float rotation = 0, scaleX = 1;
  std::string picture;
  if (finding <= 2) {
    hasXrayFinding = true;
    picture = "pc_xray_cross_break_full_right.png";
    rotation = 25;
    if (isTabletLayout) {
      marker = CCPoint(0.405f * W, 0.478f * H);
      scaleX = 1.4f;
    } else {
      marker = CCPoint(0.375f * W, 0.478f * H);
      scaleX = isTallPhone ? 1.4f : 1.5f;
    }
  } else if (finding <= 4) {
    hasXrayFinding = true;
    picture = "pc_xray_cross_break_full_left.png";
    rotation = -15;
    if (isTabletLayout) {
      marker = CCPoint(0.722f * W, 0.478f * H);
      scaleX = 1.3f;
    } else {
      marker = CCPoint(0.76f * W, 0.479f * H);
      scaleX = isTallPhone ? 1.4f : 1.5f;
    }
  } else {
    hasXrayFinding = false;
    const int toy = static_cast<int>(randomWord() % 6 + 1);
    picture = CCString::createWithFormat("pc_xray_toy_%d.png", toy)->cString();
  }

  bandageBody = sheetSprite("doc_work_bandage_type_body_1.png");
  bandageBody->setOpacity(0);
  bandageBody->setPosition(marker);
  bandageBody->setRotation(rotation);
  bandageBody->setScaleX(scaleX);
  problemLayer->addChild(bandageBody);

  xrayImage = sheetSprite(picture.c_str());
  xrayImage->setPosition(CCPoint(0.5f * W, (hasXrayFinding ? 0.482f : 0.3f) * H));
  xrayImage->retain();
}

void WorkScene::buildBodyProblems() {
  const bool dog3 = selectedDogIndex == 3;
  ProblemPools::Pool poolA = ProblemPools::splinters(dog3), poolB = ProblemPools::glass(),
                     poolC = ProblemPools::spots(dog3), poolD = ProblemPools::spots(dog3),
                     poolE = ProblemPools::rash();

  for (int i = 0; i < splinterCount; ++i) {
    CCSprite* splinter = sheetSprite("doc_work_body_splinter.png");
    splinter->setPosition(drawFromPool(poolA, visibleSize));
    splinter->setFlipX(true);
    problemLayer->addChild(splinter, 0, TAG_SPLINTER);
  }
  for (int i = 0; i < glassCount; ++i) {
    CCSprite* glass = sheetSprite("pc_work_body_glass.png");
    glass->setPosition(drawFromPool(poolB, visibleSize));
    problemLayer->addChild(glass, 0, TAG_GLASS);
  }
  for (int i = 0; i < cutCount; ++i) {
    CCSprite* spot = sheetSprite("pc_work_body_cut.png");
    spot->setPosition(drawFromPool(poolC, visibleSize));
    spot->setOpacity(0);
    problemLayer->addChild(spot, 0, TAG_SORE_SPOT);
    soreSpots->addObject(spot);
  }
  for (int i = 0; i < rashCount; ++i) {
    CCSprite* rash = sheetSprite("pc_work_body_rash.png");
    rash->setPosition(drawFromPool(poolE, visibleSize));
    rash->setScale(0.7f);
    problemLayer->addChild(rash, 0, TAG_RASH);
  }
  for (int i = 0; i < fleaSpotCount; ++i) {
    CCSprite* spot = sheetSprite("pc_work_body_cut.png");
    spot->setPosition(drawFromPool(poolD, visibleSize));
    spot->setOpacity(0);
    problemLayer->addChild(spot, 0, TAG_FLEA_SPOT);
    fleaSpots->addObject(spot);
  }
}

void WorkScene::setUpFirstProblem() {
  const float W = visibleSize.width, H = visibleSize.height;
  const int dogZ = dogSkeleton->getZOrder();
  const float dogX = dogSkeleton->getPositionX();

  switch (selectedProblemKind) {
    case 1: {  // rash on the paw
      firstProblemKind = FIRST_PROBLEM_RASH;
      creamDabs = 0;
      if (instructionCard) {
        const CCPoint home = isTabletLayout ? CCPoint(0.45f * W, 0.9f * H) : CCPoint(0.5f * W, 0.92f * H);
        instructionCard->setHomePosition(home);
        instructionCard->setPosition(home);
        setCardFrame("pc_instruction_first_problem_rash.png");
        if (!isTabletLayout) {
          if (CCNode* cog = getChildByTag(TAG_SETTINGS_COG)) reorderChild(cog, instructionCard->getZOrder() - 1);
        }
        // The pop-up has its own delay and bounce (it takes no custom action).
        instructionCard->show(nullptr);
      }
      openCloseUp();
      CCSprite* creamTray = sheetSprite("pc_diagnosis_tray_cream.png");
      creamTray->setPosition(CCPoint(1.5f * W, 0.125f * H));
      toolLayer->addChild(creamTray, magnifier->getZOrder(), TAG_CREAM_TRAY);
      creamTray->runAction(CCEaseIn::create(CCMoveTo::create(0.4f, CCPoint(0.8f * W, 0.125f * H)), 1));
      CCSprite* tissue = sheetSprite("pc_work_tissue.png");
      tissue->setPosition(CCPoint(1.5f * W, 0.15f * H));
      toolLayer->addChild(tissue, magnifier->getZOrder(), TAG_TISSUE);
      // The arrow points at the sore paw once the close-up has slid in (pointAtSorePaw).
      tissueSpeedA = CCSpeed::create(CCFadeOut::create(1.6f), 0);
      tissueSpeedA->retain();
      tissueSpeedB = CCSpeed::create(
          CCSequence::create(CCFadeOut::create(1.6f), CCCallFunc::create(this, callfunc_selector(WorkScene::finishRash)),
                             nullptr),
          0);
      tissueSpeedB->retain();
      break;
    }
    case 2: {  // neck cone
      if (instructionCard) instructionCard->show(nullptr);
      firstProblemKind = FIRST_PROBLEM_CONE;
      coneTaps = 0;
      CCSprite* back = sheetSprite("pc_work_neck_cone_back.png");
      back->setPosition(CCPoint(0.56f * W, 0.635f * H));
      addChild(back, dogZ - 1, TAG_CONE_BACK);
      CCSprite* front = sheetSprite("pc_work_neck_cone_front.png");
      front->setPosition(CCPoint(0.56f * W, 0.635f * H - front->getContentSize().height * 0.25f));
      addChild(front, dogZ + 10, TAG_CONE_FRONT);
      showHint(front->getPosition());
      hideHintLater();
      break;
    }
    case 3: {  // long tufts
      tuftsCut = 0;
      firstProblemKind = FIRST_PROBLEM_TUFTS;
      setCardFrame("pc_instruction_first_problem_tufts.png");
      if (instructionCard) instructionCard->show(nullptr);
      static const struct {
        float x, y;
        bool flipped;
      } kLongTufts[6] = {{-0.25f, 0.05f, true}, {0.3f, 0.075f, false}, {-0.26f, 0.3f, true},
                         {0.2f, 0.26f, false},  {-0.28f, 0.48f, true}, {0.23f, 0.49f, false}};
      const bool blackCoat = std::string(coatWord->cString()) == "black";
      CCString* name = CCString::createWithFormat("pc_long_tuft_%s.png", coatWord->cString());
      for (const auto& t : kLongTufts) {
        CCSprite* tuft = blackCoat ? fileSprite(name->cString()) : sheetSprite(name->cString());
        tuft->setPosition(CCPoint(t.x * W, t.y * H));
        tuft->setFlipX(t.flipped);
        dogSkeleton->addChild(tuft, 0, TAG_LONG_TUFT);
      }
      CCSprite* scissors = sheetSprite("pc_work_scissors_open.png");
      scissors->setPosition(CCPoint(dogX, -0.5f * H));
      toolLayer->addChild(scissors, 50, TAG_SCISSORS);
      if (progressBar) reorderChild(toolLayer, progressBar->getZOrder() + 1);
      scissors->runAction(CCSequence::create(
          CCEaseElasticIn::create(CCMoveTo::create(0.9f, CCPoint(dogX, 0.1f * H)), 2.0f),
          CCCallFuncN::create(this, callfuncN_selector(WorkScene::wobbleTissue)), nullptr));
      snipCount = 0;
      break;
    }
    case 4: {  // muddy coat
      firstProblemKind = FIRST_PROBLEM_MUD;
      setCardFrame("pc_instruction_first_problem_clean.png");
      if (instructionCard) instructionCard->show(nullptr);
      const float y = (isTabletLayout ? 0.515f : 0.45f) * H;
      CCSprite* muck = sheetSprite("pc_work_body_muck.png");
      muck->setPosition(CCPoint(0.56f * W, y));
      addChild(muck, dogZ + 1, TAG_MUCK);
      CCSprite* water = sheetSprite("pc_work_body_water.png");
      water->setPosition(CCPoint(0.56f * W, y));
      water->setOpacity(0);
      addChild(water, muck->getZOrder() + 1, TAG_WATER);
      CCSprite* sponge = sheetSprite("pc_work_sponge.png");
      sponge->setPosition(CCPoint(1.5f * W, 0.5f * H));
      toolLayer->addChild(sponge, 1, TAG_SPONGE);
      CCSprite* towel = sheetSprite("pc_work_dry_towel.png");
      towel->setPosition(CCPoint(1.5f * W, 0.5f * H));
      toolLayer->addChild(towel, 1, TAG_TOWEL);
      sponge->runAction(
          CCSequence::create(CCEaseIn::create(CCMoveTo::create(0.4f, CCPoint(0.85f * W, 0.5f * H)), 1),
                             CCCallFuncN::create(this, callfuncN_selector(WorkScene::wobbleTissue)), nullptr));
      muckDone = false;
      waterDone = false;
      scrubSpeedA = CCSpeed::create(
          CCSequence::create(CCFadeOut::create(4.5f), CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)),
                             CCCallFunc::create(this, callfunc_selector(WorkScene::finishMuck)), nullptr),
          0);
      scrubSpeedA->setTag(TAG_SPONGE);
      scrubSpeedA->retain();
      muck->runAction(scrubSpeedA);
      scrubSpeedB = CCSpeed::create(CCFadeIn::create(3.5f), 0);
      scrubSpeedB->setTag(TAG_TOWEL);
      scrubSpeedB->retain();
      water->runAction(scrubSpeedB);
      break;
    }
    case 5: {  // fleas
      firstProblemKind = FIRST_PROBLEM_FLEAS;
      setCardFrame("pc_instruction_first_problem_fleas.png");
      if (instructionCard) instructionCard->show(nullptr);
      washFleasHit = 0;
      const float fw = kFleaFrame.width, fh = kFleaFrame.height;
      for (const CCPoint& place : kFleaPlaces) {
        CCParticleSystemQuad* fleas = CCParticleSystemQuad::create("fleas.plist");
        if (!fleas) {
          CCLog("WorkScene: no particles fleas.plist");
          continue;
        }
        fleas->setPosition(CCPoint(place.x * fw, place.y * fh));
        fleas->setPositionVariance(CCPoint(0.05f * fw, 0.1f * fh));
        keepFleasOnTheCoat(fleas, isShortPhone);
        dogSkeleton->addChild(fleas, 0, TAG_WASH_FLEAS);
      }
      CCSprite* spray = sheetSprite("pc_flea_spray.png");
      spray->setPosition(CCPoint(-0.5f * W, 0.5f * H));
      toolLayer->addChild(spray, 1, TAG_WASH_SPRAY);
      sprayMist->setPosition(spray->convertToWorldSpace(localPoint(spray, 0.95f, 0.95f)));
      spray->runAction(
          CCSequence::create(CCEaseIn::create(CCMoveTo::create(0.4f, CCPoint(0.15f * W, 0.5f * H)), 1),
                             CCCallFuncN::create(this, callfuncN_selector(WorkScene::wobbleTissue)), nullptr));
      break;
    }
    default:
      break;  // no opening problem
  }
}

namespace {

// The shared end of the opening fleas and tufts: the bar fills and hops, the tool leaves, a star.
void endOpeningProblem(WorkScene* scene, CCNode* tool, const CCPoint& toolExit) {
  scene->firstProblemKind = -1;
  scene->stopLoopingEffect();
  if (scene->progressBar) {
    scene->progressBar->runAction(CCProgressFromTo::create(1.0f, scene->progressBar->getPercentage(), 100));
    scene->progressBar->runAction(CCJumpBy::create(0.7f, CCPointZero, 15, 2));
  }
  if (tool) tool->runAction(CCEaseIn::create(CCMoveTo::create(0.4f, toolExit), 1));
}

}  // namespace

void WorkScene::finishWashFleas() {
  const float W = visibleSize.width, H = visibleSize.height;
  CCNode* spray = toolLayer->getChildByTag(TAG_WASH_SPRAY);
  endOpeningProblem(this, spray, CCPoint(-0.15f * W, 0.5f * H));
  sprayMist->stopSystem();
  playSound("jm_checklist_star.mp3");
  if (spray) starBurstAt(spray->getPosition());
  runAction(CCSequence::create(CCDelayTime::create(1.0f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::endFirstProblem)), nullptr));
}

void WorkScene::finishLongTufts() {
  const float W = visibleSize.width, H = visibleSize.height;
  if (loopingEffectId != static_cast<uint32_t>(-1)) {
    Chime::SimpleAudioEngine::sharedEngine()->stopEffect(loopingEffectId);
    loopingEffectId = static_cast<uint32_t>(-1);
  }
  reorderChild(toolLayer, 15);
  CCNode* scissors = toolLayer->getChildByTag(TAG_SCISSORS);
  endOpeningProblem(this, scissors, CCPoint(0.5f * W, -0.5f * H));
  sprayMist->stopSystem();
  playSound("jm_checklist_star.mp3");
  if (scissors) starBurstAt(scissors->getPosition());
  runAction(CCSequence::create(CCDelayTime::create(1.0f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::endFirstProblem)), nullptr));
}
