// Skeleton nodes rendered offscreen: batching by page and blend mode, premultiplied colours,
// capacity growth, listener forwarding, and creation failures.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestView.h"
#include "LogCapture.h"
#include "PixelCheck.h"
#include "TempDir.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/ManualClock.h"
#include "host/foundation/ScopedClock.h"
#include "host/gl/OffscreenSurface.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

// This is the side of the square offscreen surface; every pixel check below reads within it.
constexpr int kSize = 64;

// The atlas has one page with one 8 x 8 region named white. Every attachment uses that region, so
// all quads share a single page and texture.
const char* const kAtlas =
    "page.png\n"
    "format: RGBA8888\n"
    "filter: Nearest,Nearest\n"
    "repeat: none\n"
    "white\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 8, 8\n"
    "  orig: 8, 8\n"
    "  offset: 0, 0\n"
    "  index: -1\n";

// Three 16 x 16 squares along y = 32: red, additive blue overlapping it, half-transparent green.
const char* const kThreeSlots = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2, "length": 10}],
  "slots": [
    {"name": "left", "bone": "root", "attachment": "left", "color": "ff0000ff"},
    {"name": "middle", "bone": "root", "attachment": "middle", "color": "0000ffff", "additive": true},
    {"name": "right", "bone": "root", "attachment": "right", "color": "00ff0080"}
  ],
  "skins": {"default": {
    "left": {"left": {"name": "white", "x": 20, "y": 32, "width": 16, "height": 16}},
    "middle": {"middle": {"name": "white", "x": 32, "y": 32, "width": 16, "height": 16}},
    "right": {"right": {"name": "white", "x": 48, "y": 32, "width": 16, "height": 16},
              "small": {"name": "white", "x": 48, "y": 32, "width": 4, "height": 4}}
  }},
  "events": {"paw": {"int": 3}},
  "animations": {
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}},
             "events": [{"time": 0.25, "name": "paw"}]}
  }
})";

// 129 squares of 4 x 4 in rows of 16, half-transparent green, one page.
std::string manySlots() {
  // Square i is centred at x = (i % 16) * 4 + 2 and y = (i / 16) * 4 + 2. Square 128 starts a
  // ninth row, centred at (2, 34), alone past the first 128.
  std::string slots, skin;
  for (int i = 0; i < 129; ++i) {
    std::string n = std::to_string(i);
    slots += std::string(i ? "," : "") + R"({"name": "s)" + n + R"(", "bone": "root", "attachment": "a", "color": "00ff0080"})";
    skin += std::string(i ? "," : "") + R"("s)" + n + R"(": {"a": {"name": "white", "x": )" +
            std::to_string((i % 16) * 4 + 2) + R"(, "y": )" + std::to_string((i / 16) * 4 + 2) +
            R"(, "width": 4, "height": 4}})";
  }
  return R"({"bones": [{"name": "root"}], "slots": [)" + slots + R"(], "skins": {"default": {)" + skin + "}}}";
}

// Records what the node forwards.
class Listener : public CCObject {
 public:
  // Builds a line of text from the track, the event type and any event integer. The type indexes
  // kTypes, so it must lie in 0..3.
  void onEvent(CCSkeletonAnimation* node, int track, RigEventType type, RigEvent* event, int loops) {
    static const char* const kTypes[] = {"start", "end", "complete", "event"};
    std::string text = std::to_string(track) + " " + kTypes[type];
    if (event) text += " " + std::to_string(event->intValue);
    // Only completion reports carry a loop count, written after an x.
    if (type == RIG_ANIMATION_COMPLETE) text += " x" + std::to_string(loops);
    heard.push_back(text);
    // Kept so a test can check that the node passes itself to the listener.
    lastNode = node;
  }
  std::vector<std::string> heard;
  CCSkeletonAnimation* lastNode = nullptr;
};

class SkeletonNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The surface must exist and be current before any GL call, including the image saving and the
    // director set-up below.
    surface = host::createOffscreenSurface(kSize, kSize);
    ASSERT_TRUE(surface) << "no offscreen GL surface";
    ASSERT_TRUE(surface->makeCurrent());
    // The bundle's App folder becomes the main path, so the bare file names used by the tests
    // resolve into this test's temporary files.
    host::Bundle::setMainPath(bundle.file("App"));
    bundle.write("App/node.atlas", kAtlas);
    bundle.write("App/node.json", kThreeSlots);
    bundle.write("App/many.json", manySlots());
    writeWhitePage(bundle.file("App/page.png"));

    // The director draws into the offscreen surface with a 2D projection, so node coordinates
    // match surface pixels.
    director()->setOpenGLView(new testsupport::EngineTestView(surface.get()));
    director()->setProjection(kCCDirectorProjection2D);
    scene = CCScene::create();
    director()->runWithScene(scene);
  }
  void TearDown() override {
    CCDirector* d = director();
    while (d->getSceneStackCount() > 0) d->popScene();
    d->mainLoop();
    CCTextureCache::purgeSharedTextureCache();
    CCFileUtils::purgeFileUtils();
    host::Bundle::setMainPath("");
  }
  static CCDirector* director() { return CCDirector::sharedDirector(); }
  static void writeWhitePage(const std::string& path) {
    // 8 x 8 pixels of 4 bytes, all 255, make an opaque white page.
    std::vector<unsigned char> pixels(8 * 8 * 4, 255);
    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageData(pixels.data(), static_cast<long>(pixels.size()), kCCImageFormatRawData, 8, 8, 8));
    ASSERT_TRUE(image->saveToFile(path.c_str(), false));
    image->release();
  }
  // One frame of dt seconds; returns the draw calls it made.
  uint32_t frame(double dt = 1.0 / 60) {
    // The clear colour is transparent black, so untouched pixels read (0, 0, 0, 0), as checked at
    // (60, 10).
    glClearColor(0, 0, 0, 0);
    clock.advance(dt);
    // The draw call count is global, so the difference across one loop gives that frame's calls.
    uint32_t before = ccDrawCallCount;
    director()->mainLoop();
    return ccDrawCallCount - before;
  }

  host::ManualClock clock;
  host::ScopedClock scopedClock{clock};
  testsupport::TempDir bundle;
  std::unique_ptr<host::Surface> surface;
  CCScene* scene = nullptr;
};

}  // namespace

TEST_F(SkeletonNodeTest, ThreeSlotsTheMiddleAdditiveDrawInThreeCalls) {
  CCSkeletonAnimation* node = CCSkeletonAnimation::create("node.json", "node.atlas", 1);
  ASSERT_NE(node, nullptr);
  scene->addChild(node);
  frame();
  // The calls are counted on the second frame. The additive middle slot changes the blend mode,
  // which splits the batch into red, blue, then green.
  EXPECT_EQ(frame(), 3u);
  EXPECT_TRUE(testsupport::pixelNear(*surface, 16, 32, {255, 0, 0, 255}));
  // Red covers x 12..28 and blue 24..40. In the overlap the additive blue adds onto red, giving
  // magenta.
  EXPECT_TRUE(testsupport::pixelNear(*surface, 26, 32, {255, 0, 255, 255}));  // blue added onto red
  EXPECT_TRUE(testsupport::pixelNear(*surface, 36, 32, {0, 0, 255, 255}));
  // Green at alpha 0x80 = 128 is drawn premultiplied, so its colour is 128 in green, not 255.
  EXPECT_TRUE(testsupport::pixelNear(*surface, 50, 32, {0, 128, 0, 128}));
  EXPECT_TRUE(testsupport::pixelNear(*surface, 60, 10, {0, 0, 0, 0}));
  // The frame ends with the node's own blend function.
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &source);
  glGetIntegerv(GL_BLEND_DST_RGB, &destination);
  EXPECT_EQ(source, GL_ONE);
  EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);

  // Debug outlines: one polygon per region, then a line and a point per bone.
  node->debugSlots = true;
  // Slot outlines add one call per region, 3 here. Bone outlines add a line and a point for each
  // of the 2 bones.
  EXPECT_EQ(frame(), 3u + 3u);
  node->debugSlots = false;
  node->debugBones = true;
  EXPECT_EQ(frame(), 3u + 2u + 2u);
  node->debugBones = false;

  // Half opacity: every channel is multiplied by alpha once.
  node->setOpacity(128);
  frame();
  // Red 255 at opacity 128 becomes 255 x 128 / 255 = 128 in both red and alpha.
  EXPECT_TRUE(testsupport::pixelNear(*surface, 16, 32, {128, 0, 0, 128}));
  ccQuad quad{};
  RigSlot* left = node->skeleton->slots[0];
  rigRegionAttachmentUpdateQuad(static_cast<RigRegionAttachment*>(left->attachment), left, &quad, true);
  EXPECT_NEAR(quad.tl.colors.r, 128, 1);
  EXPECT_EQ(quad.tl.colors.g, 0);
  EXPECT_NEAR(quad.tl.colors.a, 128, 1);
  // Colours are taken as 0..1. Values of 1 give 128 after the half opacity, and -1 is clamped to
  // 0.
  left->r = left->g = 1;
  left->b = -1;  // out of range: clamped
  rigRegionAttachmentUpdateQuad(static_cast<RigRegionAttachment*>(left->attachment), left, &quad, true);
  EXPECT_NEAR(quad.tl.colors.r, 128, 1);
  EXPECT_NEAR(quad.tl.colors.g, 128, 1);
  EXPECT_EQ(quad.tl.colors.b, 0);
  // The left square is 16 wide at x = 20, y = 32, so its corners run from (12, 24) to (28, 40). v
  // runs from 0 at the top to 1 at the bottom.
  EXPECT_FLOAT_EQ(quad.bl.vertices.x, 12);  // corners: bottom-left, top-left, top-right, bottom-right
  EXPECT_FLOAT_EQ(quad.bl.vertices.y, 24);
  EXPECT_FLOAT_EQ(quad.tr.vertices.x, 28);
  EXPECT_FLOAT_EQ(quad.tr.vertices.y, 40);
  EXPECT_FLOAT_EQ(quad.tl.texCoords.v, 0);
  EXPECT_FLOAT_EQ(quad.bl.texCoords.v, 1);
}

