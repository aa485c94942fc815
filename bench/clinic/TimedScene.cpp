// The timed scene.
#include "clinic/TimedScene.h"

#include "engine/director/ccTimeValue.h"

namespace bench {

TimedScene* TimedScene::create() {
  TimedScene* scene = new TimedScene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

// The draw counter is read around the base visit, so drawCalls gains only the draws issued by this
// scene's tree, and both totals grow until resetTimers clears them.
void TimedScene::visit() {
  const unsigned int before = canvas::ccDrawCallCount;
  visitTimer.start();
  CCScene::visit();
  visitTimer.stop();
  drawCalls += canvas::ccDrawCallCount - before;
}

void TimedScene::resetTimers() {
  visitTimer.reset();
  drawCalls = 0;
}

}  // namespace bench
