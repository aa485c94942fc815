// Loops that hold whole cycles of everything in them. Tones and modulations make whole cycles
// over the loop; noise comes from periodicNoise; anything with memory (filters, ringing strikes)
// is rendered over two periods and the second one kept, so what rings past the end sounds again
// under the start and the last frame runs into the first.
#include <algorithm>
#include <cmath>
#include <functional>

#include "assetgen/sound/Dsp.h"
#include "assetgen/sound/Recipes.h"

namespace assetgen::recipe {
namespace {

using dsp::Biquad;
using dsp::Noise;

// The second of two periods of `s` (which holds two or more).
Sound secondPeriod(const std::vector<float>& s, int frames) {
  Sound out;
  out.samples.assign(s.begin() + frames, s.begin() + 2 * frames);
  return out;
}

Sound mono(std::vector<float> s) {
  Sound out;
  out.samples = std::move(s);
  return out;
}

// A smooth band from `low` to `high` Hz, for periodicNoise.
std::function<double(double)> band(double low, double high, double tilt = 0) {
  return [=](double hz) {
    if (hz < low * 0.5 || hz > high * 2) return 0.0;
    const double below = hz < low ? std::pow(hz / low, 4) : 1.0, above = hz > high ? std::pow(high / hz, 4) : 1.0;
    return below * above * std::pow(hz / 1000, tilt);
  };
}

// A strike copied into every period of a two-period buffer: at `at` and at `at` + one period.
void everyPeriod(std::vector<float>& s, int frames, const std::vector<float>& one, double at) {
  for (int p = 0; p < 2; ++p) dsp::mixInto(s, one, at + double(p * frames) / kRate);
}

std::vector<float> thump(double from, double to, double decay, double gain) {
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(decay * 1.3)));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    phase += kTwoPi * (to + (from - to) * std::exp(-t / 0.04)) / kRate;
    s[i] = float(gain * dsp::attackDecay(t, 0.006, decay) * (std::sin(phase) + 0.3 * std::sin(2.7 * phase)));
  }
  return s;
}

// A stroked surface: `rate` strokes a second (made whole over the loop), each shaped by
// sin^sharpness, alternating between two colours of noise, over a floor.
Sound strokes(double seconds, double rate, double sharpness, double floor, std::uint32_t seed,
              const std::function<double(double)>& forward, const std::function<double(double)>& back) {
  const int n = dsp::framesOf(seconds);
  const std::vector<float> a = dsp::periodicNoise(n, seed, forward), b = dsp::periodicNoise(n, seed + 1, back);
  const double r = dsp::wholeCycles(rate / 2, seconds);  // a forward and a back stroke per cycle
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double w = std::sin(kTwoPi * r * i / kRate);
    const double fwd = std::pow(std::max(0.0, w), sharpness), bwd = std::pow(std::max(0.0, -w), sharpness);
    s[size_t(i)] = float(a[size_t(i)] * (fwd + floor) + 0.8 * b[size_t(i)] * (bwd + floor));
  }
  return mono(s);
}

}  // namespace

// One heart sound: a low thump for the chest, and the knock of the valve closing - a ringing
// body on `body` Hz with two overtones and a short rustle - which is what a small speaker plays.
std::vector<float> heartSound(double from, double to, double body, double decay, double gain, std::uint32_t seed) {
  std::vector<float> s = thump(from, to, decay * 0.8, 0.3 * gain);
  Noise rng(seed);
  dsp::addMode(s, 0.002, body, 0.9 * gain, decay);
  dsp::addMode(s, 0.002, body * 1.87, 0.4 * gain, decay * 0.5);
  dsp::addMode(s, 0.002, body * 3.2, 0.15 * gain, decay * 0.3);
  dsp::addNoiseBurst(s, rng, 0, 0.025, Biquad::bandPass(body * 2.5, 1.2), 0.5 * gain,
                     [](double u) { return std::pow(1 - u, 2); });
  return s;
}

Sound heartbeat(const RecipeInput&) {
  // "Lub-dub" at 75 beats a minute: two thumps, the second shorter and a little higher. The loop
  // starts in the hush just before a "lub", so its join lies in silence and not on a thump.
  const double beat = 0.8, hush = 0.05;
  const int n = dsp::framesOf(3 * beat);
  std::vector<float> s(static_cast<size_t>(2 * n), 0.0f);
  const std::vector<float> lub = heartSound(75, 45, 290, 0.16, 1.0, 0x1B), dub = heartSound(95, 60, 340, 0.11, 0.7, 0xDB);
  for (int b = 0; b < 3; ++b) {
    everyPeriod(s, n, lub, hush + b * beat);
    everyPeriod(s, n, dub, hush + b * beat + 0.28);
  }
  return secondPeriod(s, n);
}

