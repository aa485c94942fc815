// Sprites: initialisation, trimmed and rotated frames, flipping, colour, and drawing read back
// from the offscreen surface, self-rendered and batched (where the whole set is one draw call).
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>

#include "SpriteSheetFixture.h"

using namespace canvas;
using enginetest::rgbNear;
using enginetest::SpriteSheetTest;

namespace {

// Measures the draw calls of its subtree.
class DrawCounter : public CCNode {
 public:
  // Built like the engine's own create functions: init, then autorelease.
  static DrawCounter* create() {
    DrawCounter* node = new DrawCounter();
    node->init();
    node->autorelease();
    return node;
  }
  // The change in the global draw-call counter across the subtree's visit is the number of draws
  // it issued; it is overwritten on every visit, so it holds the last frame's count.
  void visit() override {
    const unsigned int before = ccDrawCallCount;
    CCNode::visit();
    draws = ccDrawCallCount - before;
  }
  unsigned int draws = 0;
};

struct SpriteTest : SpriteSheetTest {
  CCSprite* frame(const char* name) { return CCSprite::createWithSpriteFrameName(name); }
  // Looked up through the texture cache by the sheet's path, so the batch node and the sheet's
  // frames can share one texture.
  CCTexture2D* sheetTexture() {
    return CCTextureCache::sharedTextureCache()->addImage(dir.file("art/sheet.png").c_str());
  }
};

}  // namespace

TEST_F(SpriteTest, PlainInitShowsTheWhiteTextureWithAlphaBlending) {
  CCSprite* sprite = CCSprite::create();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2u);
  EXPECT_EQ(sprite->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey("cc_2x2_white_image"));
  // No frame or rect is given, so the texture rect is empty.
  EXPECT_EQ(sprite->getTextureRect().size.width, 0);
  EXPECT_EQ(sprite->getBlendFunc().src, static_cast<uint32_t>(GL_SRC_ALPHA));
  EXPECT_FALSE(sprite->isOpacityModifyRGB());
  EXPECT_EQ(sprite->getAtlasIndex(), CCSpriteIndexNotInitialized);
  // A missing image file gives no sprite.
  EXPECT_EQ(CCSprite::create(dir.file("art/missing.png").c_str()), nullptr);
}

TEST_F(SpriteTest, TrimmedFrameOffsetsAndFlipping) {
  CCSpriteFrame* trimmed = CCSpriteFrame::createWithTexture(sheetTexture(), CCRectangle(0, 0, 10, 20), false,
                                                            CCPoint(2, -3), CCExtent(30, 30));
  // The frame is a 10 x 20 rect trimmed out of a 30 x 30 original with offset (2, -3); the content
  // size takes the original size.
  CCSprite* sprite = CCSprite::createWithSpriteFrame(trimmed);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize().width, 30);
  EXPECT_EQ(sprite->getContentSize().height, 30);
  // The rect is centred in the original size, then offset: x = (30 - 10) / 2 + 2 = 12, y = (30 -
  // 20) / 2 - 3 = 2; the quad then runs up to y = 2 + 20 = 22.
  EXPECT_EQ(sprite->getOffsetPosition().x, 12);
  EXPECT_EQ(sprite->getOffsetPosition().y, 2);
  EXPECT_EQ(sprite->getQuad().bl.vertices.x, 12);
  EXPECT_EQ(sprite->getQuad().tr.vertices.y, 22);
  EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));

  const float left = sprite->getQuad().bl.texCoords.u;
  const float right = sprite->getQuad().br.texCoords.u;
  sprite->setFlipX(true);
  // Flipping X mirrors the offset, (30 - 10) / 2 - 2 = 8 with y unchanged, and swaps the left and
  // right texture u.
  EXPECT_EQ(sprite->getOffsetPosition().x, 8);
  EXPECT_EQ(sprite->getOffsetPosition().y, 2);
  EXPECT_EQ(sprite->getQuad().bl.texCoords.u, right);
  EXPECT_EQ(sprite->getQuad().br.texCoords.u, left);
  sprite->setFlipX(false);
  EXPECT_EQ(sprite->getQuad().bl.texCoords.u, left);

  CCSpriteFrame* shown = sprite->displayFrame();
  // The frame rebuilt for display keeps the unflipped pixel rect, offset and original size.
  EXPECT_TRUE(shown->getRectInPixels().equals(CCRectangle(0, 0, 10, 20)));
  EXPECT_EQ(shown->getOffsetInPixels().y, -3);
  EXPECT_EQ(shown->getOriginalSizeInPixels().width, 30);
  sprite->setDisplayFrameWithAnimationName("walk", 0);  // no animations: nothing changes
  EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
}

TEST_F(SpriteTest, RotatedFrameTextureCoordinates) {
  CCSpriteFrame* rotated = CCSpriteFrame::createWithTexture(sheetTexture(), CCRectangle(0, 0, 10, 20), true,
                                                            CCPointZero, CCExtent(10, 20));
  CCSprite* sprite = CCSprite::createWithSpriteFrame(rotated);
  const ccQuad& q = sprite->getQuad();
  // A rotated frame lays the rect's 20-pixel height along u and its 10-pixel width along v, so tl
  // gets u = 20/64 and br v = 10/64, while the content size stays 10 wide.
  EXPECT_FLOAT_EQ(q.tl.texCoords.u, 20 / 64.0f);
  EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0);
  EXPECT_FLOAT_EQ(q.br.texCoords.u, 0);
  EXPECT_FLOAT_EQ(q.br.texCoords.v, 10 / 64.0f);
  EXPECT_EQ(sprite->getContentSize().width, 10);
}

