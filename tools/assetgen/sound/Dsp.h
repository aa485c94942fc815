// Small signal-processing pieces the effect recipes are built from: a seeded noise source,
// RBJ biquad filters, envelopes, resonant "modes" for struck objects, and noise that repeats
// exactly over a loop. Everything is plain arithmetic, so the same seed gives the same samples.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "assetgen/sound/Sound.h"

namespace assetgen::dsp {

// xorshift32: its sequence is fixed by the seed on every platform.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double next();                          // uniform in -1..1
  double uniform() { return next() * 0.5 + 0.5; }  // 0..1
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::uint32_t state_;
};

// One second-order section (Robert Bristow-Johnson's cookbook), direct form I.
class Biquad {
 public:
  static Biquad lowPass(double hz, double q);
  static Biquad highPass(double hz, double q);
  static Biquad bandPass(double hz, double q);  // 0 dB peak gain
  void set(const Biquad& shape);                // new coefficients, same state (for sweeps)
  double process(double x);

 private:
  static Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Filters a whole buffer in place.
void filter(std::vector<float>& s, Biquad f);

// A struck or plucked resonance: a decaying sine at `hz` of amplitude `gain`, falling by 60 dB
// over `decay` seconds, added into `out` from `at` seconds.
void addMode(std::vector<float>& out, double at, double hz, double gain, double decay, double phase = 0);

// A burst of filtered noise added into `out`: starts at `at`, lasts `length` seconds, shaped by
// `envelope(u)` with u running 0..1 over the burst.
void addNoiseBurst(std::vector<float>& out, Noise& rng, double at, double length, Biquad colour, double gain,
                   const std::function<double(double)>& envelope);

// Attack-decay envelope value at t seconds: a linear rise over `attack`, then an exponential fall
// of 60 dB per `decay` seconds.
double attackDecay(double t, double attack, double decay);

// Noise exactly `frames` long that runs on into its own start: random phases on a spectrum whose
// magnitude at each frequency is `shape(hz)`. Normalised to an RMS of 1/3.
std::vector<float> periodicNoise(int frames, std::uint32_t seed, const std::function<double(double)>& shape);

// Held while an FFTW plan is made or destroyed: the planner is shared by every thread.
std::mutex& fftwPlanner();

// A frequency rounded so that it makes whole cycles in `seconds`.
double wholeCycles(double hz, double seconds);

// Adds `b` into `a` from frame `at` (mono), growing `a` as needed.
void mixInto(std::vector<float>& a, const std::vector<float>& b, double at, double gain = 1.0);

inline int framesOf(double seconds) { return int(seconds * kRate + 0.5); }

}  // namespace assetgen::dsp
