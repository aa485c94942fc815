// The screen-flag decision for a frame size.
#include "bridge/ScreenFlags.h"

#include <cmath>
#include <utility>

#include "bridge/IOSWrapper.h"

bool useHdImages = false;
bool isTabletLayout = false;
bool isTallPhone = false;
bool isShortPhone = false;
float screenContentScale = 1.0f;
float screenDesignRatio = 1.0f;
const char* resourceDirectory = nullptr;

namespace {

// Only the widths of the base design size (320, 480) and the tablet threshold (384, 512) count.
constexpr float kBaseDesignWidth = 320;
constexpr float kTabletWidth = 384;

}  // namespace

void resetScreenFlags() {
  useHdImages = false;
  isTabletLayout = false;
  isTallPhone = false;
  isShortPhone = false;
  screenContentScale = 1.0f;
  screenDesignRatio = 1.0f;
  resourceDirectory = nullptr;
}

ScreenSetup computeScreenSetup(float framePixelWidth, float framePixelHeight, bool tablet) {
  resetScreenFlags();
  float w = framePixelWidth, h = framePixelHeight;
  const bool landscape = static_cast<int>(w) > static_cast<int>(h);
  if (landscape) std::swap(w, h);

  float s;
  if (w > kTabletWidth) {
    screenContentScale = 2;
    useHdImages = true;
    s = 2;
    w /= 2;
    h /= 2;
    resourceDirectory = "ipad";
  } else {
    screenContentScale = 1;
    useHdImages = false;
    s = 1;
    resourceDirectory = "iphone";
  }

  bool wide = false;
  if (w > kTabletWidth) {
    screenDesignRatio = 2;
    h *= kBaseDesignWidth / w;
    w = kBaseDesignWidth;
    wide = true;
  } else if (w < kTabletWidth || s == 1) {
    // A frame of one pixel a point exactly 384 wide gets the "iphone" pictures, drawn for 320
    // points across: it is laid out as the narrower phones are, not as a tablet.
    screenDesignRatio = w / kBaseDesignWidth;
    h *= kBaseDesignWidth / w;
    w = kBaseDesignWidth;
  }
  screenContentScale *= screenDesignRatio;

  isTabletLayout = w == kTabletWidth ? true : wide;
  isTallPhone = h >= 563 && h <= 573;
  isShortPhone = h == 480;
  if (landscape) std::swap(w, h);

  ScreenSetup setup;
  setup.hdFactor = s;
  if (tablet) {
    tabletDesignSize(framePixelWidth, framePixelHeight, &setup.designWidth, &setup.designHeight);
  } else {
    setup.designWidth = w;
    setup.designHeight = h;
  }
  return setup;
}

void tabletDesignSize(float framePixelWidth, float framePixelHeight, float* width, float* height) {
  int w = static_cast<int>(std::ceil(framePixelWidth / screenContentScale));
  int h = static_cast<int>(std::ceil(framePixelHeight / screenContentScale));
  *width = static_cast<float>(w - w % 2);
  *height = static_cast<float>(h - h % 2);
}

ScreenSetup setupScreenFlags(float framePixelWidth, float framePixelHeight) {
  return computeScreenSetup(framePixelWidth, framePixelHeight, iOSBridge::IOSWrapper::getInstance()->isIpad());
}
