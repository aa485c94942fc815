// The treatment scene's close-ups: the magnifier's views (sore paw, mouth, paw nails, spot, fleas),
// the tools that work inside them and the end of the spot view.
//
// Not built yet: each operation below is a placeholder that does nothing until its tool's
// behaviour is written; the touch dispatch and the update loop already call them.
#include "engine/canvas.h"
#include "game/WorkScene.h"

using namespace canvas;

void WorkScene::openCloseUp() {}  // not built yet
void WorkScene::showSorePawView() {}  // not built yet
void WorkScene::showMouthView() {}  // not built yet
void WorkScene::showNailView() {}  // not built yet
void WorkScene::showSpotView() {}  // not built yet
void WorkScene::showFleaView() {}  // not built yet
void WorkScene::closeUpSettled() {}  // not built yet
void WorkScene::moveFleaRandomly(CCNode*) {}  // not built yet
void WorkScene::sprayIntoCloseUp() {}  // not built yet
void WorkScene::startPlasterChoice() {}  // not built yet
void WorkScene::releaseSpot() {}  // not built yet
void WorkScene::closeSpotView() {}  // not built yet
void WorkScene::dropNailTip() {}  // not built yet
void WorkScene::closeUpTouched(const CCPoint&) {}  // not built yet
void WorkScene::toothbrushMoved() {}  // not built yet
void WorkScene::clippersMoved() {}  // not built yet
void WorkScene::shaverMoved() {}  // not built yet
void WorkScene::swabMoved() {}  // not built yet
