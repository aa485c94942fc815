// The treatment scene's photo: flash, capture without the reward buttons and the bin, frame and
// watermark, the framed picture over a veil, and saving it as "photo.png".
//
// Not built yet: each operation below is a placeholder that does nothing until its tool's
// behaviour is written; the touch dispatch and the update loop already call them.
#include "engine/canvas.h"
#include "game/WorkScene.h"

using namespace canvas;

void WorkScene::takePhoto(CCObject*) {}  // not built yet
void WorkScene::capturePhoto(CCNode*) {}  // not built yet
void WorkScene::drawPhotoFrame(CCRenderTexture*) {}  // not built yet
void WorkScene::savePhoto(CCObject*) {}  // not built yet
void WorkScene::endPhoto() {}  // not built yet
