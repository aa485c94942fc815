// Sixteen bars in four phrases (A A' B A''): flute melody, soft piano chords on beats two and
// four, a bouncing acoustic bass and light drums. Every melody note lasts at most one beat and no
// note repeats the one before it, so the tune moves on every beat. The last bar ends on the
// dominant, which resolves into the first bar when the loop comes round.
#include "assetgen/sound/Tune.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kBeat = 60.0 / kTuneBeatsPerMinute;
constexpr int kMelody = 0, kChords = 1, kBass = 2;

// The melody as (key, length in eighths); each bar adds up to eight eighths.
struct Step {
  int key, eighths;
};

// C5 = 72.
const Step kTheme[] = {
    // A: C | F | G | C
    {76, 2}, {79, 2}, {84, 2}, {79, 2},
    {81, 2}, {77, 1}, {81, 1}, {84, 2}, {81, 2},
    {79, 1}, {81, 1}, {79, 1}, {77, 1}, {76, 2}, {74, 2},
    {84, 1}, {83, 1}, {81, 2}, {79, 2}, {72, 2},
    // A': C | F | G | C
    {76, 2}, {79, 2}, {84, 2}, {88, 2},
    {86, 2}, {84, 1}, {81, 1}, {77, 2}, {81, 2},
    {79, 2}, {83, 2}, {86, 2}, {83, 2},
    {84, 2}, {79, 2}, {76, 2}, {79, 2},
    // B: Am | F | C | G
    {81, 2}, {84, 2}, {88, 2}, {84, 2},
    {77, 2}, {81, 2}, {84, 1}, {86, 1}, {84, 2},
    {79, 2}, {76, 2}, {72, 2}, {76, 2},
    {74, 2}, {79, 2}, {83, 2}, {86, 2},
    // A'': C | F | G7 | C, then the dominant leading back to the start
    {88, 2}, {86, 1}, {84, 1}, {79, 2}, {76, 2},
    {77, 2}, {81, 2}, {84, 2}, {81, 2},
    {79, 1}, {81, 1}, {83, 1}, {84, 1}, {86, 2}, {83, 2},
    {84, 2}, {79, 2}, {76, 2}, {74, 2},
};

// The chord of each bar: root key of the bass (in octave 2) and the piano's three or four keys.
struct Chord {
  int root;
  int keys[4];
};
constexpr Chord kC{36, {60, 64, 67, 0}}, kF{41, {60, 65, 69, 0}}, kG{43, {59, 62, 67, 0}},
    kG7{43, {59, 62, 65, 67}}, kAm{45, {60, 64, 69, 0}};
const Chord kBars[kTuneBars] = {kC, kF, kG, kC, kC, kF, kG, kC, kAm, kF, kC, kG, kC, kF, kG7, kC};

void addMelody(Score& s, double offset) {
  double t = offset;
  for (const Step& step : kTheme) {
    const double length = step.eighths * kBeat / 2;
    // Louder on the beat than off it, and a little detached so the notes speak.
    const bool onBeat = std::fmod((t - offset) / kBeat, 1.0) < 1e-6;
    s.notes.push_back({t, length * 0.9, kMelody, step.key, onBeat ? 100 : 84});
    t += length;
  }
}

void addAccompaniment(Score& s, double offset) {
  for (int bar = 0; bar < kTuneBars; ++bar) {
    const double b = offset + bar * 4 * kBeat;
    const Chord& c = kBars[bar];
    // The last bar turns to the dominant on its second half, leading into the first bar.
    const bool turn = bar == kTuneBars - 1;
    const int bass[4] = {c.root, c.root + 7, c.root + 12, c.root + 7};
    for (int beat = 0; beat < 4; ++beat) {
      const int key = turn && beat >= 2 ? (beat == 2 ? kG.root : kG.root + 7) : bass[beat];
      s.notes.push_back({b + beat * kBeat, kBeat * 0.8, kBass, key, beat == 0 ? 100 : 85});
    }
    for (int beat : {1, 3}) {
      const Chord& chord = turn && beat == 3 ? kG7 : c;
      for (int key : chord.keys)
        if (key) s.notes.push_back({b + beat * kBeat, kBeat * 0.45, kChords, key, 70});
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double at = b + eighth * kBeat / 2;
      s.notes.push_back({at, 0.1, gm::kDrums, gm::kClosedHat, eighth % 2 ? 38 : 55});
      if (eighth == 0 || eighth == 4) s.notes.push_back({at, 0.1, gm::kDrums, gm::kKick, 90});
      if (eighth == 2 || eighth == 6) s.notes.push_back({at, 0.1, gm::kDrums, gm::kSideStick, 60});
    }
    // A tambourine shake at the end of every fourth bar marks the phrases.
    if (bar % 4 == 3) s.notes.push_back({b + 3.5 * kBeat, 0.2, gm::kDrums, gm::kTambourine, 60});
  }
}

}  // namespace

void addTunePass(Score& score, double offset) {
  addMelody(score, offset);
  addAccompaniment(score, offset);
}

Sound renderTune(const Instruments& instruments) {
  // Two passes played without a break, and the start of a third: the second pass has the reverb
  // of the first under its start, exactly as the loop will when it comes round. The third pass
  // continues the second, so the loop's first milliseconds are blended from it and the join is the
  // synthesiser's own.
  const double pass = kTuneBars * 4 * kBeat, blendSeconds = 0.05;
  Score score;
  score.stereo = true;
  score.voices = {{kMelody, gm::kFlute, 110, 54, 50},
                  {kChords, gm::kPiano, 70, 80, 40},
                  {kBass, gm::kAcousticBass, 110, 64, 20},
                  {gm::kDrums, 0, 80, 64, 25}};
  for (int i = 0; i < 3; ++i) addTunePass(score, i * pass);
  score.seconds = 2 * pass + blendSeconds + 0.01;
  const Sound all = instruments.play(score);
  if (all.samples.empty()) return all;

  const size_t frames = size_t(std::lround(pass * kRate));
  Sound loop;
  loop.channels = 2;
  loop.samples.assign(all.samples.begin() + long(2 * frames), all.samples.begin() + long(4 * frames));
  const size_t blend = size_t(blendSeconds * kRate);
  for (size_t i = 0; i < blend; ++i) {
    const float w = float(i) / float(blend);
    for (size_t c = 0; c < 2; ++c) {
      const float going = all.samples[2 * (2 * frames + i) + c];  // the third pass, following on
      float& here = loop.samples[2 * i + c];
      here = (1 - w) * going + w * here;
    }
  }
  return loop;
}

}  // namespace assetgen
