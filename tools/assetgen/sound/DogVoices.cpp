// Dog voices built like speech: a glottal buzz (harmonics falling off with frequency) and breath
// noise, shaped by the mouth's formants, under a pitch contour and an envelope. A bark is a short
// loud burst whose pitch jumps up and falls; a whimper a long nasal slide; a growl a low rough
// buzz with a rattling amplitude; panting breath in and out; eating crunches and smacks.
#include <algorithm>
#include <cmath>
#include <functional>

#include "assetgen/sound/Dsp.h"
#include "assetgen/sound/Recipes.h"

namespace assetgen::recipe {
namespace {

using dsp::Biquad;
using dsp::Noise;

struct Formant {
  double hz, q, gain;
};

struct VoiceShape {
  double seconds = 0.3;
  std::function<double(double)> pitch;     // Hz over u = 0..1
  std::function<double(double)> envelope;  // 0..1 over u
  std::function<double(double)> opening;   // formant frequency factor over u (the jaw)
  std::vector<Formant> formants;
  double breath = 0.2;     // share of noise in the source
  double roughness = 0;    // 0..1: a rattle of the amplitude at 25-35 Hz, as in a growl
  double jitter = 0.004;   // random wobble of the pitch
  double onset = 0;        // 0..1: extra breath at the very start, the push of air that opens a bark
};

std::vector<float> voice(const VoiceShape& v, std::uint32_t seed) {
  Noise rng(seed);
  const int n = dsp::framesOf(v.seconds);
  std::vector<float> source(static_cast<size_t>(n)), noise(static_cast<size_t>(n));
  double phase = 0, wobble = 0, rattlePhase = 0;
  double rattleRate = 30;
  for (int i = 0; i < n; ++i) {
    const double u = double(i) / n;
    wobble += 0.02 * (rng.next() - wobble);  // slow random walk
    const double f0 = v.pitch(u) * (1 + v.jitter * 8 * wobble);
    phase += kTwoPi * f0 / kRate;
    double buzz = 0;
    const int harmonics = std::min(60, int(9000 / f0));
    for (int h = 1; h <= harmonics; ++h) buzz += std::sin(h * phase) / std::pow(h, 1.3);
    // The rattle: each cycle of the slow pulse is a little different in rate and depth.
    rattlePhase += kTwoPi * rattleRate / kRate;
    if (rattlePhase > kTwoPi) {
      rattlePhase -= kTwoPi;
      rattleRate = 25 + 10 * rng.uniform();
    }
    const double rattle = 1 - v.roughness * (0.5 + 0.5 * std::cos(rattlePhase));
    source[size_t(i)] = float(0.3 * buzz * rattle);
    noise[size_t(i)] = float(rng.next() * (0.6 + 0.4 * rattle));
  }
  std::vector<Biquad> filters;
  for (const Formant& f : v.formants) filters.push_back(Biquad::bandPass(f.hz, f.q));
  std::vector<float> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double u = double(i) / n;
    if (i % 32 == 0) {
      const double open = v.opening ? v.opening(u) : 1.0;
      for (size_t k = 0; k < filters.size(); ++k)
        filters[k].set(Biquad::bandPass(v.formants[k].hz * open, v.formants[k].q));
    }
    const double breath = v.breath + (1 - v.breath) * v.onset * std::exp(-u / 0.06);
    const double in = (1 - breath) * source[size_t(i)] + breath * noise[size_t(i)];
    double y = 0;
    for (size_t k = 0; k < filters.size(); ++k) y += v.formants[k].gain * filters[k].process(in);
    out[size_t(i)] = float(y * v.envelope(u));
  }
  return out;
}

// A rise and fall through three points: start, peak at `at`, end; smooth between them.
std::function<double(double)> contour(double start, double peak, double at, double end) {
  return [=](double u) {
    if (u < at) return start + (peak - start) * std::sin(0.5 * kPi * u / at);
    const double w = (u - at) / (1 - at);
    return peak + (end - peak) * w * w * (3 - 2 * w);
  };
}

Sound mono(std::vector<float> s) {
  Sound out;
  out.samples = std::move(s);
  return out;
}

std::vector<float> oneBark(double seconds, double start, double peak, double end, double breath, double rough,
                           std::uint32_t seed) {
  VoiceShape v;
  v.seconds = seconds;
  v.pitch = contour(start, peak, 0.18, end);
  v.envelope = [](double u) {
    const double attack = std::min(1.0, u / 0.05);
    return attack * (u < 0.35 ? 1.0 : std::pow(1 - (u - 0.35) / 0.65, 1.6));
  };
  // The mouth opens quickly on the bark and closes as it ends: the formants rise, then fall.
  v.opening = [](double u) { return 0.8 + 0.35 * std::sin(kPi * std::min(1.0, u * 1.4)); };
  v.formants = {{850, 4, 1.0}, {1750, 6, 0.7}, {2900, 8, 0.35}, {4200, 8, 0.15}};
  v.breath = breath;
  v.roughness = rough;
  v.jitter = 0.01;
  v.onset = 0.6;
  return voice(v, seed);
}

}  // namespace

