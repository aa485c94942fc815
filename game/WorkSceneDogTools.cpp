// The treatment scene's tools used on the dog: tweezers, hairbrush, cream, syringe, the medicine
// with its meat, and the glove and flea spray that find the spots which open close-ups.
//
// Not built yet: each operation below is a placeholder that does nothing until its tool's
// behaviour is written; the touch dispatch and the update loop already call them.
#include "engine/canvas.h"
#include "game/WorkScene.h"

using namespace canvas;

void WorkScene::tweezersMoved() {}  // not built yet
void WorkScene::hairbrushMoved() {}  // not built yet
void WorkScene::creamMoved() {}  // not built yet
void WorkScene::syringeMoved() {}  // not built yet
void WorkScene::tabletMoved() {}  // not built yet
void WorkScene::meatFingerMoved() {}  // not built yet
void WorkScene::gloveMoved() {}  // not built yet
void WorkScene::fleaSprayMoved() {}  // not built yet
void WorkScene::meatLift(const CCPoint&) {}  // not built yet
void WorkScene::medicineRelease() {}  // not built yet
void WorkScene::emptyCollectTray() {}  // not built yet
void WorkScene::hideHeldItem() {}  // not built yet
void WorkScene::setMeatReady() {}  // not built yet
void WorkScene::chartsSettled() {}  // not built yet
