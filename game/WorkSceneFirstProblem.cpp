// The treatment scene's opening problem: how touches work its own tools (cone, scissors, sponge
// and towel, wash spray, cream and tissue) before the tool tray comes in.
//
// Not built yet: each operation below is a placeholder that does nothing until its tool's
// behaviour is written; the touch dispatch and the update loop already call them.
#include "engine/canvas.h"
#include "game/WorkScene.h"

using namespace canvas;

void WorkScene::firstProblemTouchBegan(const CCPoint&) {}  // not built yet
void WorkScene::spongeMoved(const CCPoint&) {}  // not built yet
void WorkScene::towelMoved(const CCPoint&) {}  // not built yet
void WorkScene::washSprayMoved() {}  // not built yet
void WorkScene::scissorsMoved() {}  // not built yet
void WorkScene::firstProblemCreamMoved() {}  // not built yet
void WorkScene::tissueMoved() {}  // not built yet
void WorkScene::snip() {}  // not built yet
void WorkScene::returnCreamFinger() {}  // not built yet
void WorkScene::wobbleTissue(CCNode*) {}  // not built yet
