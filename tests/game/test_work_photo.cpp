// The photo of the treated dog: the camera that comes with the rewards, one photo at a time, the flash, the captured scene without the
// reward buttons and the bin, the white frame and the watermark, the size it is shown at, the
// saved "photo.png" in Documents, and a failed save that is logged while the camera re-arms.
#include <filesystem>
#include <fstream>
#include <string>

#include "GameTestFixture.h"
#include "engine/canvas.h"
#include "host/image/ImageCodec.h"
#include "test_work_scene_fixture.h"

using namespace canvas;
using worktest::WorkSceneTest;

namespace {

constexpr int kCone = 2;
constexpr int kFlashTag = 98866;
constexpr int kPhotoTag = 8877;
constexpr int kPhotoMenuTag = 8878;

struct Photo : WorkSceneTest {
  // A visit of the dog whose rewards are open, with a present dropped and the bin shown.
  void decoratedVisit(const gametest::DeviceScreen& screen, int dog) {
    startVisit(screen, dog, kCone);
    skipFirstProblem();
    work->openRewards();
    advance(0.8);
    work->presentTrayCover->setVisible(true);  // as if chosen from the open tray
    CCNode* first = CCNode::create();
    first->setTag(0);
    work->presentChosen(first);
    advance(0.6);
  }

  // The camera button pressed, the flash over, the framed photo up.
  CCRenderTexture* takeAndShow() {
    work->takePhoto(work->cameraButton);
    advance(1.55);
    return dynamic_cast<CCRenderTexture*>(work->getChildByTag(kPhotoTag));
  }

  // The photo's close button, pressed where it shows.
  void pressClose(CCRenderTexture* photo) {
    CCNode* menu = photo->getSprite()->getChildByTag(kPhotoMenuTag);
    ASSERT_NE(menu, nullptr);
    CCNode* close = static_cast<CCNode*>(menu->getChildren()->objectAtIndex(0));
    tap(close->getParent()->convertToWorldSpace(close->getPosition()));
  }

  std::string photoPath() { return CCFileUtils::sharedFileUtils()->getWritablePath() + "photo.png"; }

  // The saved photo's pixel under a design point (GL coordinates).
  static testsupport::Rgba photoPixel(const host::DecodedImage& image, float scale, float x, float y) {
    const int px = static_cast<int>(x * scale);
    const int py = image.height - 1 - static_cast<int>(y * scale);
    const size_t at = (static_cast<size_t>(py) * image.width + px) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
  }
};

bool near(const testsupport::Rgba& a, const testsupport::Rgba& b, int tolerance = 3) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(a[c] - b[c]) > tolerance) return false;
  return true;
}

bool nearRgb(const testsupport::Rgba& a, uint32_t rgb, int tolerance = 3) {
  return near(a, {static_cast<int>(rgb >> 16 & 255), static_cast<int>(rgb >> 8 & 255), static_cast<int>(rgb & 255), 255},
              tolerance);
}

}  // namespace

