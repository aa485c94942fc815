// The first scene's factory. Until the game's title scene is in the build it stands in with the
// title's background art, covering the visible area.
#include "app/FirstScene.h"

#include <algorithm>

#include "engine/director/CCDirector.h"
#include "engine/sprites/CCSprite.h"

using namespace canvas;

namespace {

std::function<CCScene*()>& factory() {
  static std::function<CCScene*()> f;
  return f;
}

CCScene* titleScene() {
  CCScene* scene = CCScene::create();
  if (!scene) return nullptr;
  CCDirector* director = CCDirector::sharedDirector();
  const CCExtent size = director->getVisibleSize();
  const CCPoint origin = director->getVisibleOrigin();
  if (CCSprite* background = CCSprite::create("pc_intro_bg.png")) {
    const CCExtent art = background->getContentSize();
    if (art.width > 0 && art.height > 0) {
      background->setScale(std::max(size.width / art.width, size.height / art.height));
    }
    background->setPosition(CCPoint(origin.x + size.width / 2, origin.y + size.height / 2));
    scene->addChild(background);
  }
  return scene;
}

}  // namespace

CCScene* createFirstScene() { return factory() ? factory()() : titleScene(); }

void setFirstSceneFactory(std::function<CCScene*()> f) { factory() = std::move(f); }