Sound xrayHum(const RecipeInput&) {
  // The x-ray machine: a transformer's hum on 100 Hz with its harmonics, a faint high whine and
  // a slow swell, as of the tube warming.
  const double seconds = 2.0;
  const int n = dsp::framesOf(seconds);
  const double f = dsp::wholeCycles(100, seconds), whine = dsp::wholeCycles(4200, seconds);
  const std::vector<float> hiss = dsp::periodicNoise(n, 0x3A7, band(2000, 8000));
  std::vector<float> s(static_cast<size_t>(n));
  const double amps[] = {1.0, 0.7, 0.45, 0.35, 0.2, 0.15, 0.1};
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double v = 0;
    for (int h = 1; h <= 7; ++h) v += amps[h - 1] * std::sin(kTwoPi * h * f * t + h);
    const double swell = 0.85 + 0.15 * std::sin(kTwoPi * t / seconds);
    s[size_t(i)] = float(swell * (0.5 * v + 0.06 * std::sin(kTwoPi * whine * t)) + 0.1 * hiss[size_t(i)]);
  }
  return mono(s);
}

Sound flyBuzz(const RecipeInput&) {
  // A fly: wings beating about 200 times a second, the pitch and loudness wandering as it
  // circles (the wandering itself repeats with the loop). Each beat falls gently and snaps back up
  // at phase 0; the loop starts half a beat later, at the gentle middle where every harmonic
  // crosses zero, so its join does not fall on the snap.
  const double seconds = 2.0;
  const int n = dsp::framesOf(seconds);
  const double f = dsp::wholeCycles(200, seconds);
  std::vector<float> s(static_cast<size_t>(n));
  double phase = kPi;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate, u = t / seconds;
    const double wander = 0.07 * std::sin(kTwoPi * 3 * u) + 0.03 * std::sin(kTwoPi * 7 * u + 1.3);
    double v = 0;
    for (int h = 1; h <= 40; ++h) {
      // Harmonics around 1 kHz stand out: the buzz's nasal colour.
      const double colour = 1.0 / h * (1 + 1.5 * std::exp(-std::pow((h * f - 1000) / 500, 2)));
      v += colour * std::sin(h * phase);
    }
    s[size_t(i)] = float(v * (0.75 + 0.25 * std::sin(kTwoPi * 3 * u + 0.5)));
    phase += kTwoPi * f * (1 + wander) / kRate;
  }
  return mono(s);
}

Sound toothbrush(const RecipeInput&) {
  // Brushing: bristles scrubbed back and forth four or five times a second, bright one way and a
  // little darker the other.
  return strokes(2.0, 9, 0.8, 0.12, 0x7007, band(3000, 9000), band(1800, 6000));
}

Sound shaver(const RecipeInput&) {
  // An electric clipper: a buzzing motor on 110 Hz, and its blades rattling at the same rate.
  const double seconds = 1.0;
  const int n = dsp::framesOf(seconds);
  const double f = dsp::wholeCycles(110, seconds);
  const std::vector<float> blades = dsp::periodicNoise(n, 0x54A, band(3000, 9000));
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double motor = 0;
    for (int h = 1; h <= 41; h += 2) motor += std::sin(kTwoPi * h * f * t) / h;
    const double rattle = std::pow(0.5 + 0.5 * std::sin(kTwoPi * f * t), 2);
    s[size_t(i)] = float(0.6 * motor + 1.2 * rattle * blades[size_t(i)]);
  }
  return mono(s);
}

Sound swab(const RecipeInput&) {
  // A swab dabbing disinfectant on: soft, damp strokes twice a second.
  return strokes(2.0, 4, 1.5, 0.08, 0x5BAB, band(600, 2500, -0.5), band(500, 2000, -0.5));
}

Sound washSpray(const RecipeInput&) {
  // The wash spray: a broad rushing hiss of water that surges a little, with drops spattering.
  const double seconds = 2.0;
  const int n = dsp::framesOf(seconds);
  const std::vector<float> water = dsp::periodicNoise(n, 0x3A5, band(500, 9000, -0.3));
  std::vector<float> s(static_cast<size_t>(2 * n), 0.0f);
  for (int i = 0; i < 2 * n; ++i) {
    const double u = double(i % n) / n;
    const double surge = 0.8 + 0.1 * std::sin(kTwoPi * 3 * u) + 0.1 * std::sin(kTwoPi * 5 * u + 2);
    s[size_t(i)] = float(surge * water[size_t(i % n)]);
  }
  Noise rng(0xD409);
  for (int d = 0; d < 60; ++d) {
    std::vector<float> drop(static_cast<size_t>(dsp::framesOf(0.006)), 0.0f);
    dsp::addNoiseBurst(drop, rng, 0, 0.006, Biquad::bandPass(rng.range(2000, 6000), 3), rng.range(0.3, 0.9),
                       [](double u) { return 1 - u; });
    everyPeriod(s, n, drop, rng.uniform() * seconds);
  }
  return secondPeriod(s, n);
}

