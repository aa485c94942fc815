// The director's frame loop: scene call order, pause and resume intervals, time steps, tear-down.
#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "EngineTestView.h"

using namespace canvas;
using enginetest::calls;
using enginetest::DirectorTest;
using enginetest::RecordingScene;

using Calls = std::vector<std::string>;

namespace {

// Counts its per-frame updates and the time steps it was given.
class Ticker : public CCObject {
 public:
  // The director tests use the DirectorTest fixture, which supplies director(), an adjustable
  // clock, refresh(n) to fire display-link frames, and tearDownDirector. RecordingScene appends
  // "name.event" strings to the shared calls() list, so each test checks the exact order of enter,
  // exit, cleanup and draw calls that a scene switch produces. Ticker records each step passed to
  // update, so scheduler timing can be compared with the clock. Scene changes asked for with
  // replaceScene, pushScene or popScene take effect at the next mainLoop, and pause slows the
  // display link to every 15th refresh while freezing the scheduler.
  void update(float dt) override { steps.push_back(dt); }
  std::vector<float> steps;
};

}  // namespace

TEST_F(DirectorTest, RunWithSceneDrawsTheFirstFrameBeforeReturning) {
  // The default interval is one sixtieth of a second.
  EXPECT_EQ(director()->getAnimationInterval(), 1.0 / 60);
  director()->runWithScene(RecordingScene::create("A"));
  EXPECT_EQ(calls(), (Calls{"A.onEnter", "A.onEnterTransitionDidFinish", "A.draw"}));
  // runWithScene draws one frame before returning, so the count is already 1; an interval of 1
  // means the display link runs the loop on every refresh.
  EXPECT_EQ(director()->getTotalFrames(), 1u);
  EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->interval(), 1);
}

TEST_F(DirectorTest, ReplacePushAndPopSwitchScenesAtTheNextFrame) {
  director()->runWithScene(RecordingScene::create("A"));
  calls().clear();

  director()->replaceScene(RecordingScene::create("B"));
  EXPECT_TRUE(calls().empty());  // nothing happens before the next frame
  director()->mainLoop();
  // Replacing: the old scene exits and is cleaned up before the new one enters and draws.
  EXPECT_EQ(calls(), (Calls{"A.onExitTransitionDidStart", "A.onExit", "A.cleanup", "B.onEnter",
                            "B.onEnterTransitionDidFinish", "B.draw"}));

  calls().clear();
  director()->pushScene(RecordingScene::create("C"));
  director()->mainLoop();
  // Pushing keeps B on the stack, so it exits without a cleanup and the stack holds two scenes.
  EXPECT_EQ(calls(), (Calls{"B.onExitTransitionDidStart", "B.onExit", "C.onEnter",
                            "C.onEnterTransitionDidFinish", "C.draw"}));
  EXPECT_EQ(director()->getSceneStackCount(), 2u);

  calls().clear();
  director()->popScene();
  director()->mainLoop();
  // Popping cleans up C and brings B back in.
  EXPECT_EQ(calls(), (Calls{"C.onExitTransitionDidStart", "C.onExit", "C.cleanup", "B.onEnter",
                            "B.onEnterTransitionDidFinish", "B.draw"}));
}

TEST_F(DirectorTest, TransitionScenesDriveTheExitAndEntryThemselves) {
  RecordingScene* a = RecordingScene::create("A");
  a->retain();  // kept to look at after the transition released it
  director()->runWithScene(a);
  calls().clear();

  RecordingScene* b = RecordingScene::create("B");
  CCTransitionScene* transition = new CCTransitionScene();
  ASSERT_TRUE(transition->initWithDuration(1.0f, b));
  transition->autorelease();
  // At init the transition took the running scene, A, as its outgoing scene.
  EXPECT_EQ(transition->getOutScene(), a);
  director()->replaceScene(transition);
  director()->mainLoop();
  // The director skips A's exit; the transition hands A its exit start and B its entry.
  EXPECT_EQ(calls(), (Calls{"A.onExitTransitionDidStart", "B.onEnter", "A.draw", "B.draw"}));
  // Touch dispatch is switched off while the transition runs and is switched back on once it
  // finishes.
  EXPECT_FALSE(director()->getTouchDispatcher()->isDispatchEvents());

  calls().clear();
  transition->finish();
  director()->mainLoop();  // arms setNewScene
  director()->mainLoop();  // fires it: the transition replaces itself by B, switched in the same frame
  // B draws twice: once in the frame that arms the switch, and again after the transition swaps
  // itself for B between A's exit and A's cleanup.
  EXPECT_EQ(calls(), (Calls{"B.draw", "A.onExit", "B.onEnterTransitionDidFinish", "A.cleanup", "B.draw"}));
  EXPECT_EQ(director()->getRunningScene(), b);
  EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
  EXPECT_TRUE(a->isVisible());
  // A ends visible and held only by the test's own retain, so the transition released its hold.
  EXPECT_EQ(a->retainCount(), 1u);
  a->release();
}

