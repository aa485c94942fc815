// A scene.
#include "engine/nodes/CCScene.h"

#include "engine/director/CCDirector.h"
#include "engine/support/CCNotificationCenter.h"

namespace canvas {

// Ignoring the anchor point places the scene by its corner, not by the centred anchor set next.
CCScene::CCScene() {
  ignoreAnchorPointForPosition_ = true;
  setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene::~CCScene() = default;

// When init fails, the scene is deleted directly, because it was never autoreleased.
CCScene* CCScene::create() {
  CCScene* scene = new CCScene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

bool CCScene::init() {
  CCDirector* director = CCDirector::sharedDirector();
  if (!director) return false;
  setContentSize(director->getWinSize());
  return true;
}

void CCScene::onEnter() {
  CCNode::onEnter();
  // This is posted only after the base class has entered, and no object is attached.
  CCNotificationCenter::sharedNotificationCenter()->postNotification("QFCOLLECT_SCENE_CHANGE", nullptr);
}

}  // namespace canvas
