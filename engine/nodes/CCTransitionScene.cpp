// The transition base.
#include "engine/nodes/CCTransitionScene.h"

#include "engine/director/CCDirector.h"
#include "engine/touch/CCTouchDispatcher.h"

namespace canvas {

CCTransitionScene::CCTransitionScene()
    : inScene_(nullptr),
      outScene_(nullptr),
      duration_(0),
      isInSceneOnTop_(false),
      isSendCleanupToScene_(false) {}

// initWithDuration retains both scenes, or makes the outgoing one with new, so each is released
// once here; a transition never initialised holds neither.
CCTransitionScene::~CCTransitionScene() {
  if (inScene_) inScene_->release();
  if (outScene_) outScene_->release();
}

bool CCTransitionScene::initWithDuration(float duration, CCScene* scene) {
  // The base init sizes this transition to the window and fails without a director, before any
  // scene is retained.
  if (!CCScene::init()) return false;
  duration_ = duration;
  inScene_ = scene;
  inScene_->retain();
  // With no running scene, a blank window-sized scene made with new stands in as the outgoing one.
  outScene_ = CCDirector::sharedDirector()->getRunningScene();
  if (!outScene_) {
    outScene_ = new CCScene();
    outScene_->init();
  } else {
    outScene_->retain();
  }
  // This is called last, so an override in a subclass decides the drawing order.
  sceneOrder();
  return true;
}

void CCTransitionScene::sceneOrder() { isInSceneOnTop_ = true; }

// The scene visited later draws over the earlier one, so with the incoming scene on top the
// outgoing scene is visited first.
void CCTransitionScene::draw() {
  CCScene::draw();
  if (isInSceneOnTop_) {
    outScene_->visit();
    inScene_->visit();
  } else {
    inScene_->visit();
    outScene_->visit();
  }
}

void CCTransitionScene::finish() {
  inScene_->setVisible(true);
  inScene_->setPosition(0, 0);
  inScene_->setScale(1.0f);
  inScene_->setRotation(0.0f);
  outScene_->setVisible(false);
  outScene_->setPosition(0, 0);
  outScene_->setScale(1.0f);
  outScene_->setRotation(0.0f);
  // setNewScene unschedules itself, so the replacement happens once, on a later tick rather than
  // inside this call.
  schedule(schedule_selector(CCTransitionScene::setNewScene), 0);
}

void CCTransitionScene::setNewScene(float) {
  unschedule(schedule_selector(CCTransitionScene::setNewScene));
  CCDirector* director = CCDirector::sharedDirector();
  // The director's cleanup flag is captured at the moment of replacement, for cleanup to use.
  isSendCleanupToScene_ = director->isSendCleanupToScene();
  director->replaceScene(inScene_);
  // This undoes the hiding done in finish.
  outScene_->setVisible(true);
}

void CCTransitionScene::hideOutShowIn() {
  inScene_->setVisible(true);
  outScene_->setVisible(false);
}

void CCTransitionScene::onEnter() {
  CCScene::onEnter();
  // Touches are not dispatched while the transition runs; onExit turns them back on.
  CCDirector::sharedDirector()->getTouchDispatcher()->setDispatchEvents(false);
  // Both scenes are visited by hand in draw rather than added as children, so their enter and exit
  // callbacks are forwarded here and in onExit.
  outScene_->onExitTransitionDidStart();
  inScene_->onEnter();
}

void CCTransitionScene::onExit() {
  CCScene::onExit();
  CCDirector::sharedDirector()->getTouchDispatcher()->setDispatchEvents(true);
  outScene_->onExit();
  inScene_->onEnterTransitionDidFinish();
}

void CCTransitionScene::cleanup() {
  CCScene::cleanup();
  if (isSendCleanupToScene_) outScene_->cleanup();
}

}  // namespace canvas
