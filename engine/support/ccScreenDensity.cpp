// Screen density.
#include "engine/support/ccScreenDensity.h"

#include "host/device/DeviceProfile.h"

namespace canvas {

// Scale times density, truncated. Examples: a phone at scale 2 gives 2 x 163 = 326, and a pad at
// scale 2 gives 264. An unanswered idiom keeps 163.
int32_t ccScreenDPIFor(std::optional<float> scale, std::optional<int32_t> idiom) {
  float density = 163.0f;
  if (idiom && *idiom == kCCDeviceIdiomPad) {
    density = 132.0f;
  } else if (idiom && *idiom != kCCDeviceIdiomPhone) {
    density = 160.0f;
  }
  return static_cast<int32_t>(scale.value_or(1.0f) * density);
}

int32_t ccGetScreenDPI() {
  // The profile is read once, on the first call. Later calls return the cached value even if the
  // profile changes.
  static const int32_t dpi = [] {
    const host::DeviceProfile& device = host::DeviceProfile::current();
    return ccScreenDPIFor(device.scale, static_cast<int32_t>(device.idiom));
  }();
  return dpi;
}

}  // namespace canvas
