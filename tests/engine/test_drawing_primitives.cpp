// The director drawing frames on an offscreen surface, and the drawing primitives read back.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>

#include "DirectorFixture.h"
#include "EngineTestView.h"
#include "PixelCheck.h"
#include "host/gl/OffscreenSurface.h"

using namespace canvas;
using testsupport::pixelNear;

namespace {

// A node whose draw runs the given code.
class Drawer : public CCNode {
 public:
  // The node is autoreleased, so the scene's addChild becomes its only lasting owner and it is
  // freed with the scene it was added to.
  static Drawer* create(std::function<void()> body) {
    Drawer* node = new Drawer();
    node->body_ = std::move(body);
    node->autorelease();
    return node;
  }
  // Runs the stored code during the director's frame, which is why drawing calls in a test body
  // land on the offscreen surface.
  void draw() override { body_(); }

 private:
  std::function<void()> body_;
};

const testsupport::Rgba kBlack = {0, 0, 0, 255};
const testsupport::Rgba kWhite = {255, 255, 255, 255};

// Every test gets a fresh 64x64 surface made current before the director's view is attached, so
// all pixel reads below must use coordinates 0 to 63.
struct PrimitivesTest : enginetest::DirectorTest {
  void SetUp() override {
    surface = host::createOffscreenSurface(64, 64);
    ASSERT_TRUE(surface);
    ASSERT_TRUE(surface->makeCurrent());
    // The surface pointer stays owned by the fixture, so the surface must outlive the view that
    // wraps it.
    director()->setOpenGLView(new testsupport::EngineTestView(surface.get()));
    director()->setProjection(kCCDirectorProjection2D);  // one point per pixel, origin bottom-left
  }
  // Runs one frame whose scene draws with the given code.
  void frame(std::function<void()> body) {
    CCScene* scene = CCScene::create();
    scene->addChild(Drawer::create(std::move(body)));
    // The first frame starts the director with runWithScene, and later frames replace the scene
    // and run one main-loop pass; both branches are followed by pixel reads, so each must leave a
    // drawn frame.
    if (director()->getRunningScene()) {
      director()->replaceScene(scene);
      director()->mainLoop();
    } else {
      director()->runWithScene(scene);
    }
  }
  // Draw colour and point size are global primitive state that carries across frames, so they are
  // reset here to keep one test's red or large points out of the next.
  void TearDown() override {
    ccDrawColor4B(255, 255, 255, 255);
    ccPointSize(1);
  }
  std::unique_ptr<host::Surface> surface;
};

}  // namespace

TEST_F(PrimitivesTest, DirectorClearsAndDrawsEachFrame) {
  frame([] {});
  EXPECT_TRUE(pixelNear(*surface, 0, 0, kBlack));
  EXPECT_TRUE(pixelNear(*surface, 63, 63, kBlack));
  EXPECT_TRUE(director()->getOpenGLView()->isOpenGLReady());
  // Attaching the view probed the GPU.
  EXPECT_NE(CCConfiguration::sharedConfiguration()->getText("gl.renderer", nullptr), nullptr);
  EXPECT_GT(CCConfiguration::sharedConfiguration()->getMaxTextureSize(), 0);
  EXPECT_TRUE(CCConfiguration::sharedConfiguration()->supportsNPOT());
}

TEST_F(PrimitivesTest, ClosedPolygonDrawsItsClosingEdgeOpenOneDoesNot) {
  // Half-pixel coordinates put each edge on pixel centres, so the bottom edge lights row 10, the
  // right edge lights column 50, and (30,30) lies on the diagonal from (10.5,10.5) to (50.5,50.5).
  static const CCPoint triangle[] = {CCPoint(10.5f, 10.5f), CCPoint(50.5f, 10.5f), CCPoint(50.5f, 50.5f)};
  frame([] { ccDrawPoly(triangle, 3, true); });
  EXPECT_TRUE(pixelNear(*surface, 30, 10, kWhite));  // first edge, in the default opaque white
  EXPECT_TRUE(pixelNear(*surface, 50, 30, kWhite));  // second edge
  EXPECT_TRUE(pixelNear(*surface, 30, 30, kWhite));  // the closing diagonal
  EXPECT_TRUE(pixelNear(*surface, 40, 20, kBlack));  // inside: an outline only

  frame([] { ccDrawPoly(triangle, 3, false); });
  EXPECT_TRUE(pixelNear(*surface, 30, 10, kWhite));
  EXPECT_TRUE(pixelNear(*surface, 50, 30, kWhite));
  EXPECT_TRUE(pixelNear(*surface, 30, 30, kBlack));
}

TEST_F(PrimitivesTest, PointSizeIsScaledByTheContentScaleAndColourSticks) {
  director()->setContentScaleFactor(2);
  // With a content scale of 2, a point size of 3 covers 6 pixels, so the square at 32 spans 29 to
  // 34 and pixels 28 and 35 stay black.
  ccPointSize(3);  // 6 pixels
  ccDrawColor4B(255, 0, 0, 255);
  unsigned int drawsSeen = 0;
  frame([&] {
    ccDrawPoint(CCPoint(32, 32));
    ccDrawLine(CCPoint(0.5f, 60.5f), CCPoint(63.5f, 60.5f));
    // The counter is read inside the draw body, while the frame is still running.
    drawsSeen = ccDrawCallCount;
  });
  const testsupport::Rgba red = {255, 0, 0, 255};
  EXPECT_TRUE(pixelNear(*surface, 29, 32, red));
  EXPECT_TRUE(pixelNear(*surface, 34, 29, red));
  EXPECT_TRUE(pixelNear(*surface, 28, 32, kBlack));
  EXPECT_TRUE(pixelNear(*surface, 35, 32, kBlack));
  EXPECT_TRUE(pixelNear(*surface, 20, 60, red));  // the line keeps the colour
  EXPECT_GE(drawsSeen, 2u);
}

TEST_F(PrimitivesTest, PrimitivesFetchTheProgramAgainAfterAPurge) {
  frame([] { ccDrawPoint(CCPoint(5, 5)); });
  // The order matters: drawing state is freed, shaders purged, then the GL state cache is
  // invalidated so a stale cached program binding cannot hide the reload.
  ccDrawFree();
  CCShaderCache::purgeSharedShaderCache();
  ccGLInvalidateStateCache();
  director()->setProjection(kCCDirectorProjection2D);  // the purge freed the matrix stacks
  frame([] { ccDrawPoint(CCPoint(40.5f, 40.5f)); });
  EXPECT_TRUE(pixelNear(*surface, 40, 40, kWhite));
  EXPECT_NE(CCShaderCache::sharedShaderCache()->programForKey("ShaderPosition_uColor"), nullptr);
}
