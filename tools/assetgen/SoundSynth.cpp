// Additive and noise synthesis, kept simple: each voice is a few lines of maths over time.
#include "assetgen/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assetgen/Colour.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// xorshift32: a small generator whose sequence is fixed by its seed on every platform.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ / 4294967295.0) * 2 - 1;
  }

 private:
  std::uint32_t state_;
};

double defaultSeconds(Voice v) {
  switch (v) {
    case Voice::Click: return 0.08;
    case Voice::Chime: return 0.6;
    case Voice::Bark: return 0.3;
    case Voice::Moan: return 0.8;
    case Voice::Pant: return 0.6;
    case Voice::Eat: return 0.5;
    case Voice::Whoosh: return 0.35;
    case Voice::Thud: return 0.25;
    case Voice::Zap: return 0.3;
    case Voice::Music: return 8.0;
    default: return 2.0;  // loops
  }
}

// A frequency rounded so that it makes whole cycles in `seconds`.
double wholeCycles(double hz, double seconds) { return std::max(1.0, std::round(hz * seconds)) / seconds; }

// Noise that repeats exactly every `seconds`: a sum of partials with whole cycles and random phases.
std::vector<float> periodicNoise(int n, double seconds, double low, double high, std::uint32_t seed) {
  Noise rng(seed);
  std::vector<double> acc(n, 0.0);
  const int partials = 48;
  for (int k = 0; k < partials; ++k) {
    const double hz = wholeCycles(low + (high - low) * (rng.next() * 0.5 + 0.5), seconds);
    const double phase = (rng.next() * 0.5 + 0.5) * kTwoPi;
    const double step = kTwoPi * hz / kSoundRate;
    for (int i = 0; i < n; ++i) acc[i] += std::sin(phase + step * i);
  }
  std::vector<float> out(n);
  for (int i = 0; i < n; ++i) out[i] = float(acc[i] / std::sqrt(double(partials)));
  return out;
}

void music(std::vector<float>& out, double seconds) {
  // Four bars of a pentatonic tune over a bass line, each note fading before the next, so the
  // bar line where the loop joins falls between notes.
  static const int melody[] = {0, 2, 4, 7, 9, 7, 4, 2, 0, 4, 7, 12, 9, 7, 4, 2};
  static const int bass[] = {0, 0, 5, 5, 7, 7, 5, 5};
  const int notes = 16;
  const double beat = seconds / notes;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSoundRate;
    const int n = std::min(notes - 1, int(t / beat));
    const double local = t - n * beat;
    const double env = std::sin(M_PI * std::min(1.0, local / beat));
    const double f = 440.0 * std::pow(2.0, melody[n] / 12.0);
    const int b = std::min(7, int(t / (2 * beat)));
    const double lb = t - b * 2 * beat;
    const double fb = 110.0 * std::pow(2.0, bass[b] / 12.0);
    const double benv = std::sin(M_PI * std::min(1.0, lb / (2 * beat)));
    out[i] = float(0.45 * env * (std::sin(kTwoPi * f * local) + 0.3 * std::sin(kTwoPi * 2 * f * local)) +
                   0.35 * benv * std::sin(kTwoPi * fb * lb));
  }
}

}  // namespace

