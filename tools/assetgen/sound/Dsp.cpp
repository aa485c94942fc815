// The effect recipes' signal pieces; periodic noise is made in the frequency domain with FFTW.
#include "assetgen/sound/Dsp.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <fftw3.h>

namespace assetgen::dsp {

// One xorshift step: three shift-and-xor passes scramble the state, then dividing by 4294967295
// maps it to 0..1 and the last step stretches that to -1..1.
double Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return (state_ / 4294967295.0) * 2 - 1;
}

// Dividing every coefficient by a0 lets process() run without it; the three shapes below pass a0 =
// 1 + alpha, which stays above 1 for a positive q.
Biquad Biquad::normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  f.b0_ = b0 / a0;
  f.b1_ = b1 / a0;
  f.b2_ = b2 / a0;
  f.a1_ = a1 / a0;
  f.a2_ = a2 / a0;
  return f;
}

namespace {

// Keeps a corner frequency inside the band a biquad can hold at kRate.
double omega(double hz) { return kTwoPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate; }

}  // namespace

Biquad Biquad::lowPass(double hz, double q) {
  const double w = omega(hz), c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(double hz, double q) {
  const double w = omega(hz), c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// With b1 = 0 and b2 = -b0 = -alpha, the response peaks at a gain of 1 at hz, whatever the q.
Biquad Biquad::bandPass(double hz, double q) {
  const double w = omega(hz), c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return normalised(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Only the coefficients are copied and the x/y history is kept, so a filter swept every few frames
// keeps ringing instead of restarting with a click.
void Biquad::set(const Biquad& shape) {
  b0_ = shape.b0_;
  b1_ = shape.b1_;
  b2_ = shape.b2_;
  a1_ = shape.a1_;
  a2_ = shape.a2_;
}

double Biquad::process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// The filter is taken by value, so the caller's copy keeps its own state.
void filter(std::vector<float>& s, Biquad f) {
  for (float& v : s) v = float(f.process(v));
}

void addMode(std::vector<float>& out, double at, double hz, double gain, double decay, double phase) {
  const int first = framesOf(at);
  // If `at` lies past the end of `out`, length is negative and nothing is added.
  const int length = std::min(int(out.size()) - first, framesOf(decay * 1.2));
  // For example, decay = 0.5 s gives k ≈ 13.8, and exp(-k · 0.5) = 1/1000.
  const double k = std::log(1000.0) / decay;  // -60 dB over `decay`
  for (int i = 0; i < length; ++i) {
    const double t = double(i) / kRate;
    // A 1 ms rise keeps the start of the mode from clicking.
    const double rise = std::min(1.0, t / 0.001);
    out[size_t(first + i)] += float(gain * rise * std::exp(-k * t) * std::sin(phase + kTwoPi * hz * t));
  }
}

void addNoiseBurst(std::vector<float>& out, Noise& rng, double at, double length, Biquad colour, double gain,
                   const std::function<double(double)>& envelope) {
  // Each burst runs a fresh copy of `colour`, and frames past the end of `out` are cut off.
  const int first = framesOf(at), n = framesOf(length);
  for (int i = 0; i < n && first + i < int(out.size()); ++i) {
    const double v = colour.process(rng.next());
    out[size_t(first + i)] += float(gain * envelope(double(i) / n) * v);
  }
}

// A function-local static gives every caller the same mutex.
std::mutex& fftwPlanner() {
  static std::mutex m;
  return m;
}

double attackDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  // Peaks at 1 when t = attack, then falls to 1/1000 by t = attack + decay.
  return std::exp(-std::log(1000.0) * (t - attack) / decay);
}

std::vector<float> periodicNoise(int frames, std::uint32_t seed, const std::function<double(double)>& shape) {
  Noise rng(seed);
  const int bins = frames / 2 + 1;
  fftw_complex* spectrum = fftw_alloc_complex(size_t(bins));
  double* time = fftw_alloc_real(size_t(frames));
  for (int k = 0; k < bins; ++k) {
    const double hz = double(k) * kRate / frames;
    // Bin k sits at k · kRate / frames Hz, and bin 0 (DC) is zeroed; with a random phase per bin,
    // the inverse transform repeats exactly every `frames` samples, so the noise loops without a
    // seam.
    const double magnitude = k == 0 ? 0.0 : shape(hz);
    const double phase = rng.uniform() * kTwoPi;
    spectrum[k][0] = magnitude * std::cos(phase);
    spectrum[k][1] = magnitude * std::sin(phase);
  }
  // ESTIMATE plans do not time anything, so the same input gives the same output on every run.
  // FFTW's planner is not thread-safe; running a plan is.
  fftw_plan plan;
  {
    std::lock_guard<std::mutex> lock(fftwPlanner());
    plan = fftw_plan_dft_c2r_1d(frames, spectrum, time, FFTW_ESTIMATE);
  }
  fftw_execute(plan);
  {
    std::lock_guard<std::mutex> lock(fftwPlanner());
    fftw_destroy_plan(plan);
  }
  double energy = 0;
  for (int i = 0; i < frames; ++i) energy += time[i] * time[i];
  // Scales to an RMS of 1/3; a shape that is zero everywhere leaves energy at 0 and gives silence
  // rather than a division by zero.
  const double scale = energy > 0 ? (1.0 / 3.0) / std::sqrt(energy / frames) : 0.0;
  std::vector<float> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) out[size_t(i)] = float(time[i] * scale);
  fftw_free(spectrum);
  fftw_free(time);
  return out;
}

// Rounds to whole cycles so a tone loops cleanly: 440.3 Hz over 0.5 s gives 220 cycles, so 440 Hz;
// there is always at least one cycle.
double wholeCycles(double hz, double seconds) { return std::max(1.0, std::round(hz * seconds)) / seconds; }

void mixInto(std::vector<float>& a, const std::vector<float>& b, double at, double gain) {
  const size_t first = size_t(framesOf(at));
  // `a` grows with zeros when `b` reaches past its end.
  if (a.size() < first + b.size()) a.resize(first + b.size(), 0.0f);
  for (size_t i = 0; i < b.size(); ++i) a[first + i] += float(gain * b[i]);
}

}  // namespace assetgen::dsp
