// The screen's dots per inch, from the device's screen scale and interface idiom (the scroll view
// turns finger movements into inches with it).
#pragma once

#include <cstdint>
#include <optional>

namespace canvas {

// Interface idioms as the device reports them.
constexpr int32_t kCCDeviceIdiomPhone = 0;
constexpr int32_t kCCDeviceIdiomPad = 1;

// The density rule: scale (1 when the device gives none) x 132 on a pad, 160 on any other
// answered idiom but phone, 163 otherwise; truncated to an integer.
int32_t ccScreenDPIFor(std::optional<float> scale, std::optional<int32_t> idiom);

// The running device's density from the host's current device profile, computed on the first
// call and then cached.
int32_t ccGetScreenDPI();

}  // namespace canvas
