// Sprite batch nodes: atlas growth, descendants and atlas indices in drawing order, removal back
// to self-rendering, re-sorting with quad swaps, dirty propagation and hidden quads.
#include <gtest/gtest.h>

#include <cstring>

#include "SpriteSheetFixture.h"

using namespace canvas;
using enginetest::SpriteSheetTest;

namespace {

// Each test gets a batch over the sheet texture from the cache, with sprites cut from that same
// texture so they can join it.
struct BatchTest : SpriteSheetTest {
  void SetUp() override {
    SpriteSheetTest::SetUp();
    texture = CCTextureCache::sharedTextureCache()->addImage(dir.file("art/sheet.png").c_str());
    ASSERT_NE(texture, nullptr);
    // A requested capacity of 0 leaves the atlas at kDefaultSpriteBatchCapacity, as the first test
    // checks.
    batch = CCSpriteBatchNode::createWithTexture(texture, 0);
  }
  // A sprite of an 8 x 8 texture rectangle whose left edge tells it apart in the atlas.
  CCSprite* sprite(float x) {
    // Every sprite uses the same 8 x 8 rectangle, so only its x position tells its quad apart.
    CCSprite* s = CCSprite::createWithTexture(texture, CCRectangle(0, 0, 8, 8));
    s->setPosition(CCPoint(x, 0));
    return s;
  }
  // The descendants' atlas indices, in descendant order.
  std::vector<unsigned int> indices() {
    std::vector<unsigned int> out;
    // Descendant order is drawing order, so in a settled batch this list reads 0, 1, 2 and so on.
    for (CCObject* o : *batch->getDescendants()) out.push_back(static_cast<CCSprite*>(o)->getAtlasIndex());
    return out;
  }
  // Runs the batch's per-frame work without a scene: sort, then each child's quad update.
  void frameUpdate() { batch->visit(); }
  CCTexture2D* texture = nullptr;
  CCSpriteBatchNode* batch = nullptr;
};

}  // namespace

TEST_F(BatchTest, AtlasGrowsByAThirdPlusOneWhenFull) {
  EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), kDefaultSpriteBatchCapacity);
  // After 29 sprites the atlas is full at capacity 29. The 30th grows it to 40, which is (29 + 1)
  // * 4 / 3.
  for (int i = 0; i < 29; ++i) batch->addChild(sprite(static_cast<float>(i)));
  EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29u);
  batch->addChild(sprite(30));
  EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 40u);
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 30u);
  EXPECT_EQ(batch->getDescendants()->count(), 30u);
}

TEST_F(BatchTest, DescendantsTakeAtlasIndicesAndRemovalReturnsThemToSelfRendering) {
  CCSprite* a = sprite(1);
  CCSprite* b = sprite(2);
  CCSprite* c = sprite(3);
  // c joins b before b joins the batch, and still becomes a descendant with its own atlas slot.
  b->addChild(c);
  batch->addChild(a);
  batch->addChild(b);
  EXPECT_EQ(indices(), (std::vector<unsigned int>{0, 1, 2}));
  EXPECT_EQ(batch->getDescendants()->objectAtIndex(2), c);
  EXPECT_EQ(c->getBatchNode(), batch);
  EXPECT_EQ(c->getTextureAtlas(), batch->getTextureAtlas());

  // Retained so b survives removal with cleanup and can be inspected afterward.
  b->retain();
  batch->removeChild(b, true);
  EXPECT_EQ(batch->getDescendants()->count(), 1u);
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1u);
  EXPECT_EQ(b->getBatchNode(), nullptr);
  // The child c is detached too, and its atlas index goes back to the not-initialized marker.
  EXPECT_EQ(c->getBatchNode(), nullptr);
  EXPECT_EQ(c->getAtlasIndex(), CCSpriteIndexNotInitialized);
  EXPECT_EQ(b->getQuad().tr.vertices.x, 8);  // its own quad again, in its own space
  b->release();

  // Removing everything detaches a and empties the atlas.
  batch->removeAllChildrenWithCleanup(true);
  EXPECT_EQ(a->getBatchNode(), nullptr);
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0u);
}

TEST_F(BatchTest, ResortingPutsNegativeZFirstAndSwapsQuads) {
  CCSprite* a = sprite(10);
  CCSprite* b = sprite(20);
  batch->addChild(a, 0);
  batch->addChild(b, -1);
  // The visit sorts by z, puts b at index 0 and swaps the two quads in the atlas to match.
  frameUpdate();
  EXPECT_EQ(batch->getDescendants()->objectAtIndex(0), b);
  EXPECT_EQ(b->getAtlasIndex(), 0u);
  EXPECT_EQ(a->getAtlasIndex(), 1u);
  const ccQuad* quads = batch->getTextureAtlas()->getQuads();
  EXPECT_EQ(quads[0].bl.vertices.x, 20 - 4.0f);  // b's quad, position minus half its width
  EXPECT_EQ(quads[1].bl.vertices.x, 10 - 4.0f);
}

TEST_F(BatchTest, ASpriteSitsBetweenItsNegativeAndPositiveChildren) {
  CCSprite* parent = sprite(0);
  CCSprite* below = sprite(1);
  CCSprite* above = sprite(2);
  parent->addChild(above, 1);
  parent->addChild(below, -1);
  batch->addChild(parent);
  // Children with negative z come before their parent and positive ones after, so below, parent
  // and above take 0, 1 and 2.
  frameUpdate();
  EXPECT_EQ(below->getAtlasIndex(), 0u);
  EXPECT_EQ(parent->getAtlasIndex(), 1u);
  EXPECT_EQ(above->getAtlasIndex(), 2u);
  EXPECT_EQ(indices(), (std::vector<unsigned int>{0, 1, 2}));
}

