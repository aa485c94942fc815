// Pixel checks for GL tests: read a pixel back from a surface and compare it with the expected
// colour within the one tolerance every GL test allows (plus or minus 1 per channel).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "host/gl/Surface.h"

namespace testsupport {

constexpr int kPixelTolerance = 1;

using Rgba = std::array<int, 4>;

// The pixel at (x, y), origin bottom-left as GL reads it; all -1 when it cannot be read.
Rgba readPixel(host::Surface& surface, int x, int y);

// Passes when every channel of the pixel is within kPixelTolerance of the expected value.
::testing::AssertionResult pixelNear(host::Surface& surface, int x, int y, Rgba expected);

// PNG bytes of a picture of one colour (straight RGBA); empty when encoding fails.
std::string solidPng(int width, int height, Rgba colour);

}  // namespace testsupport