Sound bark(const RecipeInput& in) {
  const std::uint32_t seed = 0xB4A0 + in.variant;
  switch (in.variant) {
    case 1: return mono(oneBark(0.22, 470, 560, 330, 0.35, 0.15, seed));  // "woof"
    case 2: return mono(oneBark(0.17, 600, 690, 420, 0.3, 0.1, seed));    // "arf"
    case 3: {                                                             // "woof-woof"
      std::vector<float> s = oneBark(0.17, 500, 590, 360, 0.35, 0.15, seed);
      dsp::mixInto(s, oneBark(0.2, 460, 540, 320, 0.4, 0.15, seed + 7), 0.27, 0.85);
      return mono(s);
    }
    case 4: return mono(oneBark(0.14, 700, 820, 520, 0.25, 0.05, seed));  // a yip
    default: return mono(oneBark(0.28, 380, 440, 260, 0.5, 0.4, seed));   // a gruff one
  }
}

Sound moan(const RecipeInput& in) {
  VoiceShape v;
  const int k = in.variant;
  if (k <= 3) {
    // A whimper: a nasal whine that rises a little and slides down, with a trembling pitch.
    const double base = 560 + 70 * k;
    v.seconds = 0.85 + 0.12 * k;
    v.pitch = [base, k](double u) {
      const double slide = contour(base, base * 1.22, 0.3, base * 0.72)(u);
      return slide * (1 + 0.02 * std::sin(kTwoPi * (5.5 + k) * u));
    };
    v.formants = {{600, 5, 0.6}, {1500, 8, 1.0}, {2700, 10, 0.4}};
    v.breath = 0.1;
  } else {
    // A low groan through a nearly closed mouth ("mmm-hmm"), two swells.
    const double base = k == 4 ? 230 : 260;
    v.seconds = 1.1;
    v.pitch = [base](double u) { return base * (1.1 - 0.25 * u) * (1 + 0.08 * std::sin(kPi * 2 * u)); };
    v.formants = {{320, 3, 1.0}, {1100, 6, 0.45}, {2400, 8, 0.2}};
    v.breath = 0.15;
    v.roughness = 0.2;
  }
  v.envelope = [k](double u) {
    const double swell = std::pow(std::sin(kPi * u), 0.6);
    return k <= 3 ? swell : swell * (0.7 + 0.3 * std::cos(kTwoPi * 2 * u));
  };
  return mono(voice(v, 0x3A0 + k));
}

