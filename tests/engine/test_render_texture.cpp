// Render textures on the offscreen surface: clearing into the texture, drawing nodes into it,
// showing it upright in a scene, reading it back, and saving "photo.png" into the writable folder.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "SceneKitFixture.h"
#include "TempDir.h"
#include "host/foundation/AppHome.h"

using namespace canvas;
using enginetest::rgbNear;
using enginetest::SceneKitTest;

namespace {

struct RenderTextureTest : SceneKitTest {
  void SetUp() override {
    openView(64, 64, true);
    host::AppHome::setRoot(home.file("home"));
  }
  void TearDown() override {
    CCTextureCache::purgeSharedTextureCache();
    host::AppHome::setRoot("");
  }
  // The picture: red over the top half, blue over the bottom half (window coordinates).
  void paint(CCRenderTexture* target) {
    target->beginWithClear(1, 0, 0, 1);
    CCLayerColor* bottom = CCLayerColor::create(ccColor4B{0, 0, 255, 255}, 32, 16);
    bottom->visit();
    target->end();
  }
  // RGBA of a pixel of an image whose rows run from the top.
  static std::array<int, 4> at(CCImage* image, int x, int y) {
    const unsigned char* p = image->getData() + (y * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  testsupport::TempDir home;
};

}  // namespace

TEST_F(RenderTextureTest, ClearingFillsTheTextureAndKeepsTheClearColour) {
  CCRenderTexture* target = CCRenderTexture::create(32, 32);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->getTexture()->getContentSizeInPixels().width, 32);
  EXPECT_EQ(target->getSprite()->getScaleY(), -1);
  glClearColor(0.25f, 0.5f, 0.75f, 1);
  target->beginWithClear(1, 0, 0, 1);
  target->end();
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0.25f);
  EXPECT_FLOAT_EQ(clear[2], 0.75f);
  glClearColor(0, 0, 0, 1);

  CCImage* image = target->newCCImage(true);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getWidth(), 32);
  EXPECT_EQ(at(image, 5, 5), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(at(image, 31, 31), (std::array<int, 4>{255, 0, 0, 255}));
  image->release();
}

TEST_F(RenderTextureTest, DrawnNodesLandAtTheirWindowPixelsAndShowUpright) {
  CCRenderTexture* target = CCRenderTexture::create(32, 32);
  paint(target);
  CCImage* upright = target->newCCImage(true);
  CCImage* raw = target->newCCImage(false);
  EXPECT_EQ(at(upright, 4, 4), (std::array<int, 4>{255, 0, 0, 255}));   // top row: red
  EXPECT_EQ(at(upright, 4, 28), (std::array<int, 4>{0, 0, 255, 255}));  // bottom rows: blue
  EXPECT_EQ(at(raw, 4, 4), (std::array<int, 4>{0, 0, 255, 255}));       // GL order: bottom first
  upright->release();
  raw->release();

  target->setPosition(CCPoint(32, 32));  // the sprite is centred on the node
  CCScene* scene = CCScene::create();
  scene->addChild(target);
  show(scene);
  EXPECT_TRUE(rgbNear(*surface, 32, 44, {255, 0, 0}));
  EXPECT_TRUE(rgbNear(*surface, 32, 20, {0, 0, 255}));
  EXPECT_TRUE(rgbNear(*surface, 8, 8, {0, 0, 0}));
}

TEST_F(RenderTextureTest, SavedPhotoIsUprightDecodableAndOpaque) {
  CCRenderTexture* target = CCRenderTexture::create(32, 32);
  paint(target);
  ASSERT_TRUE(target->saveToFile("photo.png"));
  const std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + "photo.png";
  EXPECT_EQ(path, home.file("home/Documents/photo.png"));
  CCImage* photo = new CCImage();
  ASSERT_TRUE(photo->initWithImageFile(path.c_str()));
  EXPECT_EQ(photo->getWidth(), 32);
  EXPECT_EQ(photo->getHeight(), 32);
  // The PNG header's colour type (byte 25) says RGB without alpha (2), not RGBA (6).
  const std::string bytes = testsupport::TempDir::read(path);
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(static_cast<int>(bytes[25]), 2);
  EXPECT_EQ(at(photo, 16, 2)[0], 255);   // red at the top
  EXPECT_EQ(at(photo, 16, 30)[2], 255);  // blue at the bottom
  EXPECT_EQ(at(photo, 16, 30)[0], 0);
  photo->release();
}

TEST_F(RenderTextureTest, SavingIntoAnUnwritableFolderAnswersFalse) {
  // Documents is a plain file, so nothing can be written below it.
  home.write("home/Documents", "not a folder");
  CCRenderTexture* target = CCRenderTexture::create(8, 8);
  target->beginWithClear(0, 1, 0, 1);
  target->end();
  EXPECT_FALSE(target->saveToFile("photo.png"));
}
