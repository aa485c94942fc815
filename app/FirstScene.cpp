// The first scene's factory: the game's title scene unless a test put another in its place.
#include "app/FirstScene.h"

#include "game/IntroScene.h"

using namespace canvas;

namespace {

std::function<CCScene*()>& factory() {
  static std::function<CCScene*()> f;
  return f;
}

}  // namespace

CCScene* createFirstScene() { return factory() ? factory()() : IntroScene::scene(); }

void setFirstSceneFactory(std::function<CCScene*()> f) { factory() = std::move(f); }