Sound panting(const RecipeInput& in) {
  // Breath out (louder, lower) and in (softer, brighter), about four times a second, with a touch
  // of voice on the way out.
  Noise rng(0x9A47 + in.variant);
  const double cycle = in.variant == 1 ? 0.29 : 0.24, out = cycle * 0.5, inhale = cycle * 0.36;
  const int cycles = in.variant == 1 ? 4 : 5;
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(cycles * cycle + 0.05)), 0.0f);
  for (int c = 0; c < cycles; ++c) {
    const double at = c * cycle;
    const double lower = in.variant == 1 ? 1.0 : 0.85;  // tongue further out: darker
    auto shape = [](double u) { return std::pow(std::sin(kPi * u), 1.5); };
    for (const auto& f : {std::pair<double, double>{950 * lower, 1.0}, {1700 * lower, 0.7}, {2800 * lower, 0.4}})
      dsp::addNoiseBurst(s, rng, at, out, Biquad::bandPass(f.first, 3), f.second, shape);
    for (const auto& f : {std::pair<double, double>{1300 * lower, 0.5}, {2500 * lower, 0.45}, {3600, 0.3}})
      dsp::addNoiseBurst(s, rng, at + out + 0.02, inhale, Biquad::bandPass(f.first, 3), f.second, shape);
    VoiceShape v;
    v.seconds = out;
    v.pitch = [](double u) { return 330 - 60 * u; };
    v.envelope = shape;
    v.formants = {{950 * lower, 4, 0.15}, {1700 * lower, 6, 0.1}};
    v.breath = 0;
    dsp::mixInto(s, voice(v, 0x9A00 + c), at);
  }
  return mono(s);
}

Sound eating(const RecipeInput& in) {
  // Chews of dry food: a crackle of tiny ticks (the kibble breaking), a soft thump of the jaw and
  // a wet smack as the mouth opens again.
  Noise rng(0xEA7 + in.variant);
  const int chews = 3 + in.variant % 2;
  const double spacing = 0.26 + 0.03 * (in.variant % 3), bright = 2500 + 400 * in.variant;
  std::vector<float> s(static_cast<size_t>(dsp::framesOf(chews * spacing + 0.2)), 0.0f);
  for (int c = 0; c < chews; ++c) {
    const double at = c * spacing + 0.01 * rng.uniform();
    const int ticks = 18 + int(12 * rng.uniform());
    for (int t = 0; t < ticks; ++t) {
      const double when = at + 0.07 * std::pow(rng.uniform(), 1.5);
      dsp::addNoiseBurst(s, rng, when, 0.003, Biquad::bandPass(bright * rng.range(0.7, 1.5), 2),
                         rng.range(0.3, 1.0), [](double u) { return 1 - u; });
    }
    dsp::addNoiseBurst(s, rng, at, 0.08, Biquad::lowPass(280, 1), 1.6, [](double u) { return std::pow(1 - u, 2); });
    // The smack: a resonance sweeping up fast, like a mouth opening.
    Biquad smack = Biquad::bandPass(500, 8);
    const int first = dsp::framesOf(at + 0.12), n = dsp::framesOf(0.06);
    for (int i = 0; i < n && first + i < int(s.size()); ++i) {
      const double u = double(i) / n;
      if (i % 16 == 0) smack.set(Biquad::bandPass(500 + 1400 * u, 8));
      s[size_t(first + i)] += float(0.8 * std::sin(kPi * u) * smack.process(rng.next()));
    }
  }
  return mono(s);
}

Sound growl(const RecipeInput& in) {
  // A small dog's growl: a low buzz rattling at about 30 times a second through a closed mouth.
  VoiceShape v;
  const double base = in.variant == 1 ? 150 : 130;
  v.seconds = in.variant == 1 ? 0.9 : 1.1;
  v.pitch = [base](double u) { return base * (1 + 0.12 * std::sin(kPi * u)) * (1 - 0.1 * u); };
  v.envelope = [&in](double u) {
    const double swell = std::min(1.0, u / 0.12) * std::min(1.0, (1 - u) / 0.2);
    return in.variant == 1 ? swell : swell * (0.65 + 0.35 * std::cos(kTwoPi * 1.5 * u));
  };
  v.formants = {{420, 3, 1.0}, {1150, 5, 0.6}, {2500, 6, 0.3}};
  v.breath = 0.3;
  v.roughness = 0.85;
  v.jitter = 0.02;
  return mono(voice(v, 0x6A0 + in.variant));
}

}  // namespace assetgen::recipe
