// The treatment scene's photo: a flash, the scene drawn into a window-sized render texture
// without the reward buttons and the bin, a white frame and the maker's watermark on top, the
// framed picture over a dark veil; its close button saves it as "photo.png" in the writable
// folder and lets it drop out of view. One photo at a time.
#include <GLES2/gl2.h>

#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "game/GameHelpers.h"
#include "game/WorkScene.h"
#include "host/foundation/Printable.h"

using namespace canvas;

namespace {

constexpr int kFlashTag = 98866;  // the flash, later the veil
constexpr int kPhotoTag = 8877;
constexpr int kPhotoMenuTag = 8878;
constexpr int kFlashZ = 30000;
constexpr int kPhotoZ = 310000;
constexpr const char* kPhotoFile = "photo.png";

}  // namespace

void WorkScene::takePhoto(CCObject*) {
  // One photo at a time: the camera re-arms when the photo has gone.
  if (!photoAllowed) return;
  photoAllowed = false;
  const float W = visibleSize.width, H = visibleSize.height;
  const CCPoint centre(W / 2, H / 2);

  // The flash: one small picture blown up over the whole window, fading in.
  CCSprite* flash = fileSprite("9. Present/del_empty_brush.png");
  flash->setScale(600);
  flash->setPosition(centre);
  flash->setOpacity(0);
  addChild(flash, kFlashZ, kFlashTag);

  Chime::SimpleAudioEngine::sharedEngine()->playEffect("Camera_Push.caf", false, 1.0f, 0.0f, 1.0f);

  // A window-sized texture to draw the scene into, replacing any earlier one.
  if (photoTexture) photoTexture->release();
  photoTexture = CCRenderTexture::create(static_cast<int>(W), static_cast<int>(H));
  if (!photoTexture) {
    // Nothing to draw into: the flash goes and the camera is ready again.
    CCLog("WorkScene: no render texture for the photo");
    flash->removeFromParentAndCleanup(true);
    photoAllowed = true;
    return;
  }
  photoTexture->setPosition(centre);
  photoTexture->retain();

  // The picture is taken once the flash has covered the window.
  runAction(CCSequence::create(CCDelayTime::create(1.5f),
                               CCCallFuncN::create(this, callfuncN_selector(WorkScene::capturePhoto)), nullptr));
  flash->runAction(CCFadeTo::create(0.5f, 255));
}

void WorkScene::capturePhoto(CCNode*) {
  CCRenderTexture* photo = photoTexture;
  CCNode* flash = getChildByTag(kFlashTag);
  if (!photo || !flash) return;
  CCSprite* picture = photo->getSprite();

  // The texture's sprite is drawn smoothly, blended by its alpha, as a picture on the scene.
  CCLogDebug("finished Image save seq");
  photo->setTag(kPhotoTag);
  if (picture) {
    if (CCTexture2D* texture = picture->getTexture()) texture->setLinearTexParameters();
    picture->setBlendFunc(ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
  }

  // The scene as the child decorated it, without the buttons and the bin.
  flash->setVisible(false);
  photo->begin();
  rewardMenu->setVisible(false);
  trashCan->setVisible(false);
  visit();
  rewardMenu->setVisible(true);
  trashCan->setVisible(true);
  photo->end();
  flash->setVisible(true);

  drawPhotoFrame(photo);

  // The flash becomes a dark veil behind the picture.
  if (CCSprite* veil = dynamic_cast<CCSprite*>(flash)) {
    veil->setColor(ccColor3B{0, 0, 0});
    veil->setOpacity(220);
  }

  // The close button, on the picture's lower right corner, saves it.
  if (picture) {
    if (CCMenuItemSprite* close = createMenuItemSprite("ear_btn_close.png", this, menu_selector(WorkScene::savePhoto))) {
      close->setPosition(localPoint(picture, 0.97f, 0.025f));
      close->setScale(0.7f);
      CCMenu* menu = CCMenu::create(close, nullptr);
      menu->setPosition(CCPointZero);
      picture->addChild(menu, 310001, kPhotoMenuTag);
    } else {
      CCLog("WorkScene: no image ear_btn_close.png");
    }
  }

  // The framed picture over the veil, a little smaller than the window.
  addChild(photo, kPhotoZ, kPhotoTag);
  photo->setScale(isTabletLayout ? 0.65f : 0.8f);

  CCLogDebug("saved imgage for RT");
  CCLogDebug("adding captured sprite to foreground");
}

void WorkScene::drawPhotoFrame(CCRenderTexture* photo) {
  if (!photo) return;
  const CCSprite* picture = photo->getSprite();
  const CCExtent size = picture ? picture->getContentSize() : visibleSize;
  const float w = size.width, h = size.height;
  const float f = 0.9f;
  const bool tablet = isTabletLayout;
  const float thin = tablet ? 2 * f : f;

  // Left, top, bottom and right borders: stretched copies of one white block hung from its top
  // left corner.
  const struct {
    CCPoint position;
    float scaleX, scaleY;
  } kBorders[4] = {
      {tablet ? CCPoint(0, h + 40 + 200) : CCPoint(0, h), thin, 200},
      {tablet ? CCPoint(0, h + 2) : CCPoint(0, h), 104, thin},
      {tablet ? CCPoint(0, 20 * f) : CCPoint(0, 10 * f / 2), 104, thin},
      {tablet ? CCPoint(w - 20 * f, h + 2) : CCPoint(w - 10 * f / 2, h + 2), thin, 200},
  };

  photo->begin();
  CCSprite* block = fileSprite("9. Present/white_block.png");
  block->setColor(ccColor3B{255, 255, 255});
  block->setAnchorPoint(CCPoint(0, 1));
  for (const auto& border : kBorders) {
    block->setPosition(border.position);
    block->setScaleX(border.scaleX);
    block->setScaleY(border.scaleY);
    block->visit();
  }
  CCSprite* watermark = fileSprite("qf_save_photo_watermark.png");
  watermark->setAnchorPoint(CCPointZero);
  watermark->setPosition(CCPoint(5, 5));
  watermark->visit();
  photo->end();
}

void WorkScene::savePhoto(CCObject*) {
  CCRenderTexture* photo = photoTexture;
  CCNode* veil = getChildByTag(kFlashTag);
  if (!photo || !veil) return;
  // A failed save is logged; the photo still leaves and the camera re-arms.
  if (photo->saveToFile(kPhotoFile, kCCImageFormatPNG))
    CCLog("WorkScene: photo saved as %s%s",
          host::printable(CCFileUtils::sharedFileUtils()->getWritablePath()).c_str(), kPhotoFile);
  else
    CCLog("WorkScene: the photo could not be saved as %s%s",
          host::printable(CCFileUtils::sharedFileUtils()->getWritablePath()).c_str(), kPhotoFile);

  // The veil fades and the photo drops out of view.
  veil->runAction(CCSequence::create(CCDelayTime::create(0.5f), CCEaseIn::create(CCFadeTo::create(0.5f, 0), 0.5f),
                                     CCCallFunc::create(this, callfunc_selector(WorkScene::endPhoto)), nullptr));
  photo->runAction(CCEaseBackIn::create(CCMoveBy::create(0.5f, CCPoint(0, -visibleSize.height))));
}

void WorkScene::endPhoto() {
  if (photoTexture) {
    photoTexture->removeFromParentAndCleanup(true);
    photoTexture->release();
    photoTexture = nullptr;
  }
  if (CCNode* veil = getChildByTag(kFlashTag)) veil->removeFromParentAndCleanup(true);
  photoAllowed = true;
}
