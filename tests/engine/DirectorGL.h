// GL set-up shared by the tests that draw or load textures through the director: the director on a 64 x 64
// offscreen surface with the 2D projection (one point per pixel, origin bottom-left), and a
// tear-down that empties the texture cache while the context is current. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "DirectorFixture.h"
#include "EngineTestView.h"
#include "PixelCheck.h"
#include "host/gl/OffscreenSurface.h"

namespace enginetest {

struct GLDirectorTest : DirectorTest {
  void SetUp() override {
    surface = host::createOffscreenSurface(64, 64);
    ASSERT_TRUE(surface);
    ASSERT_TRUE(surface->makeCurrent());
    director()->setOpenGLView(new testsupport::EngineTestView(surface.get()));
    director()->setProjection(canvas::kCCDirectorProjection2D);
  }
  // Everything GL goes while the context is still current.
  void TearDown() override {
    tearDownDirector();
    canvas::CCTextureCache::purgeSharedTextureCache();
  }

  // Draws one frame of a scene holding the node.
  void frame(canvas::CCNode* node) {
    canvas::CCScene* scene = canvas::CCScene::create();
    scene->addChild(node);
    if (director()->getRunningScene()) {
      director()->replaceScene(scene);
      director()->mainLoop();
    } else {
      director()->runWithScene(scene);
    }
  }

  std::unique_ptr<host::Surface> surface;
};

}  // namespace enginetest
