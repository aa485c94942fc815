// The offscreen GL surface on Mesa EGL: it opens without any display, draws into a framebuffer of
// the asked size and reads back.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "PixelCheck.h"
#include "host/host.h"

using testsupport::pixelNear;

TEST(OffscreenSurface, ClearsAndReadsBackAtItsOwnSize) {
  // No display is needed. makeCurrent must succeed before any GL call, and it sets the viewport to
  // the surface size.
  auto surface = host::createOffscreenSurface(64, 32);
  ASSERT_TRUE(surface);
  ASSERT_TRUE(surface->makeCurrent());
  EXPECT_EQ(surface->pixelWidth(), 64);
  EXPECT_EQ(surface->pixelHeight(), 32);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 64);
  EXPECT_EQ(viewport[3], 32);

  glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Only the left half turns blue: the read-back keeps GL's bottom-left origin.
  glEnable(GL_SCISSOR_TEST);
  // The scissor limits the second clear to columns 0 to 31 across all 32 rows. Pixel (0,0) turns
  // blue, while (63,31), top-right in GL's bottom-left coordinates, keeps orange; 0.5 reads back
  // near 128, hence pixelNear.
  glScissor(0, 0, 32, 32);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  ASSERT_TRUE(surface->present());
  EXPECT_TRUE(pixelNear(*surface, 0, 0, {0, 0, 255, 255}));
  EXPECT_TRUE(pixelNear(*surface, 63, 31, {255, 128, 0, 255}));

  std::vector<uint8_t> outside;
  // Eight pixels from x = 60 run past width 64, so readPixels refuses the whole read.
  EXPECT_FALSE(surface->readPixels(60, 0, 8, 1, outside));
}

TEST(OffscreenSurface, ResizesAndRefusesEmptySizes) {
  testsupport::LogCapture log;
  EXPECT_EQ(host::createOffscreenSurface(0, 10), nullptr);
  EXPECT_TRUE(log.contains("refused size 0x10"));

  auto surface = host::createOffscreenSurface(8, 8);
  ASSERT_TRUE(surface);
  ASSERT_TRUE(surface->makeCurrent());
  // A negative width is refused and the old 8 x 8 size stays. After a valid resize, a clear
  // reaches the new far corner (99,49).
  EXPECT_FALSE(surface->resize(-1, 4));
  EXPECT_EQ(surface->pixelWidth(), 8);
  ASSERT_TRUE(surface->resize(100, 50));
  EXPECT_EQ(surface->pixelWidth(), 100);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(pixelNear(*surface, 99, 49, {0, 255, 0, 255}));
}

TEST(OffscreenSurface, AFrameLargerThanTheRasteriserDrawsIsRefusedWithItsLimit) {
  testsupport::LogCapture log;
  // The refusal leaves a Framebuffer failure in lastSurfaceError. rfind from position 0 returns 0
  // only when the reason starts with the given text.
  EXPECT_EQ(host::createOffscreenSurface(100000, 100000), nullptr);
  EXPECT_EQ(host::lastSurfaceError().failure, host::SurfaceFailure::Framebuffer);
  EXPECT_EQ(host::lastSurfaceError().reason.rfind("the offscreen surface: a frame of 100000 x 100000 pixels "
                                                  "is larger than the rasteriser draws (at most ",
                                                  0),
            0u)
      << host::lastSurfaceError().reason;
}
