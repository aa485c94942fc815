// The treatment scene's plasters and casts: the choice trays' handlers, sticking a plaster on, the
// wobble after which plasters and the cast can be peeled off, and the carry into the bin.
//
// Not built yet: each operation below is a placeholder that does nothing until its tool's
// behaviour is written; the touch dispatch and the update loop already call them.
#include "engine/canvas.h"
#include "game/WorkScene.h"

using namespace canvas;

void WorkScene::plasterChosen(CCObject*) {}  // not built yet
void WorkScene::bandageChosen(CCObject*) {}  // not built yet
void WorkScene::startBandageChoice() {}  // not built yet
void WorkScene::placePlaster() {}  // not built yet
void WorkScene::closeSelectionTray() {}  // not built yet
void WorkScene::startWobble(CCNode*) {}  // not built yet
void WorkScene::dropIntoBin() {}  // not built yet
void WorkScene::pickUpPlasterOrCast(const CCPoint&) {}  // not built yet
void WorkScene::carriedItemMoved() {}  // not built yet
void WorkScene::releaseCarriedItem() {}  // not built yet