TEST_F(DirectorTest, PoppingTheLastSceneTearsDownAtTheNextLoopWithoutDrawing) {
  CCDirector* first = director();
  auto* view = new testsupport::EngineTestView(nullptr, 320, 480);
  first->setOpenGLView(view);
  first->runWithScene(RecordingScene::create("A"));
  // The first frame from runWithScene already swapped the view's buffers once.
  EXPECT_EQ(view->swaps, 1);
  calls().clear();

  first->popScene();
  // Popping the only scene marks the director for purge instead of switching to another scene.
  EXPECT_TRUE(first->isPurgeRequested());
  first->mainLoop();
  EXPECT_EQ(calls(), (Calls{"A.onExitTransitionDidStart", "A.onExit", "A.cleanup"}));
  // The display link is gone and the next request makes a fresh director.
  refresh(3);
  // The three refreshes add no calls: A's three tear-down entries are still the whole list.
  EXPECT_EQ(calls().size(), 3u);
  CCDirector* second = director();
  EXPECT_EQ(second->getTotalFrames(), 0u);
  EXPECT_EQ(second->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, StoppedAnimationDrawsNothingUntilStarted) {
  director()->runWithScene(RecordingScene::create("A"));
  director()->stopAnimation();
  calls().clear();
  director()->mainLoop();
  // While stopped, neither a direct mainLoop nor display-link refreshes draw anything.
  refresh(5);
  EXPECT_TRUE(calls().empty());
  director()->startAnimation();
  refresh(2);
  // After the restart each refresh draws once.
  EXPECT_EQ(calls(), (Calls{"A.draw", "A.draw"}));
}

TEST_F(DirectorTest, DisplayLinkRunsFramesAndPauseSlowsItToQuarterSeconds) {
  Ticker ticker;
  director()->getScheduler()->scheduleUpdateForTarget(&ticker, 0, false);
  director()->runWithScene(RecordingScene::create("A"));
  refresh(60);
  // 61 frames: the first from runWithScene plus 60 refreshes, each of which gives the ticker one
  // step.
  EXPECT_EQ(director()->getTotalFrames(), 61u);
  ASSERT_EQ(ticker.steps.size(), 61u);
  EXPECT_NEAR(ticker.steps.back(), 1.0 / 60, 1e-6);

  director()->pause();
  // Paused, the loop runs on every 15th refresh; at 60 refreshes a second that is a quarter
  // second, and 60 refreshes give 4 frames.
  EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->interval(), 15);
  ticker.steps.clear();
  unsigned int before = director()->getTotalFrames();
  refresh(60);
  EXPECT_EQ(director()->getTotalFrames() - before, 4u);  // the scene keeps drawing
  EXPECT_TRUE(ticker.steps.empty());                     // the scheduler stands still

  clock.advance(10.0);  // a long time paused
  director()->resume();
  EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->interval(), 1);
  // Resuming zeroes the time step, so the ten paused seconds are never handed to the scheduler.
  EXPECT_EQ(director()->getDeltaTime(), 0.0f);
  refresh(1);
  ASSERT_EQ(ticker.steps.size(), 1u);
  EXPECT_NEAR(ticker.steps[0], 1.0 / 60, 1e-6);  // measured from the resume, not the last frame
  director()->getScheduler()->unscheduleUpdateForTarget(&ticker);
}

TEST_F(DirectorTest, TimeStepAcrossABackwardsClockStepIsZero) {
  director()->runWithScene(RecordingScene::create("A"));
  // A backwards clock jump gives a zero step rather than a negative one.
  clock.advance(-5.0);
  director()->mainLoop();
  EXPECT_EQ(director()->getDeltaTime(), 0.0f);
  clock.advance(0.5);
  director()->mainLoop();
  // The next step is measured from the backwards reading, so it is exactly the 0.5 advanced.
  EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.5f);
}