Sound scissorsSnipping(const RecipeInput&) {
  // Scissors cutting fur: three snips, each the blades sliding with a hiss and closing with a
  // metallic "tchk", 0.4 s apart.
  const double seconds = 1.2;
  const int n = dsp::framesOf(seconds);
  std::vector<float> s(static_cast<size_t>(2 * n), 0.0f);
  Noise rng(0x5C155);
  for (int k = 0; k < 3; ++k) {
    std::vector<float> snip(static_cast<size_t>(dsp::framesOf(0.3)), 0.0f);
    dsp::addNoiseBurst(snip, rng, 0, 0.06, Biquad::bandPass(5000, 2), 0.5, [](double u) { return u * u; });
    dsp::addNoiseBurst(snip, rng, 0.06, 0.004, Biquad::highPass(2500, 0.7), 1.0, [](double u) { return 1 - u; });
    for (const auto& m : {std::pair<double, double>{3400, 0.5}, {5900, 0.35}, {8700, 0.25}})
      dsp::addMode(snip, 0.06, m.first * (1 + 0.02 * k), m.second, 0.09);
    dsp::addNoiseBurst(snip, rng, 0.06, 0.01, Biquad::bandPass(1200, 2), 0.6, [](double u) { return 1 - u; });
    everyPeriod(s, n, snip, 0.4 * k);
  }
  return secondPeriod(s, n);
}

Sound spongeScrub(const RecipeInput&) {
  // A soapy sponge scrubbed on fur: squishy strokes with bubbles popping.
  const double seconds = 2.0;
  Sound base = strokes(seconds, 5, 1.2, 0.1, 0x5B0, band(300, 1800, -0.5), band(400, 2400, -0.5));
  const int n = int(base.samples.size());
  std::vector<float> s(static_cast<size_t>(2 * n), 0.0f);
  for (int i = 0; i < 2 * n; ++i) s[size_t(i)] = base.samples[size_t(i % n)];
  Noise rng(0xB0B);
  for (int b = 0; b < 40; ++b) {
    std::vector<float> pop(static_cast<size_t>(dsp::framesOf(0.04)), 0.0f);
    const double hz = rng.range(600, 1800);
    double phase = 0;
    for (size_t i = 0; i < pop.size(); ++i) {
      const double t = double(i) / kRate;
      phase += kTwoPi * hz * (1 + 12 * t) / kRate;
      pop[i] = float(rng.range(0.8, 1.0) * 0.4 * std::min(1.0, t / 0.001) * std::exp(-t / 0.01) * std::sin(phase));
    }
    everyPeriod(s, n, pop, rng.uniform() * seconds);
  }
  return secondPeriod(s, n);
}

Sound towelRub(const RecipeInput&) {
  // A towel rubbed over fur: deep, broad "shff" strokes twice a second.
  return strokes(2.0, 4, 0.7, 0.15, 0x70E1, band(150, 3000, -0.8), band(200, 2500, -0.8));
}

Sound cottonWool(const RecipeInput&) {
  // Cotton wool wiped gently: slow, airy, very soft swishes.
  return strokes(2.0, 3, 2.0, 0.05, 0xC077, band(2500, 8000, 0.3), band(2000, 7000, 0.3));
}

Sound planeOverhead(const RecipeInput&) {
  // A small propeller plane: the engine's harmonic drone on about 80 Hz, the propeller beating it,
  // wind noise, and a slow swell and pitch drift as it goes over.
  const double seconds = 4.0;
  const int n = dsp::framesOf(seconds);
  const double f = dsp::wholeCycles(82, seconds);
  const std::vector<float> wind = dsp::periodicNoise(n, 0xA1A, band(100, 900, -0.6));
  std::vector<float> s(static_cast<size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double u = double(i) / n;
    double v = 0;
    for (int h = 1; h <= 30; ++h) v += std::sin(h * phase + 0.7 * h) / std::pow(h, 0.9);
    const double blades = 0.7 + 0.3 * std::sin(phase / 2);  // two blades: a beat at half the firing rate
    const double swell = 0.75 + 0.25 * std::sin(kTwoPi * u);
    s[size_t(i)] = float(swell * (0.35 * v * blades + 1.2 * wind[size_t(i)]));
    phase += kTwoPi * f * (1 + 0.015 * std::sin(kTwoPi * u)) / kRate;
  }
  return mono(s);
}

}  // namespace assetgen::recipe