TEST_F(SkeletonNodeTest, AFullPageIsFlushedDoubledAndRefilledFromTheStart) {
  CCSkeletonAnimation* node = CCSkeletonAnimation::create("many.json", "node.atlas", 1);
  ASSERT_NE(node, nullptr);
  scene->addChild(node);
  // The page batch holds 128 quads. The 129th forces a draw of the first 128, doubles the page,
  // and starts it again from index 0.
  EXPECT_EQ(frame(), 2u);  // 128 quads, then the 129th after the page doubled
  auto* page = static_cast<CCTextureAtlas*>(node->atlas->pages->rendererObject);
  EXPECT_EQ(page->getCapacity(), 256u);
  // Each square is drawn exactly once: a second pass would darken nothing but lift green to 192.
  EXPECT_TRUE(testsupport::pixelNear(*surface, 2, 2, {0, 128, 0, 128}));
  EXPECT_TRUE(testsupport::pixelNear(*surface, 2, 34, {0, 128, 0, 128}));  // the 129th square
  EXPECT_TRUE(testsupport::pixelNear(*surface, 6, 34, {0, 0, 0, 0}));
  // From the next frame on, the doubled page of 256 fits all 129 quads in one call.
  EXPECT_EQ(frame(), 1u);  // the page now holds them all
}

TEST_F(SkeletonNodeTest, AnimationsPoseBonesAndForwardEvents) {
  CCSkeletonAnimation* node = CCSkeletonAnimation::create("node.json", "node.atlas", 2);
  ASSERT_NE(node, nullptr);
  // The scale of 2 is applied when the data is read, so the arm's x of 2 becomes 4.
  EXPECT_FLOAT_EQ(node->findBone("arm")->x, 4);  // the scale applies to the data
  EXPECT_EQ(node->findBone("leg"), nullptr);
  EXPECT_EQ(node->rootBone, node->skeleton->bones[0]);

  Listener* listener = new Listener();
  node->setAnimationListener(listener, static_cast<CCSkeletonAnimationListener>(&Listener::onEvent));
  ASSERT_NE(node->setAnimation(0, "wave", false), nullptr);
  node->update(0.3f);
  // The arm rotates from 0 to 90 over 0.5 s. At 0.3 s that is 0.3 / 0.5 x 90 = 54 degrees, and m00
  // is its cosine.
  EXPECT_NEAR(node->findBone("arm")->rotation, 54, 1e-3f);
  EXPECT_NEAR(node->findBone("arm")->m00, std::cos(54 * M_PI / 180), 1e-4f);
  node->timeScale = 2;
  // With timeScale 2, these two updates add 0.3 and 0.2 of animation time. That takes the
  // non-looping wave from 0.3 well past its 0.5 end.
  node->update(0.15f);  // 0.3 of animation time
  node->update(0.1f);
  // The event text carries the paw event's integer 3. The completion reports one loop.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"0 start", "0 event 3", "0 complete x1", "0 end"}));
  EXPECT_EQ(listener->lastNode, node);
  EXPECT_EQ(rigAnimationStateGetCurrent(node->state, 0), nullptr);

  testsupport::LogCapture log;
  EXPECT_EQ(node->setAnimation(0, "nope", true), nullptr);
  EXPECT_EQ(node->addAnimation(1, "nope", true, 0), nullptr);
  EXPECT_TRUE(log.contains("Canvas: Rig: Animation not found: nope"));
  // A failed add on track 1 does not create that track.
  EXPECT_EQ(node->state->trackCount, 1);

  // Queued entries, and a null target that silences the listener.
  node->setMix("wave", "wave", 0.1f);
  ASSERT_NE(node->addAnimation(0, "wave", false), nullptr);
  // A null target removes forwarding; the update below on the queued entry must reach the old
  // listener with nothing.
  node->setAnimationListener(nullptr, nullptr);
  listener->heard.clear();
  node->update(0.1f);
  EXPECT_TRUE(listener->heard.empty());
  listener->release();
}

