// Struck, snapped and electronic one-shots. Struck objects are modal: an impulse (a click of
// noise) exciting a few decaying resonances whose spacing gives the material: wide inharmonic
// partials ring like metal or glass, low damped ones knock like plastic.
#include <cmath>

#include "assetgen/sound/Dsp.h"
#include "assetgen/sound/Recipes.h"

namespace assetgen::recipe {
namespace {

using dsp::Biquad;
using dsp::Noise;

struct Mode {
  double hz, gain, decay;
};

Sound mono(std::vector<float> s) {
  Sound out;
  out.samples = std::move(s);
  return out;
}

// A strike at `at`: a click of noise through `click` and the modes ringing after it.
void strike(std::vector<float>& s, Noise& rng, double at, double level, Biquad click, double clickLength,
            const std::vector<Mode>& modes) {
  dsp::addNoiseBurst(s, rng, at, clickLength, click, level, [](double u) { return std::pow(1 - u, 3); });
  for (const Mode& m : modes) dsp::addMode(s, at, m.hz, level * m.gain, m.decay, rng.uniform() * kTwoPi);
}

}  // namespace

Sound thud(const RecipeInput&) {
  // A knock on the plastic cone: a hollow "tock" that rings a little, over a softer low thump.
  Noise rng(0x7D);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.35)), 0.0f);
  strike(s, rng, 0, 1.0, Biquad::bandPass(1200, 0.8), 0.008,
         {{330, 1.0, 0.16}, {610, 0.55, 0.1}, {1150, 0.25, 0.06}});
  for (int i = 0; i < int(s.size()); ++i) {
    const double t = double(i) / kRate;
    const double f = 95 - 35 * std::min(1.0, t / 0.15);  // a little downward drop, like a body blow
    s[size_t(i)] += float(0.35 * dsp::attackDecay(t, 0.003, 0.12) * std::sin(kTwoPi * f * t));
  }
  return mono(s);
}

Sound tweezer(const RecipeInput& in) {
  // The two tines of the tweezers touch: a tiny bright "tick" with a high metallic ring.
  Noise rng(0x7E + in.variant);
  const double k = in.variant == 1 ? 1.0 : 0.82;
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.25)), 0.0f);
  strike(s, rng, 0, 1.0, Biquad::highPass(4000, 0.7), 0.002,
         {{5200 * k, 0.5, 0.12}, {7900 * k, 0.35, 0.09}, {11200 * k, 0.2, 0.06}, {3100 * k, 0.2, 0.08}});
  strike(s, rng, 0.035, 0.35, Biquad::highPass(5000, 0.7), 0.0015, {{5200 * k, 0.3, 0.08}, {7900 * k, 0.2, 0.06}});
  return mono(s);
}

Sound tweezerDrop(const RecipeInput&) {
  // A splinter dropped into the metal tray: a light tap that rings, and a smaller bounce.
  Noise rng(0xD0);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.6)), 0.0f);
  const std::vector<Mode> tray = {{1850, 0.6, 0.35}, {4400, 0.4, 0.25}, {7150, 0.25, 0.15}, {2930, 0.3, 0.3}};
  strike(s, rng, 0, 1.0, Biquad::bandPass(3000, 1), 0.003, tray);
  strike(s, rng, 0.11, 0.35, Biquad::bandPass(3000, 1), 0.002, tray);
  return mono(s);
}

Sound glassDrop(const RecipeInput&) {
  // A shard of glass falls into the tray: a bright glassy clink and quicker, smaller bounces.
  Noise rng(0x61A55);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.9)), 0.0f);
  const std::vector<Mode> glass = {{3150, 0.6, 0.5}, {5330, 0.45, 0.4}, {8260, 0.3, 0.3}, {11900, 0.15, 0.2}};
  const double bounces[][2] = {{0.0, 1.0}, {0.14, 0.55}, {0.23, 0.35}, {0.29, 0.2}, {0.33, 0.12}};
  for (const auto& b : bounces) strike(s, rng, b[0], b[1], Biquad::highPass(2500, 0.7), 0.002, glass);
  return mono(s);
}