TEST_F(Photo, TheSavedPhotoShowsTheDecoratedDogInItsFrameWithoutTheButtonsOrTheBin) {
  decoratedVisit(gametest::kPhone640x1136, 4);  // the grey dog
  const CCExtent s = visibleSize();
  const float scale = gametest::kPhone640x1136.scale;
  tick();
  // On screen: the present button, the bin, the dropped present and the dog's body.
  const CCPoint button = work->rewardMenu->convertToWorldSpace(work->presentButton->getPosition());
  const CCRectangle bin = work->trashCan->boundingBox();
  const CCPoint binMiddle(bin.origin.x + bin.size.width / 2, bin.origin.y + bin.size.height / 2);
  CCNode* present = static_cast<CCNode*>(work->presentItems->getChildren()->objectAtIndex(0));
  const CCPoint presentAt = present->getPosition();
  const testsupport::Rgba onScreenButton = pixelAt(button.x, button.y);
  const testsupport::Rgba onScreenBin = pixelAt(binMiddle.x, binMiddle.y);
  const testsupport::Rgba onScreenPresent = pixelAt(presentAt.x, presentAt.y);
  shot("photo_before");

  // One photo at a time: a second press during the flash does nothing.
  clearAudio();
  work->takePhoto(work->cameraButton);
  advance(0.7);
  work->takePhoto(work->cameraButton);
  EXPECT_EQ(audioCallsOf("playEffect", "Camera_Push.caf").size(), 1u);
  EXPECT_EQ(countTagged(work, kFlashTag), 1);
  EXPECT_EQ(work->getChildByTag(kPhotoTag), nullptr);
  advance(0.85);
  CCRenderTexture* photo = dynamic_cast<CCRenderTexture*>(work->getChildByTag(kPhotoTag));
  ASSERT_NE(photo, nullptr);
  EXPECT_FLOAT_EQ(photo->getScale(), 0.8f);
  EXPECT_TRUE(log.contains("adding captured sprite to foreground"));
  tick();
  shot("photo_shown");
  work->takePhoto(work->cameraButton);
  EXPECT_EQ(countTagged(work, kPhotoTag), 1);

  // The close button saves it and lets it fall away; a new photo only once the veil is gone.
  pressClose(photo);
  EXPECT_TRUE(log.contains("photo saved as"));
  advance(0.9);
  EXPECT_FALSE(work->photoAllowed);
  advance(0.15);
  EXPECT_TRUE(work->photoAllowed);
  EXPECT_EQ(work->getChildByTag(kPhotoTag), nullptr);
  EXPECT_EQ(work->getChildByTag(kFlashTag), nullptr);
  EXPECT_EQ(work->photoTexture, nullptr);

  std::string png = testsupport::TempDir::read(photoPath());
  ASSERT_FALSE(png.empty());
  if (const char* folder = std::getenv("WORKSCENE_SHOTS")) std::ofstream(std::string(folder) + "/photo.png") << png;
  host::DecodedImage image;
  ASSERT_TRUE(host::ImageCodec::decode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), image));
  EXPECT_EQ(image.width, gametest::kPhone640x1136.pixelWidth);
  EXPECT_EQ(image.height, gametest::kPhone640x1136.pixelHeight);
  EXPECT_FALSE(image.sourceHasAlpha);

  // The frame: white along the four edges where the blocks hang.
  const testsupport::Rgba white{255, 255, 255, 255};
  EXPECT_TRUE(near(photoPixel(image, scale, 1.5f, s.height / 2), white));             // left
  EXPECT_TRUE(near(photoPixel(image, scale, s.width / 2, s.height - 1.5f), white));   // top
  EXPECT_TRUE(near(photoPixel(image, scale, s.width / 2, 2.5f), white));              // bottom
  EXPECT_TRUE(near(photoPixel(image, scale, s.width - 2.5f, s.height / 2), white));   // right
  EXPECT_FALSE(near(photoPixel(image, scale, 12, s.height / 2), white));              // inside
  // The watermark in the lower left corner, over the frame.
  EXPECT_TRUE(nearRgb(photoPixel(image, scale, 45, 26), 0x8d65c5, 40));
  // The dog's grey coat where the dog stands, the present as on screen, no button and no bin.
  const CCPoint dog = work->dogSkeleton->getPosition();
  bool coat = false;
  for (float dy = 20; dy <= 160 && !coat; dy += 10) coat = nearRgb(photoPixel(image, scale, dog.x, dog.y + dy), 0x9a9aa4, 6);
  EXPECT_TRUE(coat);
  EXPECT_TRUE(near(photoPixel(image, scale, presentAt.x, presentAt.y), onScreenPresent));
  EXPECT_FALSE(near(photoPixel(image, scale, button.x, button.y), onScreenButton));
  EXPECT_FALSE(near(photoPixel(image, scale, binMiddle.x, binMiddle.y), onScreenBin));

  // A second photo replaces the first.
  std::filesystem::remove(photoPath());
  photo = takeAndShow();
  ASSERT_NE(photo, nullptr);
  pressClose(photo);
  EXPECT_TRUE(std::filesystem::exists(photoPath()));
  advance(1.1);
  EXPECT_TRUE(work->photoAllowed);
}

TEST_F(Photo, TheRewardsBringTheCameraAndATapOnItTakesThePhoto) {
  startVisit(gametest::kPhone320x480, 1, kCone);
  skipFirstProblem();
  EXPECT_FALSE(work->cameraButton->isVisible());
  work->openRewards();
  advance(0.8);
  ASSERT_TRUE(work->cameraButton->isVisible());
  clearAudio();
  tap(work->rewardMenu->convertToWorldSpace(work->cameraButton->getPosition()));
  EXPECT_EQ(audioCallsOf("playEffect", "Camera_Push.caf").size(), 1u);
  EXPECT_EQ(countTagged(work, kFlashTag), 1);
  advance(1.55);
  EXPECT_NE(work->getChildByTag(kPhotoTag), nullptr);
}

TEST_F(Photo, OnATabletThePhotoShowsSmaller) {
  decoratedVisit(gametest::kTablet768x1024, 1);
  CCRenderTexture* photo = takeAndShow();
  ASSERT_NE(photo, nullptr);
  EXPECT_FLOAT_EQ(photo->getScale(), 0.65f);
  tick();
  shot("photo_tablet");
}

TEST_F(Photo, AFailedSaveIsLoggedAndTheCameraReArms) {
  decoratedVisit(gametest::kPhone320x480, 2);
  // Documents is a plain file: nothing can be written under it.
  const std::string documents = CCFileUtils::sharedFileUtils()->getWritablePath();
  const std::filesystem::path folder = std::filesystem::path(documents).parent_path();
  std::filesystem::remove_all(folder);
  { std::ofstream(folder) << "not a folder"; }
  CCRenderTexture* photo = takeAndShow();
  ASSERT_NE(photo, nullptr);
  pressClose(photo);
  EXPECT_TRUE(log.contains("the photo could not be saved"));
  advance(1.05);
  EXPECT_TRUE(work->photoAllowed);
  EXPECT_EQ(work->getChildByTag(kPhotoTag), nullptr);
  // Another photo follows.
  photo = takeAndShow();
  ASSERT_NE(photo, nullptr);
  pressClose(photo);
  advance(1.1);
  // The scene ends with no photo left behind (the sanitizer's leak check sees the rest).
  newVisit(1, kCone);
  tick();
}