std::vector<float> synthesise(const SoundEntry& entry) {
  const std::uint32_t seed = stableHash(entry.name);
  const double seconds = entry.seconds > 0 ? entry.seconds : defaultSeconds(entry.voice);
  const int n = int(std::lround(seconds * kSoundRate));
  // Every name gets its own pitch: the given one nudged by the name, or one made from it.
  const double pitch = entry.pitch > 0 ? entry.pitch : 300 + seed % 900;
  std::vector<float> out(n, 0.0f);
  Noise rng(seed);
  double lowpass = 0;  // state of the whoosh filter

  for (int i = 0; i < n && !entry.loops; ++i) {
    const double t = double(i) / kSoundRate;
    const double u = t / seconds;  // 0..1 through the sound
    double v = 0;
    switch (entry.voice) {
      case Voice::Chime:
        v = std::exp(-5 * u) * (std::sin(kTwoPi * pitch * t) + 0.4 * std::sin(kTwoPi * 2.01 * pitch * t) +
                                0.15 * std::sin(kTwoPi * 3.02 * pitch * t));
        break;
      case Voice::Click:
        v = std::exp(-12 * u) * (0.7 * std::sin(kTwoPi * pitch * t) + 0.3 * rng.next());
        break;
      case Voice::Bark: {
        const double f = pitch * (1.3 - 0.5 * u);
        const double saw = 2 * (f * t - std::floor(f * t + 0.5));
        v = std::sin(M_PI * std::min(1.0, u * 1.2)) * (0.6 * saw + 0.2 * rng.next());
        break;
      }
      case Voice::Moan: {
        const double f = pitch * (1.0 - 0.25 * u) * (1 + 0.02 * std::sin(kTwoPi * 6 * t));
        v = std::sin(M_PI * u) * std::sin(kTwoPi * f * t);
        break;
      }
      case Voice::Pant:
        v = std::pow(std::sin(M_PI * std::fmod(u * 3, 1.0)), 2) * rng.next() * 0.8;
        break;
      case Voice::Eat:
        v = std::pow(std::max(0.0, std::sin(M_PI * std::fmod(u * 4, 1.0))), 6) * rng.next();
        break;
      case Voice::Whoosh: {
        // Noise through a one-pole low-pass whose corner follows the swell; each name its own colour.
        const double corner = 0.05 + 0.4 * std::sin(M_PI * u) * (pitch / 1200.0);
        lowpass += corner * (rng.next() - lowpass);
        v = std::sin(M_PI * u) * lowpass * 2.5;
        break;
      }
      case Voice::Thud:
        v = std::exp(-10 * u) * (std::sin(kTwoPi * pitch * (1 - 0.3 * u) * t) + 0.2 * rng.next());
        break;
      case Voice::Zap:
        v = std::sin(M_PI * std::min(1.0, u * 8)) * std::exp(-3 * u) *
            std::sin(kTwoPi * pitch * (1 - 0.6 * u) * t);
        break;
      default:
        break;
    }
    out[i] = float(v);
  }

  if (entry.loops) {
    const double f = wholeCycles(pitch, seconds);
    switch (entry.voice) {
      case Voice::Music:
        music(out, seconds);
        break;
      case Voice::Buzz:
        for (int i = 0; i < n; ++i) {
          const double t = double(i) / kSoundRate;
          const double wobble = 1 + 0.3 * std::sin(kTwoPi * wholeCycles(3, seconds) * t);
          double square = 0;
          for (int h = 1; h <= 9; h += 2) square += std::sin(kTwoPi * h * f * t) / h;
          out[i] = float(0.5 * wobble * square);
        }
        break;
      case Voice::Hum:
        for (int i = 0; i < n; ++i) {
          const double t = double(i) / kSoundRate;
          out[i] = float(0.5 * std::sin(kTwoPi * f * t) + 0.25 * std::sin(kTwoPi * 2 * f * t) +
                         0.1 * std::sin(kTwoPi * 3 * f * t) * std::sin(kTwoPi * wholeCycles(2, seconds) * t));
        }
        break;
      case Voice::Pulse: {
        // "lub-dub" at `pitch` beats a minute; the loop length is a whole number of beats.
        const double beat = 60.0 / pitch;
        for (int i = 0; i < n; ++i) {
          const double t = std::fmod(double(i) / kSoundRate, beat);
          const double lub = std::exp(-t * 30) * std::sin(kTwoPi * 55 * t);
          const double dub = t > 0.25 ? std::exp(-(t - 0.25) * 35) * std::sin(kTwoPi * 70 * (t - 0.25)) : 0;
          out[i] = float(0.9 * lub + 0.6 * dub);
        }
        break;
      }
      case Voice::Hiss:
      case Voice::Scrub:
      case Voice::Snip:
      case Voice::Drone: {
        const bool low = entry.voice == Voice::Drone;
        std::vector<float> noise = periodicNoise(n, seconds, low ? 40 : 800 + seed % 1500,
                                                 low ? 400 : 5000 + seed % 3000, seed);
        const double rate = wholeCycles(entry.voice == Voice::Hiss ? 1 : (low ? 0.5 : pitch), seconds);
        for (int i = 0; i < n; ++i) {
          const double t = double(i) / kSoundRate;
          const double phase = std::fmod(rate * t, 1.0);
          double env = 0.6;
          if (entry.voice == Voice::Scrub) env = 0.25 + 0.6 * std::pow(std::sin(M_PI * phase), 2);
          if (entry.voice == Voice::Snip) env = std::exp(-phase * 25);
          if (low) env = 0.5 + 0.3 * std::sin(kTwoPi * phase);
          out[i] = float(env * noise[i] * (low ? 1.0 : 0.8) +
                         (low ? 0.3 * std::sin(kTwoPi * f * t) : 0.0));
        }
        break;
      }
      default:
        break;
    }
  } else {
    // One-shots start and end in silence: a few milliseconds of fade at both ends.
    const int fade = std::min(n / 4, kSoundRate / 200);
    for (int i = 0; i < fade; ++i) {
      out[i] *= float(i) / fade;
      out[n - 1 - i] *= float(i) / fade;
    }
  }

  // Same loudness for every sound.
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  if (peak > 0)
    for (float& v : out) v *= 0.7f / peak;
  return out;
}

}  // namespace assetgen
