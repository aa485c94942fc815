// The seedable random source (std::mt19937 under a lock).
#include "host/foundation/Random.h"

namespace host {

Random& Random::shared() {
  static Random source{std::random_device{}()};
  return source;
}

Random::Random(uint32_t seed) : engine_(seed) {}

void Random::seed(uint32_t seed) {
  std::lock_guard<std::mutex> lock(mutex_);
  engine_.seed(seed);
}

uint32_t Random::next() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<uint32_t>(engine_());
}

uint32_t Random::uniform(uint32_t upperBound) {
  if (upperBound == 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  return std::uniform_int_distribution<uint32_t>(0, upperBound - 1)(engine_);
}

double Random::nextDouble() {
  std::lock_guard<std::mutex> lock(mutex_);
  // 53 random bits, so every value is exactly representable and 1.0 is never produced.
  uint64_t hi = engine_() >> 5, lo = engine_() >> 6;
  return static_cast<double>(hi * 67108864ULL + lo) / 9007199254740992.0;
}

float Random::nextFloat() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<float>(engine_() >> 8) / 16777216.0f;
}

}  // namespace host
