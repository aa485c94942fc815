// The screen flags and design sizes chosen for device frames, phone and tablet, both orientations.
#include <gtest/gtest.h>

#include <string>

#include "bridge/ScreenFlags.h"
#include "host/device/DeviceProfile.h"

namespace {

// Inputs are a frame in pixels and whether the device is a tablet. The expected values cover the
// global flags, plus the hd factor and design size returned in ScreenSetup.
struct Case {
  const char* name;
  float width, height;
  bool tablet;
  // expected
  const char* directory;
  bool hd, tabletLayout, tall, shortPhone;
  float ratio, contentScale, hdFactor, designWidth, designHeight;
};

// Worked row, "4.7-inch phone": 1334 / 2 is 667 points, and 667 * 320 / 375 gives a design height
// of about 569.17.
const Case kCases[] = {
    {"small phone", 320, 480, false, "iphone", false, false, false, true, 1, 1, 1, 320, 480},
    {"retina 3.5-inch", 640, 960, false, "ipad", true, false, false, true, 1, 2, 2, 320, 480},
    {"4-inch phone", 640, 1136, false, "ipad", true, false, true, false, 1, 2, 2, 320, 568},
    {"4.7-inch phone", 750, 1334, false, "ipad", true, false, true, false, 1.171875f, 2.34375f, 2, 320,
     1334 / 2 * (320.0f / 375)},
    // One pixel a point, exactly 384 across: the "iphone" pictures, laid out as the narrower phones.
    {"384-pixel frame at 1x", 384, 512, false, "iphone", false, false, false, false, 1.2f, 1.2f, 1, 320, 512 / 1.2f},
    {"384-pixel frame at 1x on a tablet", 384, 512, true, "iphone", false, false, false, false, 1.2f, 1.2f, 1, 320, 426},
    {"4-inch phone, landscape", 1136, 640, false, "ipad", true, false, true, false, 1, 2, 2, 568, 320},
    {"retina tablet", 1536, 2048, true, "ipad", true, true, false, false, 2, 4, 2, 384, 512},
    {"tablet", 768, 1024, true, "ipad", true, true, false, false, 1, 2, 2, 384, 512},
    {"tablet, landscape", 1024, 768, true, "ipad", true, true, false, false, 1, 2, 2, 512, 384},
    // 2732 / 4 = 683, odd: one less.
    {"large tablet", 2048, 2732, true, "ipad", true, true, false, false, 2, 4, 2, 512, 682},
    // A tablet-sized frame on a phone keeps the portrait size as the design size.
    {"tablet frame on a phone", 768, 1024, false, "ipad", true, true, false, false, 1, 2, 2, 384, 512},
};

// computeScreenSetup writes the global flags as well as returning the setup, so each row checks
// both.
TEST(ScreenFlags, FramesGiveTheirResourceSetScaleAndDesignSize) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenSetup setup = computeScreenSetup(c.width, c.height, c.tablet);
    // Checked for null first: building a std::string from a null pointer is undefined.
    ASSERT_NE(resourceDirectory, nullptr);
    EXPECT_EQ(std::string(resourceDirectory), c.directory);
    EXPECT_EQ(useHdImages, c.hd);
    EXPECT_EQ(isTabletLayout, c.tabletLayout);
    EXPECT_EQ(isTallPhone, c.tall);
    EXPECT_EQ(isShortPhone, c.shortPhone);
    EXPECT_FLOAT_EQ(screenDesignRatio, c.ratio);
    EXPECT_FLOAT_EQ(screenContentScale, c.contentScale);
    EXPECT_FLOAT_EQ(setup.hdFactor, c.hdFactor);
    // A tolerance, not exact equality, because rows like the 4.7-inch phone have fractional design
    // heights.
    EXPECT_NEAR(setup.designWidth, c.designWidth, 1e-3);
    EXPECT_NEAR(setup.designHeight, c.designHeight, 1e-3);
  }
}

TEST(ScreenFlags, EachSetUpStartsFromTheInitialValues) {
  // A tablet at ratio 2, then one at exactly 384 points: the ratio is the initial 1, not 2.
  computeScreenSetup(1536, 2048, true);
  computeScreenSetup(768, 1024, true);
  EXPECT_FLOAT_EQ(screenDesignRatio, 1);
  EXPECT_FLOAT_EQ(screenContentScale, 2);

  // Restores the initial state: no resource directory, every flag false, content scale 1.
  resetScreenFlags();
  EXPECT_EQ(resourceDirectory, nullptr);
  EXPECT_FALSE(useHdImages || isTabletLayout || isTallPhone || isShortPhone);
  EXPECT_FLOAT_EQ(screenContentScale, 1);
}

// setupScreenFlags takes the tablet choice from the current device profile.
TEST(ScreenFlags, TheDeviceProfileChoosesTheTabletRule) {
  host::DeviceProfile saved = host::DeviceProfile::current();
  host::DeviceProfile::setCurrent(host::DeviceProfile::tablet());
  ScreenSetup tablet = setupScreenFlags(2048, 2732);
  host::DeviceProfile::setCurrent(host::DeviceProfile::phone());
  ScreenSetup phone = setupScreenFlags(2048, 2732);
  // Restored, so later tests see the profile they started with.
  host::DeviceProfile::setCurrent(saved);
  // As a tablet, 2732 / 4 is 683, odd, so 682.
  EXPECT_FLOAT_EQ(tablet.designHeight, 682);
  // As a phone, the phone rule applies: 2732 * 320 / 2048 = 426.875.
  EXPECT_NEAR(phone.designHeight, 2732 * (320.0f / 2048), 1e-3);
}

}  // namespace
