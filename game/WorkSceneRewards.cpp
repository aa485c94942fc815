// The treatment scene's completion steps of the opening problem and its reward trays (presents,
// food, the companion games behind the parental gate).
//
// Not built yet: each operation below is a placeholder that does nothing until its tool's
// behaviour is written; the touch dispatch and the update loop already call them.
#include "engine/canvas.h"
#include "game/WorkScene.h"

using namespace canvas;

void WorkScene::finishMuck() {}  // not built yet
void WorkScene::stopSpongeBubbles() {}  // not built yet
void WorkScene::finishWater() {}  // not built yet
void WorkScene::finishRash() {}  // not built yet
void WorkScene::afterFirstProblem() {}  // not built yet
void WorkScene::clearTreatmentStage() {}  // not built yet
void WorkScene::buildPresentTray() {}  // not built yet
void WorkScene::togglePresentTray(CCObject*) {}  // not built yet
void WorkScene::presentChosen(CCObject*) {}  // not built yet
void WorkScene::hidePresentTray() {}  // not built yet
void WorkScene::buildFoodTray() {}  // not built yet
void WorkScene::toggleFoodTray(CCObject*) {}  // not built yet
void WorkScene::foodChosen(CCObject*) {}  // not built yet
void WorkScene::showFoodPromoPage(CCObject*) {}  // not built yet
void WorkScene::hideFoodTray() {}  // not built yet
void WorkScene::parentalGatePassed(int) {}  // not built yet