TEST_F(DirectorTest, ConvertToGLFlipsTheTopLeftCornerUnderTheDefaultProjection) {
  director()->setOpenGLView(new testsupport::EngineTestView(nullptr, 320, 480));
  EXPECT_EQ(director()->getWinSize().width, 320);
  // The eye distance h / 1.1566 is close to, not exactly, the 60-degree one: within half a point.
  CCPoint p = director()->convertToGL(CCPoint(0, 0));
  EXPECT_NEAR(p.x, 0, 0.5);
  EXPECT_NEAR(p.y, 480, 0.5);
  CCPoint q = director()->convertToGL(CCPoint(160, 120));
  EXPECT_NEAR(q.x, 160, 0.5);
  // (160, 120) from the top left maps to y = 480 - 120 = 360.
  EXPECT_NEAR(q.y, 360, 0.5);
}

TEST_F(DirectorTest, StatisticsResetTheDrawCounterEveryFrame) {
  director()->setDisplayStats(true);
  director()->runWithScene(RecordingScene::create("A"));
  ccDrawCallCount = 7;
  director()->mainLoop();
  // With statistics on, each frame resets the draw counter; with them off, the counter keeps
  // whatever was set.
  EXPECT_EQ(ccDrawCallCount, 0u);
  director()->setDisplayStats(false);
  ccDrawCallCount = 7;
  director()->mainLoop();
  EXPECT_EQ(ccDrawCallCount, 7u);
  ccDrawCallCount = 0;
}

TEST_F(DirectorTest, DirectorHasItsClassTypeIdAndEngineParts) {
  EXPECT_EQ(director()->getClassTypeInfo(), TypeInfo::hashTypeName("N6canvas10CCDirectorE"));
  EXPECT_NE(director()->getActionManager(), nullptr);
  EXPECT_NE(director()->getKeypadDispatcher(), nullptr);
  EXPECT_NE(director()->getAccelerometer(), nullptr);
  EXPECT_EQ(director()->getVisibleSize().width, 0);
}

TEST_F(DirectorTest, TheTextureSettingsComeFromTheConfiguration) {
  // Before each case the format is RGB5A1 and PVR alpha premultiplied, so the defaults show.
  const struct {
    const char* pngFormat;  // null: the key is not set
    const char* pvrPremultiplied;
    CCTexturePixelFormat expectFormat;
    bool expectPremultiplied;
  } cases[] = {
      {nullptr, nullptr, kCCTexturePixelFormat_RGBA8888, false},
      {"rgba8888", "false", kCCTexturePixelFormat_RGBA8888, false},
      {"rgba4444", "true", kCCTexturePixelFormat_RGBA4444, true},
      {"rgba5551", nullptr, kCCTexturePixelFormat_RGB5A1, false},
      {"a8", nullptr, kCCTexturePixelFormat_RGB5A1, false},  // another text changes nothing
  };
  // An unset key still sets RGBA8888 and no premultiplication, not the RGB5A1 and true set before
  // each case; only an unrecognized text such as "a8" leaves the format as it was.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pngFormat ? c.pngFormat : "unset");
    // The director is torn down before the globals are reset, so the next director() call builds a
    // new one that reads this case's configuration.
    tearDownDirector();
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGB5A1);
    CCTexture2D::setPVRHasPremultipliedAlpha(true);
    CCDictionary* values = CCConfiguration::sharedConfiguration()->getValues();
    // Both keys are removed first so that a value from an earlier case cannot leak into a row that
    // leaves the key unset.
    values->removeObjectForKey("canvas.texture.pixel_format_for_png");
    values->removeObjectForKey("canvas.texture.pvrv2_has_alpha_premultiplied");
    if (c.pngFormat) values->setObject(CCString::create(c.pngFormat), "canvas.texture.pixel_format_for_png");
    if (c.pvrPremultiplied)
      values->setObject(CCString::create(c.pvrPremultiplied), "canvas.texture.pvrv2_has_alpha_premultiplied");
    director();  // made anew, reading the configuration
    EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), c.expectFormat);
    EXPECT_EQ(CCTexture2D::pvrHasPremultipliedAlpha(), c.expectPremultiplied);
  }
  // Leaves later tests a fresh configuration, the RGBA8888 format and no PVR premultiplication.
  CCConfiguration::purgeConfiguration();
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGBA8888);
  CCTexture2D::setPVRHasPremultipliedAlpha(false);
}
