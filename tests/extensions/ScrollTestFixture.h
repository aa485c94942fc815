// Shared set-up of the scroll and table view tests: a director on a manual clock with a test
// view (offscreen GL when asked, one point per pixel, origin bottom-left), synthetic touches sent
// to the director's touch dispatcher, and frames ticked one 1/60 s step at a time. The director
// is torn down after each test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineTestView.h"
#include "PixelCheck.h"
#include "engine/canvas.h"
#include "host/device/DeviceProfile.h"
#include "extensions/canvas-extensions.h"
#include "host/foundation/ManualClock.h"
#include "host/foundation/ScopedClock.h"
#include "host/gl/OffscreenSurface.h"

namespace scrolltest {

// Points equal within a thousandth of a point.
inline ::testing::AssertionResult pointEq(const canvas::CCPoint& actual, const canvas::CCPoint& expected) {
  if (std::abs(actual.x - expected.x) <= 1e-3f && std::abs(actual.y - expected.y) <= 1e-3f) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

struct ScrollTest : ::testing::Test {
  // The screen is a phone at one pixel per point, so one inch is 163 points; the density is read
  // once per process, so this is set before any scroll view asks for it.
  ScrollTest() {
    host::DeviceProfile profile = host::DeviceProfile::phone();
    profile.scale = 1;
    host::DeviceProfile::setCurrent(profile);
  }

  ~ScrollTest() override {
    canvas::CCDirector* d = canvas::CCDirector::sharedDirector();
    if (d->getSceneStackCount() == 0) d->pushScene(canvas::CCScene::create());
    while (d->getSceneStackCount() > 0) d->popScene();
    d->mainLoop();
    for (canvas::CCTouch* t : touches) t->release();
  }

  canvas::CCDirector* director() { return canvas::CCDirector::sharedDirector(); }

  // With gl, an offscreen surface of the size; otherwise a view without GL.
  void openView(int width, int height, bool gl) {
    if (gl) {
      surface = host::createOffscreenSurface(width, height);
      ASSERT_TRUE(surface);
      ASSERT_TRUE(surface->makeCurrent());
    }
    director()->setOpenGLView(new testsupport::EngineTestView(surface.get(), static_cast<float>(width),
                                                              static_cast<float>(height)));
    director()->setProjection(canvas::kCCDirectorProjection2D);
  }

  // Runs a scene holding the node and ticks one frame so the node has entered.
  void showInScene(canvas::CCNode* node) {
    canvas::CCScene* scene = canvas::CCScene::create();
    scene->addChild(node);
    director()->runWithScene(scene);
    frame();
  }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      clock.advance(1.0 / 60);
      director()->mainLoop();
    }
  }

  // Touches by slot, at (x, y) in GL coordinates (y up).
  canvas::CCTouch* touchAt(int id, float x, float y) {
    while (touches.size() <= static_cast<size_t>(id)) touches.push_back(new canvas::CCTouch());
    float height = director()->getWinSize().height;
    touches[id]->setTouchInfo(id, x, height - y);
    return touches[id];
  }
  canvas::CCSet* setOf(canvas::CCTouch* touch) {
    canvas::CCSet* set = new canvas::CCSet();
    set->autorelease();
    set->addObject(touch);
    return set;
  }
  canvas::CCTouchDispatcher* dispatcher() { return director()->getTouchDispatcher(); }
  void began(int id, float x, float y) { dispatcher()->touchesBegan(setOf(touchAt(id, x, y)), nullptr); }
  void moved(int id, float x, float y) { dispatcher()->touchesMoved(setOf(touchAt(id, x, y)), nullptr); }
  void ended(int id, float x, float y) { dispatcher()->touchesEnded(setOf(touchAt(id, x, y)), nullptr); }
  void cancelled(int id, float x, float y) {
    dispatcher()->touchesCancelled(setOf(touchAt(id, x, y)), nullptr);
  }

  // Colour channels only, within the GL tolerance.
  ::testing::AssertionResult rgbNear(int x, int y, std::array<int, 3> rgb) {
    testsupport::Rgba p = testsupport::readPixel(*surface, x, y);
    for (int i = 0; i < 3; ++i) {
      if (std::abs(p[i] - rgb[i]) > testsupport::kPixelTolerance) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is (" << p[0] << ", " << p[1] << ", " << p[2]
               << "), expected (" << rgb[0] << ", " << rgb[1] << ", " << rgb[2] << ")";
      }
    }
    return ::testing::AssertionSuccess();
  }

  host::ManualClock clock;
  host::ScopedClock scopedClock{clock};
  std::unique_ptr<host::Surface> surface;
  std::vector<canvas::CCTouch*> touches;  // owned
};

}  // namespace scrolltest
