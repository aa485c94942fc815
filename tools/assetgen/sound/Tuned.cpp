// Effects played on the General MIDI instruments: glockenspiel, celesta and music box for stars
// and chimes, wood blocks, claves and marimba for buttons and slides.
#include <cmath>

#include "assetgen/sound/Dsp.h"
#include "assetgen/sound/Recipes.h"

namespace assetgen::recipe {
namespace {

Score score(double seconds, std::vector<Voice> voices, std::vector<Note> notes) {
  Score s;
  s.seconds = seconds;
  s.voices = std::move(voices);
  s.notes = std::move(notes);
  return s;
}

}  // namespace

Sound checklistStar(const RecipeInput& in) {
  // A task done: a quick glockenspiel arpeggio up to the octave, the top note doubled on celesta.
  std::vector<Note> notes;
  const int keys[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) notes.push_back({0.07 * i, 0.5, 0, keys[i], 90 + 8 * i});
  notes.push_back({0.21, 0.7, 1, 96, 90});
  notes.push_back({0.21, 0.7, 1, 100, 70});
  return in.instruments.play(score(1.3, {{0, gm::kGlockenspiel, 110, 64, 30}, {1, gm::kCelesta, 90, 64, 40}}, notes));
}

Sound chimeShort(const RecipeInput& in) {
  // A sparkle: a music-box figure of three high notes falling and rising, with a celesta shimmer.
  std::vector<Note> notes = {{0.0, 0.4, 0, 100, 100}, {0.06, 0.4, 0, 95, 85}, {0.12, 0.5, 0, 103, 95},
                             {0.0, 0.5, 1, 88, 70}};
  return in.instruments.play(score(0.9, {{0, gm::kMusicBox, 110, 64, 35}, {1, gm::kCelesta, 80, 64, 35}}, notes));
}

Sound buttonPush(const RecipeInput& in) {
  // A round "pok": a high wood block with a short marimba note under it.
  std::vector<Note> notes = {{0.0, 0.1, gm::kDrums, gm::kHighWoodBlock, 100}, {0.0, 0.12, 0, 79, 100}};
  return in.instruments.play(score(0.3, {{0, gm::kMarimba, 100, 64, 0}, {gm::kDrums, 0, 110, 64, 0}}, notes));
}

Sound toolClick(const RecipeInput& in) {
  // A dry, bright click: claves.
  std::vector<Note> notes = {{0.0, 0.08, gm::kDrums, gm::kClaves, 110}};
  return in.instruments.play(score(0.2, {{gm::kDrums, 0, 110, 64, 0}}, notes));
}

Sound pillPickup(const RecipeInput& in) {
  // The pills rattle in their pot as it is lifted, with a two-note xylophone blip.
  std::vector<Note> notes = {{0.0, 0.1, gm::kDrums, gm::kMaracas, 90},
                             {0.0, 0.1, 0, 91, 95},
                             {0.07, 0.15, 0, 96, 105}};
  return in.instruments.play(score(0.45, {{0, gm::kXylophone, 100, 64, 10}, {gm::kDrums, 0, 90, 64, 0}}, notes));
}

Sound traySlide(const RecipeInput& in) {
  // The tool tray slides: a quick marimba run up a pentatonic scale over a soft swish.
  std::vector<Note> notes;
  const int keys[] = {67, 69, 72, 74, 76, 79};
  for (int i = 0; i < 6; ++i) notes.push_back({0.035 * i, 0.12, 0, keys[i], 70 + 6 * i});
  Sound s = in.instruments.play(score(0.55, {{0, gm::kMarimba, 110, 64, 10}}, notes));
  dsp::Noise rng(0x51DE);
  std::vector<float> swish(s.samples.size(), 0.0f);
  dsp::Biquad band = dsp::Biquad::bandPass(800, 1.5);
  const int n = dsp::framesOf(0.3);
  for (int i = 0; i < n && i < int(swish.size()); ++i) {
    const double u = double(i) / n;
    if (i % 32 == 0) band.set(dsp::Biquad::bandPass(700 + 2500 * u, 1.5));
    swish[size_t(i)] = float(0.05 * std::sin(kPi * u) * band.process(rng.next()));
  }
  dsp::mixInto(s.samples, swish, 0);
  return s;
}

}  // namespace assetgen::recipe
