// Atlas nodes: rows and columns from the tile size, blending and colour premultiplying by the
// texture's alpha kind, and the tint uniform applied to the batch when drawn.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

#include "SceneKitFixture.h"

using namespace canvas;
using enginetest::rgbNear;
using enginetest::SceneKitTest;

namespace {

struct AtlasNodeTest : SceneKitTest {
  // A texture whose alpha kind the test chooses.
  class PremultipliedTexture : public CCTexture2D {
   public:
    explicit PremultipliedTexture(bool premultiplied) : premultiplied_(premultiplied) {}
    bool initWithImage(CCImage* image) {
      bool ok = CCTexture2D::initWithImage(image);
      premultipliedAlpha = premultiplied_;
      return ok;
    }

   private:
    bool premultiplied_;
  };
  void SetUp() override { openView(64, 64, true); }
  void TearDown() override {
    for (CCObject* o : owned) o->release();
  }
  // A white texture of the size, premultiplied or not.
  CCTexture2D* texture(unsigned int w, unsigned int h, bool premultiplied) {
    std::vector<unsigned char> pixels(w * h * 4, 255);
    CCImage* image = new CCImage();
    image->initWithImageData(pixels.data(), static_cast<long>(pixels.size()), kCCImageFormatRawData,
                             static_cast<int>(w), static_cast<int>(h), 8);
    PremultipliedTexture* t = new PremultipliedTexture(premultiplied);
    t->initWithImage(image);
    image->release();
    owned.push_back(t);
    return t;
  }
  CCAtlasNode* node(CCTexture2D* t, unsigned int tw, unsigned int th, unsigned int items) {
    CCAtlasNode* n = new CCAtlasNode();
    EXPECT_TRUE(n->initWithTexture(t, tw, th, items));
    n->autorelease();
    return n;
  }
  std::vector<CCObject*> owned;
};

}  // namespace

TEST_F(AtlasNodeTest, RowsAndColumnsAreTruncated) {
  CCTexture2D* t = texture(256, 64, false);
  CCAtlasNode* a = node(t, 16, 32, 5);
  EXPECT_EQ(a->getItemsPerRow(), 16u);
  EXPECT_EQ(a->getItemsPerColumn(), 2u);
  EXPECT_EQ(a->getQuadsToDraw(), 5u);
  EXPECT_EQ(a->getTextureAtlas()->getCapacity(), 5u);
  CCAtlasNode* b = node(t, 24, 24, 1);
  EXPECT_EQ(b->getItemsPerRow(), 10u);
  EXPECT_EQ(b->getItemsPerColumn(), 2u);
}

TEST_F(AtlasNodeTest, AlphaKindChoosesBlendingAndColourStorage) {
  CCAtlasNode* premultiplied = node(texture(32, 32, true), 8, 8, 1);
  EXPECT_TRUE(premultiplied->isOpacityModifyRGB());
  EXPECT_EQ(premultiplied->getBlendFunc().src, static_cast<uint32_t>(GL_ONE));
  premultiplied->setOpacity(128);
  premultiplied->setColor(ccColor3B{255, 128, 0});
  EXPECT_EQ(premultiplied->getColor(), (ccColor3B{255, 128, 0}));
  EXPECT_EQ(premultiplied->getDisplayedColor(), (ccColor3B{128, 64, 0}));
  premultiplied->setOpacity(255);  // the stored colour follows the opacity
  EXPECT_EQ(premultiplied->getDisplayedColor(), (ccColor3B{255, 128, 0}));

  CCAtlasNode* plain = node(texture(32, 32, false), 8, 8, 1);
  EXPECT_FALSE(plain->isOpacityModifyRGB());
  EXPECT_EQ(plain->getBlendFunc().src, static_cast<uint32_t>(GL_SRC_ALPHA));
  plain->setOpacity(128);
  plain->setColor(ccColor3B{255, 128, 0});
  EXPECT_EQ(plain->getDisplayedColor(), (ccColor3B{255, 128, 0}));
  plain->setOpacityModifyRGB(true);  // re-stored premultiplied, read back as set
  EXPECT_EQ(plain->getColor(), (ccColor3B{255, 128, 0}));
  EXPECT_EQ(plain->getDisplayedColor(), (ccColor3B{128, 64, 0}));
}

TEST_F(AtlasNodeTest, TintReachesTheDrawnTilesAndZeroQuadsDrawNothing) {
  CCAtlasNode* a = node(texture(16, 16, false), 16, 16, 1);
  // One tile over the node's 16 x 16 square, filled by hand as a subclass would.
  ccQuad quad = {};
  quad.bl = {{0, 0, 0}, {255, 255, 255, 255}, {0, 1}};
  quad.br = {{16, 0, 0}, {255, 255, 255, 255}, {1, 1}};
  quad.tl = {{0, 16, 0}, {255, 255, 255, 255}, {0, 0}};
  quad.tr = {{16, 16, 0}, {255, 255, 255, 255}, {1, 0}};
  a->getTextureAtlas()->updateQuad(&quad, 0);
  a->updateAtlasValues();  // the base fills nothing
  a->setColor(ccColor3B{255, 0, 255});
  a->setPosition(CCPoint(8, 8));
  CCScene* scene = CCScene::create();
  scene->addChild(a);
  show(scene);
  EXPECT_TRUE(rgbNear(*surface, 16, 16, {255, 0, 255}));
  EXPECT_TRUE(rgbNear(*surface, 40, 40, {0, 0, 0}));

  a->setQuadsToDraw(0);
  director()->mainLoop();
  EXPECT_TRUE(rgbNear(*surface, 16, 16, {0, 0, 0}));
}
