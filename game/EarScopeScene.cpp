// The ear-examination mini game: spot, spotlight, hits, and the way back to the treatment scene.
#include "game/EarScopeScene.h"

#include <cmath>
#include <cstdlib>

#include "audio/SimpleAudioEngine.h"
#include "bridge/IOSWrapper.h"
#include "engine/canvas.h"
#include "game/GameHelpers.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"

using namespace canvas;

namespace {

constexpr int kEarZ = 50;
constexpr int kScopeZ = 100;
constexpr int kWidgetZ = 200;
constexpr int kBurstZ = 5000;

CCPoint firstTouch(CCSet* touches, bool* found) {
  CCTouch* touch = touches ? static_cast<CCTouch*>(touches->anyObject()) : nullptr;
  *found = touch != nullptr;
  return touch ? touch->getLocation() : CCPointZero;
}

void playEffect(const char* file) { Chime::SimpleAudioEngine::sharedEngine()->playEffect(file, false, 1.0f, 0.0f, 1.0f); }

}  // namespace

CCScene* EarScopeScene::scene() {
  CCScene* scene = CCScene::create();
  if (!scene) return nullptr;
  if (EarScopeScene* layer = EarScopeScene::create()) scene->addChild(layer);
  return scene;
}

EarScopeScene* EarScopeScene::create() {
  EarScopeScene* layer = new EarScopeScene();
  if (layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

EarScopeScene::EarScopeScene() = default;

EarScopeScene::~EarScopeScene() = default;

CCSprite* EarScopeScene::picture(const char* name) {
  if (CCSprite* sprite = CCSprite::create(name)) return sprite;
  if (CCSprite* sprite = CCSprite::createWithSpriteFrameName(name)) return sprite;
  CCLog("EarScopeScene: no image %s", name);
  return CCSprite::create();
}

bool EarScopeScene::init() {
  if (!CCLayer::init()) return false;
  CCDirector* director = CCDirector::sharedDirector();
  visibleSize = director->getVisibleSize();
  const CCExtent S = director->getWinSize();
  const float W = visibleSize.width, H = visibleSize.height;

  // The spot sits between the ear's back and its front rim.
  earBack = picture("ear_inner_back.png");
  earBack->setPosition(CCPoint(W / 2, H / 2));
  addChild(earBack, kEarZ);
  const CCExtent& ear = earBack->getContentSize();
  redSpot = picture("ear_inner_red_spot.png");
  redSpot->setPosition(CCPoint(ear.width / 2, ear.height / 2));
  earBack->addChild(redSpot, 0);
  earTop = picture("ear_inner_top.png");
  earTop->setPosition(CCPoint(ear.width / 2, ear.height / 2));
  earBack->addChild(earTop, 60);

  // The ear fades in from nothing (revealEar, below); the spot wanders from the first frame.
  for (CCSprite* sprite : {earBack, redSpot, earTop}) sprite->setOpacity(0);
  scheduleUpdate();

  // The spot starts drifting at 100 points a second on each axis; five hits end the game.
  spotVelocity = CCPoint(100, 100);
  searchState = SEARCHING;
  hitsRemaining = 5;

  progressBar = QFProgressTimer::create("ear_wash_progress_bar_green.png", "ear_wash_progress_bar_frame.png",
                                        CCPoint(S.width / 2, 0.025f * S.height));
  if (progressBar) addChild(progressBar, kWidgetZ);

  // The hint's frame belongs to the treatment scene's sheets; without them there is no hint.
  instruction = QFInstructionManager::create("pc_instruction_tool_work_innerear.png", CCPoint(W / 2, 0.12f * H));
  if (instruction) {
    addChild(instruction, kWidgetZ);
    instruction->show(nullptr);
  } else {
    CCLog("EarScopeScene: no instruction frame pc_instruction_tool_work_innerear.png");
  }

  revealEar();

  if (progressBar) progressBar->show(nullptr);
  setTouchEnabled(true);
  return true;
}

void EarScopeScene::onEnterTransitionDidFinish() { CCLayer::onEnterTransitionDidFinish(); }

void EarScopeScene::revealEar() {
  redSpot->runAction(CCFadeTo::create(0.5f, 255));
  earTop->runAction(CCFadeTo::create(0.5f, 255));
  earBack->runAction(CCSequence::create(CCFadeTo::create(0.5f, 255),
                                        CCCallFunc::create(this, callfunc_selector(EarScopeScene::buildSpotlight)),
                                        nullptr));
}

void EarScopeScene::buildSpotlight() {
  if (finished || scopeNode) return;
  const CCExtent S = CCDirector::sharedDirector()->getWinSize();

  // The spotlight: a square with a round hole, its bottom edge on the finger.
  scopeNode = CCNode::create();
  spotlight = picture("ear_spotlight_black_square.png");
  spotlight->setOpacity(255);
  spotlight->setAnchorPoint(CCPoint(0.5f, 0));
  spotlight->setPosition(CCPointZero);
  scopeNode->addChild(spotlight);
  const float s = spotlight->getContentSize().width;

  // Darkness tiles around the hole, a little oversized so that no seam shows between them.
  // They reach at least a whole window beyond the hole on every side, so the screen stays dark
  // wherever the finger takes the light (whole tiles only would leave a band uncovered).
  if (s > 0) {
    const int fullW = static_cast<int>((std::ceil(S.width / s) + 1) * 2.0f * s);
    const int fullH = static_cast<int>((std::ceil(S.height / s) + 1) * 2.0f * s);
    CCLogDebug("fullWidth: %d", fullW);
    const ccColor4B black{0, 0, 0, 255};
    for (float x = static_cast<float>(-fullW / 2); x < fullW / 2; x += s) {
      for (float y = static_cast<float>(-fullH / 2); y < fullH / 2; y += s) {
        if (x * x + y * y <= 1) continue;  // the spotlight's own place
        CCLayerColor* tile = CCLayerColor::create(black, 1.05f * s, 1.1f * s);
        if (!tile) continue;
        tile->setIgnoreAnchorPointForPosition(false);
        tile->setAnchorPoint(CCPoint(0.5f, 0));
        tile->setPosition(CCPoint(x, y));
        scopeNode->addChild(tile);
      }
    }
  }

  // The hole's centre lies half a spotlight above the finger.
  spotlightOffset = (CCPoint(0.5f, 0.5f) - CCPoint(0.5f, 0)) * s;

  // The light starts in the middle of the window.
  scopeNode->setPosition(CCPoint(S.width / 2, S.height / 2));
  addChild(scopeNode, kScopeZ);
}

CCPoint EarScopeScene::spotWorldPosition() const {
  return redSpot->getParent() ? redSpot->getParent()->convertToWorldSpace(redSpot->getPosition())
                              : redSpot->getPosition();
}

void EarScopeScene::update(float dt) {
  if (finished) return;
  const CCExtent S = CCDirector::sharedDirector()->getWinSize();

  // The spot wanders, bouncing off one edge of the box per frame at most.
  if (searchState != FOUND) {
    const float left = 0.15f * S.width, right = 0.85f * S.width;
    const float bottom = 0.15f * S.height, top = 0.85f * S.height;
    CCPoint p = redSpot->getPosition();
    bool bounced = true;
    if (p.x > right) {
      spotVelocity.x = -spotVelocity.x;
      p.x = right;
    } else if (p.x < left) {
      spotVelocity.x = -spotVelocity.x;
      p.x = left;
    } else if (p.y > top) {
      spotVelocity.y = -spotVelocity.y;
      p.y = top;
    } else if (p.y < bottom) {
      spotVelocity.y = -spotVelocity.y;
      p.y = bottom;
    } else {
      bounced = false;
    }
    if (bounced) p = p + spotVelocity * (dt * 1.5f);
    p = p + spotVelocity * dt;
    redSpot->setPosition(p);
  }

  const bool spotOpaque = redSpot->getOpacity() == 255;

  // The spotlight stays on a found spot.
  if (searchState == FOUND && spotOpaque && scopeNode) {
    const CCPoint target = spotWorldPosition() - spotlightOffset;
    if (!CCDirector::sharedDirector()->getActionManager()->getActionByTag(TAG_GLIDE, scopeNode) &&
        scopeNode->getPosition().getDistance(target) > 50) {
      CCAction* glide = CCMoveTo::create(0.2f, target);
      glide->setTag(TAG_GLIDE);
      scopeNode->runAction(glide);
    }
  }

  // The find test, in world space (the ear picture need not be window-sized).
  if (spotlight && scopeNode && touching && spotOpaque && searchState < FOUND) {
    const CCPoint spot = spotWorldPosition();
    const float s = spotlight->getContentSize().width;
    const float d2 = (scopeNode->getPosition() + spotlightOffset).getDistanceSq(spot);
    if (d2 < 0.2f * s * s) {
      scopeNode->stopActionByTag(TAG_GLIDE);
      CCAction* glide = CCMoveTo::create(0.5f, spot - spotlightOffset);
      glide->setTag(TAG_GLIDE);
      scopeNode->runAction(glide);
      redSpot->stopAllActions();
      redSpot->runAction(CCScaleTo::create(0.3f, 1.0f));
      redSpot->runAction(CCRepeatForever::create(
          CCSequence::create(CCScaleTo::create(0.6f, 2.0f), CCScaleTo::create(0.6f, 0.75f), nullptr)));
      searchState = FOUND;
    } else {
      searchState = SEARCHING;
    }
    if (searchState != loggedSearchState) CCLogDebug("found: %d", searchState);
    loggedSearchState = searchState;
  }
}

void EarScopeScene::ccTouchesBegan(CCSet* touches, CCEvent*) {
  bool found = false;
  const CCPoint location = firstTouch(touches, &found);
  if (!found) return;
  CCLogDebug("got cctouchesbegan");
  touching = true;
  // The hint goes on a tap at any time, before the spotlight is built and after the last hit too.
  if (instruction && isPointInRect(location, instruction->boundingBox())) instruction->hide(nullptr);
  // Until the spotlight is built (and once the game is over) a touch only counts the finger.
  if (finished || !scopeNode) return;

  if (searchState != FOUND) {
    scopeNode->setPosition(location);
  } else if (!CCDirector::sharedDirector()->getActionManager()->getActionByTag(TAG_HIT_SEQUENCE, redSpot)) {
    const float w = redSpot->getContentSize().width;
    if (location.getDistanceSq(spotWorldPosition()) <= 0.3f * w * w) {
      playEffect("laser_1.mp3");
      burstStars(location);
      --hitsRemaining;
      if (progressBar)
        progressBar->runAction(
            CCProgressFromTo::create(1.0f, progressBar->getPercentage(), (5 - hitsRemaining) / 5.0f * 100));
      CCLogDebug("tapped!");
      redSpot->stopAllActions();
      CCAction* shrink = CCSequence::create(CCScaleTo::create(0.25f, 0), CCDelayTime::create(0.4f),
                                            CCCallFunc::create(this, callfunc_selector(EarScopeScene::respawnSpot)),
                                            nullptr);
      shrink->setTag(TAG_HIT_SEQUENCE);
      redSpot->runAction(shrink);
    }
  }
}

void EarScopeScene::ccTouchesMoved(CCSet* touches, CCEvent*) {
  bool found = false;
  const CCPoint location = firstTouch(touches, &found);
  if (!found || finished || !scopeNode) return;
  if (searchState != FOUND) scopeNode->setPosition(location);
}

void EarScopeScene::ccTouchesEnded(CCSet* touches, CCEvent*) {
  bool found = false;
  firstTouch(touches, &found);
  if (!found) return;
  CCLogDebug("got cctouchesended");
  touching = false;
}

void EarScopeScene::burstStars(const CCPoint& point) {
  playEffect("vamp_chime_short.mp3");
  CCParticleExplosion* burst = CCParticleExplosion::create();
  if (!burst) return;
  burst->setTexture(CCTextureCache::sharedTextureCache()->addImage("stars-grayscale.png"));
  burst->setLife(1.2f);
  burst->setBlendAdditive(true);
  burst->setSpeed(300);
  burst->setPosition(point);
  burst->setStartSize(20);
  burst->setScale(1.0f);
  addChild(burst, kBurstZ);
  burst->runAction(CCSequence::create(CCDelayTime::create(2.0f),
                                      CCCallFuncN::create(this, callfuncN_selector(EarScopeScene::removeBurst)),
                                      nullptr));
}

void EarScopeScene::removeBurst(CCNode* burst) {
  if (!burst) return;
  burst->setVisible(false);
  burst->removeFromParentAndCleanup(true);
}

void EarScopeScene::respawnSpot() {
  const CCExtent S = CCDirector::sharedDirector()->getWinSize();
  const CCExtent& e = earBack->getContentSize();
  redSpot->setScale(1.0f);
  // The C library's generator, as the reward trays use it: never seeded by the game.
  const float r1 = static_cast<float>(rand()) / 2147483648.0f;
  const float r2 = static_cast<float>(rand()) / 2147483648.0f;
  redSpot->setPosition(CCPoint(r1 * 0.9f * e.width + 0.05f * e.width, r2 * 0.9f * e.height + 0.05f * e.height));
  if (scopeNode) scopeNode->runAction(CCMoveTo::create(1.0f, CCPoint(S.width / 2, S.height / 2) - spotlightOffset));
  if (hitsRemaining < 1) finish();
  searchState = SEARCHING;
}

void EarScopeScene::finish() {
  if (finished) return;
  finished = true;
  for (CCSprite* sprite : {earBack, redSpot, earTop}) sprite->runAction(CCFadeTo::create(0.2f, 0));
  // They stay on screen; the update and the touches no longer work on them.
  scopeNode = nullptr;
  progressBar = nullptr;
  spotlight = nullptr;
  runAction(CCSequence::create(CCDelayTime::create(0.75f),
                               CCCallFunc::create(this, callfunc_selector(EarScopeScene::leave)), nullptr));
}

void EarScopeScene::leave() {
  iOSBridge::IOSWrapper::getInstance()->clearDelegate();
  CCDirector::sharedDirector()->popScene();
}
