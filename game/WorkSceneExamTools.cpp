// The treatment scene's examination tools: the stethoscope (heart), the otoscope (ears, which
// hands over to the ear-examination scene) and the x-ray with its joystick (x-ray).
//
// Not built yet: each operation below is a placeholder that does nothing until its tool's
// behaviour is written; the touch dispatch and the update loop already call them.
#include "engine/canvas.h"
#include "game/WorkScene.h"

using namespace canvas;

void WorkScene::stethoscopeMoved() {}  // not built yet
void WorkScene::stethoscopeReleased() {}  // not built yet
void WorkScene::finishHeartCheck() {}  // not built yet
void WorkScene::otoscopeMoved() {}  // not built yet
void WorkScene::otoscopeInEar() {}  // not built yet
void WorkScene::pushEarScope() {}  // not built yet
void WorkScene::earsDone() {}  // not built yet
void WorkScene::xrayPickedUp() {}  // not built yet
void WorkScene::xrayMoved(const CCPoint&) {}  // not built yet
void WorkScene::xrayReleased() {}  // not built yet
void WorkScene::xrayFound() {}  // not built yet
void WorkScene::finishXray() {}  // not built yet
void WorkScene::hideXrayTools() {}  // not built yet
void WorkScene::hideXrayHint() {}  // not built yet
void WorkScene::showXrayHint() {}  // not built yet
