// The screen-density table.
#include <gtest/gtest.h>

#include <optional>

#include "engine/support/ccScreenDensity.h"
#include "host/device/DeviceProfile.h"

using namespace canvas;

TEST(ScreenDensity, Table) {
  struct Case {
    std::optional<float> scale;
    std::optional<int32_t> idiom;
    int32_t dpi;
  } cases[] = {
      {2.0f, kCCDeviceIdiomPad, 264},
      {2.0f, kCCDeviceIdiomPhone, 326},
      {3.0f, kCCDeviceIdiomPhone, 489},
      {1.0f, kCCDeviceIdiomPad, 132},
      {std::nullopt, kCCDeviceIdiomPhone, 163},  // no scale answer counts as 1
      {2.0f, std::nullopt, 326},                 // no idiom answer: the phone density
      {1.0f, 5, 160},                            // an idiom other than phone or pad
      {1.5f, kCCDeviceIdiomPhone, 244},          // truncated, not rounded
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ccScreenDPIFor(c.scale, c.idiom), c.dpi) << c.scale.value_or(-1) << " " << c.idiom.value_or(-1);
  }
}

TEST(ScreenDensity, DeviceValueComesFromTheProfileAndIsCached) {
  // The only test in this program that asks for the device's value, so this is the first call.
  host::DeviceProfile::setCurrent(host::DeviceProfile::tablet());
  EXPECT_EQ(ccGetScreenDPI(), 264);
  host::DeviceProfile::setCurrent(host::DeviceProfile::phone());
  EXPECT_EQ(ccGetScreenDPI(), 264);
}