TEST_F(SpriteTest, OpacityPremultipliesWhenAsked) {
  CCSprite* sprite = CCSprite::createWithTexture(sheetTexture());
  sprite->setOpacityModifyRGB(true);
  // With opacityModifyRGB on, opacity 128 scales the colour too: 255 * 128 / 255 = 128 for r and
  // g; turned off, the colour returns to 255 with alpha still 128.
  sprite->setOpacity(128);
  ccColor4B c = sprite->getQuad().tl.colors;
  EXPECT_EQ(c.r, 128);
  EXPECT_EQ(c.g, 128);
  EXPECT_EQ(c.a, 128);
  sprite->setOpacityModifyRGB(false);
  c = sprite->getQuad().br.colors;
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.a, 128);
  sprite->setColor(ccColor3B{10, 20, 30});
  EXPECT_EQ(sprite->getQuad().bl.colors.b, 30);
}

TEST_F(SpriteTest, SheetSpritesDrawAtTheExpectedPixelsAloneAndBatched) {
  // Frames are looked up by name, so the sheet must be loaded first.
  loadSheet();
  // The same sprites, once under a plain node where each draws itself and once under a batch node
  // over the sheet texture.
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "batched" : "self-rendered");
    CCScene* scene = CCScene::create();
    DrawCounter* counter = DrawCounter::create();
    scene->addChild(counter);
    CCNode* holder = batched ? static_cast<CCNode*>(CCSpriteBatchNode::createWithTexture(sheetTexture()))
                             : CCNode::create();
    counter->addChild(holder);
    auto put = [&](const char* name, float x, float y) {
      CCSprite* s = frame(name);
      s->setPosition(CCPoint(x, y));
      holder->addChild(s);
      return s;
    };
    put("half.png", 16, 56);
    put("half.png", 44, 56)->setFlipX(true);
    put("rot.png", 16, 44);
    CCSprite* trim = put("trim.png", 30, 36);
    // Anchor zero puts the trimmed sprite's lower-left corner at (30, 36) instead of its centre.
    trim->setAnchorPoint(CCPointZero);
    put("white.png", 8, 28)->setColor(ccColor3B{0, 255, 0});
    // Half opacity over the black background gives grey 128.
    put("white.png", 20, 28)->setOpacity(128);
    CCSprite* over = put("white.png", 32, 28);
    CCSprite* under = frame("red.png");
    under->setPosition(CCPoint(4, 4));
    // At z -1 the red child draws before its white parent, which covers it.
    over->addChild(under, -1);
    CCSprite* above = put("white.png", 44, 28);
    CCSprite* onTop = frame("red.png");
    onTop->setPosition(CCPoint(4, 4));
    // At z 1 the red child draws after its parent, so it shows.
    above->addChild(onTop, 1);
    CCSprite* hidden = put("white.png", 56, 28);
    // Hiding the parent hides its child too.
    hidden->setVisible(false);
    CCSprite* hiddenChild = frame("red.png");
    hiddenChild->setPosition(CCPoint(4, 4));
    hidden->addChild(hiddenChild);
    put("white.png", 12, 12)->setScale(2);
    show(scene);

    const struct {
      const char* what;
      int x, y;
      std::array<int, 3> rgb;
    } expected[] = {
        {"plain frame, left", 10, 56, {255, 0, 0}},
        {"plain frame, right", 22, 56, {0, 255, 0}},
        {"flipped, left", 38, 56, {0, 255, 0}},
        {"flipped, right", 50, 56, {255, 0, 0}},
        {"rotated, left", 10, 44, {255, 0, 0}},
        {"rotated, right", 22, 44, {0, 255, 0}},
        {"trimmed image", 46, 42, {0, 0, 255}},
        {"trimmed border", 34, 42, {0, 0, 0}},
        {"tinted", 8, 28, {0, 255, 0}},
        {"half opacity", 20, 28, {128, 128, 128}},
        {"z -1 child under its parent", 32, 28, {255, 255, 255}},
        {"z 1 child over its parent", 44, 28, {255, 0, 0}},
        {"under an invisible parent", 56, 28, {0, 0, 0}},
        {"scale 2, lower left", 5, 5, {255, 255, 255}},
        {"scale 2, upper right", 18, 18, {255, 255, 255}},
        {"beyond scale 2", 22, 12, {0, 0, 0}},
    };
    for (const auto& e : expected) EXPECT_TRUE(rgbNear(*surface, e.x, e.y, e.rgb)) << e.what;
    // Batched, the whole set is one draw; self-rendered it is one per visible sprite: two halves,
    // rot, trim, the tinted, faded and scaled whites, and two parents with their red children make
    // 11.
    EXPECT_EQ(counter->draws, batched ? 1u : 11u);
  }
}
