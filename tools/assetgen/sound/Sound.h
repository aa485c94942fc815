// The samples of one generated sound, before it is encoded: floats in -1..1 at kRate,
// interleaved when there is more than one channel.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 6.28318530717958647692;
inline constexpr double kPi = 3.14159265358979323846;

struct Sound {
  std::vector<float> samples;
  int channels = 1;

  std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
  double seconds() const { return double(frames()) / kRate; }
};

}  // namespace assetgen
