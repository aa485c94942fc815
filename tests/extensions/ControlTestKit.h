// Shared set-up of the control, nine-slice and button tests: a director with a test view
// (offscreen GL when asked) and the 2D projection, one point per pixel with the origin at the
// bottom left; touches handed straight to the director's touch dispatcher; frames ticked on the
// manual clock.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../engine/DirectorFixture.h"
#include "EngineTestView.h"
#include "PixelCheck.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "host/gl/OffscreenSurface.h"

namespace controltest {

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

// Records each handler call as "<name>:<event bit>".
class Recorder : public canvas::CCObject {
 public:
  void first(canvas::CCObject*, canvas::extension::CCControlEvent e) {
    calls.push_back("first:" + std::to_string(e));
  }
  void second(canvas::CCObject*, canvas::extension::CCControlEvent e) {
    calls.push_back("second:" + std::to_string(e));
  }
  std::vector<std::string> calls;
};

struct ControlTest : enginetest::DirectorTest {
  // With gl, an offscreen surface of the size; otherwise a view without GL.
  void openView(int width, int height, bool gl) {
    if (gl) {
      surface = host::createOffscreenSurface(width, height);
      ASSERT_TRUE(surface) << "no offscreen GL surface";
      ASSERT_TRUE(surface->makeCurrent());
    }
    director()->setOpenGLView(new testsupport::EngineTestView(surface.get(), static_cast<float>(width),
                                                              static_cast<float>(height)));
    director()->setProjection(canvas::kCCDirectorProjection2D);
  }

  ~ControlTest() override {
    for (canvas::CCTouch* t : touches) t->release();
  }

  // The touch of a slot moved to (x, y) in GL coordinates (y up).
  canvas::CCTouch* touchAt(int id, float x, float y) {
    while (touches.size() <= static_cast<size_t>(id)) touches.push_back(new canvas::CCTouch());
    touches[id]->setTouchInfo(id, x, director()->getWinSize().height - y);
    return touches[id];
  }
  canvas::CCSet* setOf(canvas::CCTouch* touch) {
    canvas::CCSet* set = new canvas::CCSet();
    set->autorelease();
    set->addObject(touch);
    return set;
  }
  canvas::CCTouchDispatcher* dispatcher() { return director()->getTouchDispatcher(); }
  void began(float x, float y) { dispatcher()->touchesBegan(setOf(touchAt(0, x, y)), nullptr); }
  void moved(float x, float y) { dispatcher()->touchesMoved(setOf(touchAt(0, x, y)), nullptr); }
  void ended(float x, float y) { dispatcher()->touchesEnded(setOf(touchAt(0, x, y)), nullptr); }
  void cancelled(float x, float y) { dispatcher()->touchesCancelled(setOf(touchAt(0, x, y)), nullptr); }

  // Runs a new scene holding the node and draws it once; returns the scene.
  canvas::CCScene* show(canvas::CCNode* node) {
    canvas::CCScene* scene = canvas::CCScene::create();
    scene->addChild(node);
    director()->runWithScene(scene);
    return scene;
  }

  std::unique_ptr<host::Surface> surface;
  std::vector<canvas::CCTouch*> touches;  // owned
};

}  // namespace controltest
