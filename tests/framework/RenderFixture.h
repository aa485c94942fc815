// Framework screens drawn offscreen and read back at a few pixels: RenderTest<Base> gives any
// screen fixture an offscreen surface of the device's size, draw() (over a black GL frame,
// keeping a PNG in $PAWCLINIC_SCREEN_SHOTS when set), at() to compare the pixel at a window
// point and inside() for a point just inside a view.
#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PixelCheck.h"
#include "host/host.h"

template <class Base>
class RenderTest : public Base {
 protected:
  using Rgba = testsupport::Rgba;

  void SetUp() override {
    Base::SetUp();
    const host::DeviceProfile& device = host::DeviceProfile::current();
    surface = host::createOffscreenSurface(device.pixelWidth, device.pixelHeight);
    ASSERT_TRUE(surface && surface->makeCurrent());
  }

  // Draws the window over a black GL frame, keeping a PNG when asked to.
  void draw(const std::string& name) {
    const host::DeviceProfile& device = host::DeviceProfile::current();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(renderer.draw(*this->window, device.pixelWidth, device.pixelHeight));
    if (const char* folder = std::getenv("PAWCLINIC_SCREEN_SHOTS"))
      save(std::string(folder) + "/" + name + ".png");
  }

  void save(const std::string& path) {
    int w = host::DeviceProfile::current().pixelWidth, h = host::DeviceProfile::current().pixelHeight;
    std::vector<std::uint8_t> rows;
    ASSERT_TRUE(surface->readPixels(0, 0, w, h, rows));
    std::vector<std::uint8_t> flipped(rows.size());
    for (int y = 0; y < h; ++y)
      std::copy_n(&rows[std::size_t(h - 1 - y) * w * 4], w * 4, &flipped[std::size_t(y) * w * 4]);
    std::string png;
    ASSERT_TRUE(host::ImageCodec::encodePng(flipped.data(), w, h, 4, png));
    std::ofstream(path, std::ios::binary) << png;
  }

  // The pixel at a window point (top-left origin).
  ::testing::AssertionResult at(host::Point p, Rgba expected) {
    const host::DeviceProfile& device = host::DeviceProfile::current();
    int x = int(p.x * device.scale), y = device.pixelHeight - 1 - int(p.y * device.scale);
    return testsupport::pixelNear(*surface, x, y, expected);
  }
  // A point just inside the top-left corner of a view, in window points.
  host::Point inside(const std::string& identifier) {
    auto view = this->find(identifier);
    EXPECT_TRUE(view) << identifier;
    return view ? view->convertPointToView(host::Point{4, 4}, nullptr) : host::Point{};
  }

  static Rgba dimmedWhite(float alpha) {
    int v = int(255 * (1 - alpha) + 0.5f);
    return {v, v, v, 255};
  }

  std::unique_ptr<host::Surface> surface;
  host::ViewRenderer renderer;
  const host::Point corner{6, 6};  // outside every dialog card
};
