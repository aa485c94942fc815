// Shared set-up of the layer, menu, transition and sprite tests: a director with a test view
// (offscreen GL when asked), the 2D projection (one point per pixel, origin bottom-left), touches
// sent straight to the director's touch dispatcher, and frames ticked on the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "DirectorFixture.h"
#include "EngineTestView.h"
#include "PixelCheck.h"
#include "host/gl/OffscreenSurface.h"

namespace enginetest {

// Colour channels only (the surface's alpha depends on its format), within the GL tolerance.
inline ::testing::AssertionResult rgbNear(host::Surface& surface, int x, int y, std::array<int, 3> rgb) {
  testsupport::Rgba p = testsupport::readPixel(surface, x, y);
  for (int i = 0; i < 3; ++i) {
    if (std::abs(p[i] - rgb[i]) > testsupport::kPixelTolerance) {
      return ::testing::AssertionFailure()
             << "pixel (" << x << ", " << y << ") is (" << p[0] << ", " << p[1] << ", " << p[2]
             << "), expected (" << rgb[0] << ", " << rgb[1] << ", " << rgb[2] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

struct SceneKitTest : DirectorTest {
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

  ~SceneKitTest() override {
    for (canvas::CCTouch* t : touches) t->release();
  }

  // The touch of a slot, moved to (x, y) in GL coordinates (y up) of a window of winHeight.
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

  // Runs the scene (or replaces the running one) and draws it once.
  void show(canvas::CCScene* scene) {
    if (director()->getRunningScene()) {
      director()->replaceScene(scene);
      director()->mainLoop();
    } else {
      director()->runWithScene(scene);
    }
  }

  std::unique_ptr<host::Surface> surface;
  std::vector<canvas::CCTouch*> touches;  // owned
};

}  // namespace enginetest