TEST_F(SkeletonNodeTest, SkinsAttachmentsAndBoundingBox) {
  CCSkeletonAnimation* node = CCSkeletonAnimation::create("node.json", "node.atlas", 1);
  ASSERT_NE(node, nullptr);
  // One update with no time poses the skeleton before the box is measured.
  node->update(0);
  EXPECT_FALSE(node->setSkin("red"));
  EXPECT_TRUE(node->setSkin(nullptr));
  // setAttachment fails if either the slot or the attachment name is unknown.
  EXPECT_FALSE(node->setAttachment("right", "nothing"));
  EXPECT_FALSE(node->setAttachment("nowhere", "small"));
  EXPECT_TRUE(node->setAttachment("right", "small"));

  node->setPosition(CCPoint(100, 200));
  node->setScale(2);
  CCRectangle box = node->boundingBox();
  // The left square spans 12..28 and the small one 46..50, so the box covers x 12..50 and y
  // 24..40. Scaled by 2 and moved by (100, 200), that gives an origin of (124, 248) and a size of
  // 76 x 32.
  EXPECT_FLOAT_EQ(box.origin.x, 100 + 24);   // the left square starts at 12
  EXPECT_FLOAT_EQ(box.origin.y, 200 + 48);
  EXPECT_FLOAT_EQ(box.size.width, 2 * (50 - 12));  // the small square ends at 50
  EXPECT_FLOAT_EQ(box.size.height, 2 * (40 - 24));

  node->setSlotsToSetupPose();
  EXPECT_STREQ(node->skeleton->slots[2]->attachment->name, "white");
  // The setup pose brings back the slot's 0x80 alpha as 128 / 255.
  EXPECT_FLOAT_EQ(node->skeleton->slots[2]->a, 128 / 255.0f);
  node->findBone("arm")->rotation = 30;
  node->setToSetupPose();
  EXPECT_FLOAT_EQ(node->findBone("arm")->rotation, 0);
  EXPECT_TRUE(node->isOpacityModifyRGB());
  EXPECT_EQ(node->getBlendFunc().dst, static_cast<uint32_t>(GL_ONE_MINUS_SRC_ALPHA));
}

TEST_F(SkeletonNodeTest, CreateAnswersNullForMissingOrBrokenFiles) {
  bundle.write("App/broken.json", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "zz"}]})");
  // kAtlas starts with the 8 characters of page.png. Skipping them gives the same atlas naming
  // gone.png, a page that was never written.
  bundle.write("App/nopage.atlas", std::string("gone.png") + (kAtlas + 8));
  testsupport::LogCapture log;
  struct Case {
    const char* skeleton;
    const char* atlas;
    const char* logged;
  } cases[] = {
      {"node.json", "missing.atlas", "Rig: Unable to read atlas file: missing.atlas"},
      {"node.json", "nopage.atlas", "Rig: Unable to read atlas file: nopage.atlas"},
      {"missing.json", "node.atlas", "Rig: Unable to read skeleton file: missing.json"},
      {"broken.json", "node.atlas", "Rig: Slot bone not found: zz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CCSkeletonAnimation::create(c.skeleton, c.atlas, 1), nullptr) << c.skeleton << " " << c.atlas;
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
  }
}