Sound nailClippers(const RecipeInput& in) {
  // The clippers snap shut: a hard crack, the blades' ring and the spring's clack just after.
  Noise rng(0xC1 + in.variant);
  const double k = in.variant == 1 ? 1.0 : 0.85;
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.25)), 0.0f);
  strike(s, rng, 0, 1.0, Biquad::bandPass(3500 * k, 0.8), 0.004, {{2600 * k, 0.5, 0.05}, {4700 * k, 0.4, 0.04}});
  strike(s, rng, 0.028, 0.45, Biquad::bandPass(1500 * k, 1), 0.004, {{1300 * k, 0.35, 0.04}});
  return mono(s);
}

Sound scissorPickup(const RecipeInput&) {
  // Scissors lifted from the tray: the blades slide open, a short metallic "shing".
  Noise rng(0x5C1);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.45)), 0.0f);
  Biquad band = Biquad::bandPass(4000, 4);
  const int n = dsp::framesOf(0.18);
  for (int i = 0; i < n; ++i) {
    const double u = double(i) / n;
    if (i % 16 == 0) band.set(Biquad::bandPass(3500 + 3500 * u, 4));
    s[size_t(i)] += float(0.6 * std::sin(kPi * std::pow(u, 0.7)) * band.process(rng.next()));
  }
  strike(s, rng, 0.17, 0.6, Biquad::highPass(3000, 0.7), 0.002, {{3800, 0.4, 0.25}, {6100, 0.3, 0.2}, {9400, 0.2, 0.15}});
  return mono(s);
}

Sound cameraShutter(const RecipeInput&) {
  // A camera: the mirror's click, a short whirr of the mechanism, the shutter's clack.
  Noise rng(0xCA3);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.32)), 0.0f);
  strike(s, rng, 0, 1.0, Biquad::bandPass(2500, 1.2), 0.006, {{1900, 0.3, 0.03}, {3700, 0.2, 0.025}});
  dsp::addNoiseBurst(s, rng, 0.02, 0.09, Biquad::bandPass(1400, 2), 0.25, [](double u) {
    return std::sin(kPi * u) * (0.6 + 0.4 * std::sin(kTwoPi * 9 * u));
  });
  strike(s, rng, 0.12, 1.0, Biquad::bandPass(1800, 1.2), 0.008, {{1500, 0.35, 0.04}, {2900, 0.25, 0.03}});
  return mono(s);
}

Sound cogPush(const RecipeInput&) {
  // The settings cog turns a notch: a ratchet of four ticks falling in pitch.
  Noise rng(0xC06);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.25)), 0.0f);
  for (int i = 0; i < 4; ++i) {
    const double f = 2600 - 300 * i;
    strike(s, rng, 0.032 * i, 1.0 - 0.15 * i, Biquad::bandPass(f, 2), 0.003, {{f, 0.4, 0.03}, {f * 1.7, 0.2, 0.02}});
  }
  return mono(s);
}

Sound heartMonitor(const RecipeInput&) {
  // The heart monitor's beep: a pure tone with a faint overtone, a flat top and soft edges.
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.24)), 0.0f);
  const double length = 0.16;
  for (int i = 0; i < int(s.size()); ++i) {
    const double t = double(i) / kRate;
    const double edge = std::min({1.0, t / 0.006, std::max(0.0, (length - t) / 0.01)});
    s[size_t(i)] = float(edge * (std::sin(kTwoPi * 1000 * t) + 0.08 * std::sin(kTwoPi * 2000 * t)));
  }
  return mono(s);
}

Sound laser(const RecipeInput&) {
  // "Pew": a buzzy tone whose pitch falls fast, exponentially.
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.3)), 0.0f);
  double phase = 0;
  for (int i = 0; i < int(s.size()); ++i) {
    const double t = double(i) / kRate, u = t / 0.3;
    const double f = 1900 * std::pow(400.0 / 1900.0, u);
    phase += kTwoPi * f / kRate;
    double v = 0;
    for (int h = 1; h <= 5; ++h) v += std::sin(h * phase) / h;
    s[size_t(i)] = float(v * std::min(1.0, t / 0.004) * std::pow(1 - u, 1.2));
  }
  return mono(s);
}

}  // namespace assetgen::recipe