TEST_F(BatchTest, PositionChangesDirtyChildrenAndHiddenParentsWriteEmptyQuads) {
  CCSprite* parent = sprite(0);
  CCSprite* child = sprite(5);
  parent->addChild(child);
  batch->addChild(parent);
  frameUpdate();
  EXPECT_FALSE(child->isDirty());
  // Moving the parent marks both it and its child dirty, so the next visit recomputes the child's
  // quad from the new parent transform.
  parent->setPosition(CCPoint(30, 30));
  EXPECT_TRUE(parent->isDirty());
  EXPECT_TRUE(child->isDirty());
  frameUpdate();
  const ccQuad* quads = batch->getTextureAtlas()->getQuads();
  // The child's corner: parent at (30, 30) with its anchor at (4, 4), child at (5, 0) minus (4, 4).
  EXPECT_EQ(quads[child->getAtlasIndex()].bl.vertices.x, 30 - 4 + 5 - 4.0f);

  // A hidden parent's child gets a zeroed quad in the atlas instead of being removed.
  parent->setVisible(false);
  frameUpdate();
  const ccQuad& hidden = batch->getTextureAtlas()->getQuads()[child->getAtlasIndex()];
  EXPECT_EQ(hidden.tr.vertices.x, 0);
  EXPECT_EQ(hidden.tr.vertices.y, 0);
  EXPECT_EQ(hidden.bl.vertices.x, 0);
}

TEST_F(BatchTest, SettersGivenTheCurrentValueLeaveTheQuadAndTheUploadClean) {
  CCSprite* s = sprite(10);
  s->setRotation(30);
  s->setScale(2);
  s->setSkewX(5);
  batch->addChild(s);
  frameUpdate();
  // Setup settles every quad so the atlas starts clean.
  ASSERT_FALSE(batch->getTextureAtlas()->isDirty());
  struct Case {
    const char* name;
    void (*same)(CCSprite*);
    void (*changed)(CCSprite*);
  };
  // Cases run in order on one sprite, and each "same" setter repeats the value the setup or the
  // previous case left. Rotation 31 is expected to leave X and Y rotation at 31, scale (3, 4)
  // leaves Y at 4, and skew Y starts at 0.
  const Case cases[] = {
      {"position", [](CCSprite* t) { t->setPosition(CCPoint(10, 0)); },
       [](CCSprite* t) { t->setPosition(CCPoint(10, 0.5f)); }},
      {"rotation", [](CCSprite* t) { t->setRotation(30); }, [](CCSprite* t) { t->setRotation(31); }},
      {"rotation x", [](CCSprite* t) { t->setRotationX(31); }, [](CCSprite* t) { t->setRotationX(32); }},
      {"rotation y", [](CCSprite* t) { t->setRotationY(31); }, [](CCSprite* t) { t->setRotationY(33); }},
      {"scale", [](CCSprite* t) { t->setScale(2); }, [](CCSprite* t) { t->setScale(3); }},
      {"scale x y", [](CCSprite* t) { t->setScale(3, 3); }, [](CCSprite* t) { t->setScale(3, 4); }},
      {"scale x", [](CCSprite* t) { t->setScaleX(3); }, [](CCSprite* t) { t->setScaleX(2); }},
      {"scale y", [](CCSprite* t) { t->setScaleY(4); }, [](CCSprite* t) { t->setScaleY(2); }},
      {"skew x", [](CCSprite* t) { t->setSkewX(5); }, [](CCSprite* t) { t->setSkewX(6); }},
      {"skew y", [](CCSprite* t) { t->setSkewY(0); }, [](CCSprite* t) { t->setSkewY(1); }},
      {"anchor", [](CCSprite* t) { t->setAnchorPoint(CCPoint(0.5f, 0.5f)); },
       [](CCSprite* t) { t->setAnchorPoint(CCPoint(0, 0)); }},
      {"visible", [](CCSprite* t) { t->setVisible(true); }, [](CCSprite* t) { t->setVisible(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.same(s);
    EXPECT_FALSE(s->isDirty());
    // Reapplying the current value must leave the sprite clean, so this writes nothing to the
    // atlas.
    s->updateTransform();  // what the batch's draw does first
    EXPECT_FALSE(batch->getTextureAtlas()->isDirty());
    const ccQuad old = s->getQuad();
    c.changed(s);
    EXPECT_TRUE(s->isDirty());
    frameUpdate();
    const ccQuad now = s->getQuad();
    // The OR of the two comparisons is nonzero when either corner moved, which the changed setter
    // must cause.
    EXPECT_NE(std::memcmp(&old.tl.vertices, &now.tl.vertices, sizeof old.tl.vertices) |
                  std::memcmp(&old.br.vertices, &now.br.vertices, sizeof old.br.vertices),
              0);
  }
}

TEST_F(BatchTest, AnInvisibleBatchNeitherSortsNorDraws) {
  CCSprite* a = sprite(10);
  CCSprite* b = sprite(20);
  batch->addChild(a, 0);
  batch->addChild(b, -1);
  batch->setVisible(false);
  // A hidden batch's visit neither draws nor sorts, so the draw count holds and a keeps index 0.
  const unsigned int before = ccDrawCallCount;
  frameUpdate();
  EXPECT_EQ(ccDrawCallCount, before);
  EXPECT_EQ(a->getAtlasIndex(), 0u);  // unsorted
  batch->setVisible(true);
  frameUpdate();
  // Once visible, the whole batch costs one draw call, and the sort moves a behind b.
  EXPECT_EQ(ccDrawCallCount, before + 1);
  EXPECT_EQ(a->getAtlasIndex(), 1u);
}
