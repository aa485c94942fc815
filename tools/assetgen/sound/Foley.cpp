// Air, water, paper and wet one-shots, all from noise: hisses are noise through high bands,
// squelches a resonance swept over noise, bubbles short rising sine chirps, paper and sticky
// peels crackles of tiny clicks whose rate and brightness follow the gesture.
#include <algorithm>
#include <cmath>
#include <functional>

#include "assetgen/sound/Dsp.h"
#include "assetgen/sound/Recipes.h"

namespace assetgen::recipe {
namespace {

using dsp::Biquad;
using dsp::Noise;

Sound mono(std::vector<float> s) {
  Sound out;
  out.samples = std::move(s);
  return out;
}

// Noise through a resonant band whose centre moves from `from` to `to` (exponentially).
void sweep(std::vector<float>& s, Noise& rng, double at, double length, double from, double to, double q, double gain,
           const std::function<double(double)>& envelope) {
  Biquad band = Biquad::bandPass(from, q);
  const int first = dsp::framesOf(at), n = dsp::framesOf(length);
  for (int i = 0; i < n && first + i < int(s.size()); ++i) {
    const double u = double(i) / n;
    if (i % 16 == 0) band.set(Biquad::bandPass(from * std::pow(to / from, u), q));
    s[size_t(first + i)] += float(gain * envelope(u) * band.process(rng.next()));
  }
}

// A bubble: a sine whose pitch rises as it decays, the sound of a small pocket of air in water.
void bubble(std::vector<float>& s, double at, double hz, double gain) {
  const int first = dsp::framesOf(at), n = dsp::framesOf(0.04);
  double phase = 0;
  for (int i = 0; i < n && first + i < int(s.size()); ++i) {
    const double t = double(i) / kRate;
    phase += kTwoPi * hz * (1 + 12 * t) / kRate;
    s[size_t(first + i)] += float(gain * std::min(1.0, t / 0.001) * std::exp(-t / 0.01) * std::sin(phase));
  }
}

// Crackles: tiny clicks at `rate(u)` a second, each a short burst through a high band.
void crackle(std::vector<float>& s, Noise& rng, double at, double length, const std::function<double(double)>& rate,
             double low, double high, double gain, const std::function<double(double)>& envelope) {
  double t = 0;
  while (t < length) {
    const double u = t / length;
    dsp::addNoiseBurst(s, rng, at + t, rng.range(0.001, 0.004), Biquad::bandPass(rng.range(low, high), 1.5),
                       gain * envelope(u) * rng.range(0.3, 1.0), [](double v) { return 1 - v; });
    t += -std::log(std::max(1e-6, rng.uniform())) / std::max(1.0, rate(u));
  }
}

double swell(double u) { return std::sin(kPi * u); }

}  // namespace

Sound spray(const RecipeInput&) {
  // An aerosol: the valve's tick, then a bright steady hiss that stops cleanly.
  Noise rng(0x5B7A);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.65)), 0.0f);
  dsp::addNoiseBurst(s, rng, 0, 0.004, Biquad::bandPass(2000, 1), 0.6, [](double u) { return 1 - u; });
  auto body = [](double u) { return std::min({1.0, u / 0.05, (1 - u) / 0.2}); };
  dsp::addNoiseBurst(s, rng, 0.005, 0.6, Biquad::highPass(3500, 0.7), 0.8, body);
  dsp::addNoiseBurst(s, rng, 0.005, 0.6, Biquad::bandPass(7000, 1.5), 0.5, body);
  return mono(s);
}

Sound flySplat(const RecipeInput&) {
  // The swatter lands: a sharp slap, a low thump and a short wet squelch.
  Noise rng(0x5B1A7);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.35)), 0.0f);
  dsp::addNoiseBurst(s, rng, 0, 0.012, Biquad::highPass(800, 0.7), 1.2, [](double u) { return std::pow(1 - u, 2); });
  for (int i = 0; i < dsp::framesOf(0.15); ++i) {
    const double t = double(i) / kRate;
    s[size_t(i)] += float(0.8 * dsp::attackDecay(t, 0.002, 0.1) * std::sin(kTwoPi * (140 - 200 * t) * t));
  }
  sweep(s, rng, 0.01, 0.2, 1800, 350, 6, 1.0, [](double u) { return std::pow(1 - u, 1.5); });
  return mono(s);
}

Sound flyMiss(const RecipeInput&) {
  // A swat through the air: a quick whoosh that brightens and fades.
  Noise rng(0x3155);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.3)), 0.0f);
  sweep(s, rng, 0, 0.28, 500, 3200, 1.8, 1.0, [](double u) { return std::pow(std::sin(kPi * u), 2) * (1.2 - u); });
  return mono(s);
}

Sound creamPickup(const RecipeInput&) {
  // A finger dipped in cream: a soft squelch rising as it lifts, and a small pop.
  Noise rng(0xC4EA);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.35)), 0.0f);
  sweep(s, rng, 0, 0.25, 350, 1600, 7, 1.0, swell);
  bubble(s, 0.24, 700, 0.3);
  return mono(s);
}

