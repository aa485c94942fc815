// The one seedable random source standing in for the platform's random functions (the 32-bit
// draw, the bounded draw and the float draws). The C library's rand() is separate and untouched.
// Tests seed it to make random output repeatable. Safe from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <random>

namespace host {

class Random {
 public:
  // The process-wide source, seeded from std::random_device on first use.
  static Random& shared();

  explicit Random(uint32_t seed);

  void seed(uint32_t seed);
  // A uniform 32-bit value.
  uint32_t next();
  // A uniform value in [0, upperBound); 0 when upperBound is 0. Free of modulo bias.
  uint32_t uniform(uint32_t upperBound);
  // A uniform value in [0, 1).
  double nextDouble();
  float nextFloat();

 private:
  std::mutex mutex_;
  std::mt19937 engine_;
};

}  // namespace host
