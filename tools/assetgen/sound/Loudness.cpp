// The loudness pass shared by every sound the generator writes.
#include "assetgen/sound/Loudness.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

double fromDb(double db) { return std::pow(10.0, db / 20); }

void removeDc(Sound& s, Finish how) {
  const size_t ch = size_t(s.channels), frames = s.frames();
  for (size_t c = 0; c < ch; ++c) {
    if (how == Finish::Loop) {
      double sum = 0;
      for (size_t i = 0; i < frames; ++i) sum += s.samples[i * ch + c];
      const float mean = float(sum / double(frames));
      for (size_t i = 0; i < frames; ++i) s.samples[i * ch + c] -= mean;
    } else {
      // A one-pole high-pass at about 10 Hz: takes out offsets and slow drift, leaves the sound.
      const double r = 1 - kTwoPi * 10 / kRate;
      double x1 = 0, y1 = 0;
      for (size_t i = 0; i < frames; ++i) {
        const double x = s.samples[i * ch + c];
        y1 = x - x1 + r * y1;
        x1 = x;
        s.samples[i * ch + c] = float(y1);
      }
    }
  }
}

// Above the knee, samples bend smoothly towards the ceiling and never reach it.
void softLimit(Sound& s) {
  const double ceiling = fromDb(kCeiling), knee = ceiling * 0.7;
  for (float& v : s.samples) {
    const double a = std::fabs(v);
    if (a <= knee) continue;
    const double bent = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    v = float(std::copysign(bent, double(v)));
  }
}

void scale(Sound& s, double gain) {
  for (float& v : s.samples) v = float(v * gain);
}

void fades(Sound& s) {
  const size_t ch = size_t(s.channels), frames = s.frames();
  const size_t in = std::min(frames / 4, size_t(0.003 * kRate)), out = std::min(frames / 4, size_t(0.010 * kRate));
  for (size_t i = 0; i < in; ++i)
    for (size_t c = 0; c < ch; ++c) s.samples[i * ch + c] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i)
    for (size_t c = 0; c < ch; ++c) s.samples[(frames - 1 - i) * ch + c] *= float(i) / float(out);
}

}  // namespace

double loudness(const Sound& s) {
  const size_t ch = size_t(s.channels), window = size_t(0.010 * kRate);
  std::vector<double> energies;
  for (size_t first = 0; first < s.frames(); first += window) {
    const size_t last = std::min(s.frames(), first + window);
    double e = 0;
    for (size_t i = first * ch; i < last * ch; ++i) e += double(s.samples[i]) * s.samples[i];
    energies.push_back(e / double((last - first) * ch));
  }
  const double loudest = energies.empty() ? 0 : *std::max_element(energies.begin(), energies.end());
  if (loudest <= 0) return -200;
  double sum = 0;
  int count = 0;
  for (double e : energies)
    if (e >= loudest / 100) {  // within 20 dB
      sum += e;
      ++count;
    }
  return 10 * std::log10(sum / count);
}

void finish(Sound& s, Finish how, double target) {
  if (s.samples.empty()) return;
  if (how == Finish::OneShot) {
    // A short lead of silence: an MP3 frame smears a sharp first attack back over its start.
    s.samples.insert(s.samples.begin(), size_t(kLead * kRate) * size_t(s.channels), 0.0f);
  }
  removeDc(s, how);
  // The limiter takes a little off the loud part, so aim again a few times; the limiter runs
  // last, so the ceiling holds whatever the gain.
  for (int round = 0; round < 8; ++round) {
    const double level = loudness(s);
    if (level <= -200) break;
    scale(s, fromDb(target - level));
    softLimit(s);
    if (std::fabs(loudness(s) - target) < 0.05) break;
  }
  if (how == Finish::OneShot) fades(s);
}

}  // namespace assetgen