Sound creamDab(const RecipeInput& in) {
  // Cream spread on the skin: a short squish falling in pitch, and a soft pat.
  Noise rng(0xDAB + in.variant);
  const double k = in.variant == 1 ? 1.0 : 0.8;
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.3)), 0.0f);
  dsp::addNoiseBurst(s, rng, 0, 0.03, Biquad::lowPass(500, 0.7), 0.8, [](double u) { return std::pow(1 - u, 2); });
  sweep(s, rng, 0.01, 0.2, 1500 * k, 300 * k, 6, 1.0, [](double u) { return std::pow(std::sin(kPi * u), 0.7); });
  return mono(s);
}

Sound syringeOut(const RecipeInput&) {
  // The needle comes out: the plunger's plastic click and a short puff of air.
  Noise rng(0x5A1);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.3)), 0.0f);
  dsp::addNoiseBurst(s, rng, 0, 0.005, Biquad::bandPass(3000, 2), 1.0, [](double u) { return 1 - u; });
  dsp::addMode(s, 0, 2400, 0.3, 0.03);
  dsp::addNoiseBurst(s, rng, 0.02, 0.22, Biquad::bandPass(4500, 1.2), 0.8,
                     [](double u) { return std::min(1.0, u / 0.1) * std::pow(1 - u, 1.5); });
  return mono(s);
}

Sound pillIntoMeat(const RecipeInput&) {
  // The tablet pushed into the meat: a soft, wet pat and a squelch that sinks, over a faint thump.
  Noise rng(0x9177);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.45)), 0.0f);
  for (int i = 0; i < dsp::framesOf(0.2); ++i) {
    const double t = double(i) / kRate;
    s[size_t(i)] += float(0.3 * dsp::attackDecay(t, 0.004, 0.12) * std::sin(kTwoPi * (120 - 150 * t) * t));
  }
  dsp::addNoiseBurst(s, rng, 0, 0.04, Biquad::bandPass(700, 1.5), 0.9, [](double u) { return std::pow(1 - u, 2); });
  dsp::addMode(s, 0.002, 380, 0.5, 0.1);
  sweep(s, rng, 0.03, 0.35, 1400, 320, 8, 1.3, [](double u) { return std::pow(std::sin(kPi * u), 0.6); });
  bubble(s, 0.3, 600, 0.25);
  return mono(s);
}

Sound liftMeat(const RecipeInput&) {
  // The meat lifted off its tray: a sticky, wet unpeeling that slows down, then a soft "schlup"
  // as it comes free.
  Noise rng(0x11F7);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.5)), 0.0f);
  crackle(s, rng, 0, 0.32, [](double u) { return 900 - 650 * u; }, 400, 2200, 1.0,
          [](double u) { return std::min(1.0, u / 0.1) * (1 - 0.5 * u); });
  sweep(s, rng, 0.3, 0.18, 1000, 220, 6, 1.2, swell);
  return mono(s);
}

Sound spongeSqueeze(const RecipeInput&) {
  // A wet sponge picked up and squeezed: water runs out with a stream of bubbles and drips.
  Noise rng(0x5D09);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.75)), 0.0f);
  sweep(s, rng, 0, 0.5, 900, 500, 2, 0.5, swell);
  for (int i = 0; i < 22; ++i) {
    const double at = 0.5 * std::pow(rng.uniform(), 0.8);
    bubble(s, at, rng.range(500, 1400), rng.range(0.2, 0.5));
  }
  for (double at : {0.55, 0.66}) bubble(s, at, rng.range(900, 1300), 0.5);
  return mono(s);
}

Sound plaster(const RecipeInput&) {
  // A plaster peeled from its backing: a sticky tearing crackle that speeds up.
  Noise rng(0x91A5);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.5)), 0.0f);
  crackle(s, rng, 0, 0.45, [](double u) { return 300 + 2500 * u; }, 1500, 6000, 1.0,
          [](double u) { return std::min(1.0, u / 0.2) * std::min(1.0, (1 - u) / 0.1); });
  dsp::addNoiseBurst(s, rng, 0, 0.45, Biquad::bandPass(2500, 1), 0.15, [](double u) { return u; });
  return mono(s);
}

Sound sticker(const RecipeInput& in) {
  // A sticker peeled off quickly and pressed down: a short bright peel and a soft pat.
  Noise rng(0x571C + in.variant);
  const double peel = in.variant == 1 ? 0.14 : 0.18;
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(peel + 0.2)), 0.0f);
  crackle(s, rng, 0, peel, [](double) { return 1800; }, 3000 + 800 * in.variant, 8000, 1.0, swell);
  dsp::addNoiseBurst(s, rng, peel + 0.06, 0.04, Biquad::lowPass(700, 0.7), 1.2, [](double u) { return std::pow(1 - u, 2); });
  return mono(s);
}

Sound unwrap(const RecipeInput&) {
  // Paper unwrapped and crumpled: three rustling gestures of crackles.
  Noise rng(0x0A7A);
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(0.85)), 0.0f);
  const double gestures[][2] = {{0.0, 0.22}, {0.26, 0.3}, {0.58, 0.22}};
  for (const auto& g : gestures)
    crackle(s, rng, g[0], g[1], [](double u) { return 400 + 900 * std::sin(kPi * u); }, 1200, 7000, 1.0, swell);
  return mono(s);
}

}  // namespace assetgen::recipe
