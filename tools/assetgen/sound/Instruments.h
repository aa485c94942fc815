// General MIDI instruments played from note data by FluidSynth, with the soundfont the build
// names. Each score is played on a fresh synthesiser, so one sound never depends on another.
#pragma once

#include <string>
#include <vector>

#include "assetgen/sound/Sound.h"

namespace assetgen {

// A few General MIDI programs (0-based) and drum keys the sounds use.
namespace gm {
inline constexpr int kPiano = 0, kCelesta = 8, kGlockenspiel = 9, kMusicBox = 10, kVibraphone = 11,
                     kMarimba = 12, kXylophone = 13, kAcousticBass = 32, kPizzicato = 45, kFlute = 73;
inline constexpr int kDrums = 9;  // the channel whose notes are drum keys
inline constexpr int kKick = 36, kSideStick = 37, kClosedHat = 42, kTambourine = 54, kClaves = 75,
                     kHighWoodBlock = 76, kLowWoodBlock = 77, kMaracas = 70, kOpenTriangle = 81, kShaker = 82;
}  // namespace gm

struct Voice {          // one MIDI channel's set-up
  int channel = 0;
  int program = 0;      // ignored on the drum channel
  int volume = 100;     // controller 7
  int pan = 64;         // controller 10
  int reverb = 0;       // controller 91, the send to the reverb
};

struct Note {
  double start = 0;     // seconds
  double length = 0;    // seconds until the key is released
  int channel = 0;
  int key = 60;
  int velocity = 100;
};

struct Score {
  std::vector<Voice> voices;
  std::vector<Note> notes;
  double seconds = 0;   // length of the result; notes still sounding then are cut
  bool stereo = false;  // false mixes the two sides down to one channel
};

class Instruments {
 public:
  explicit Instruments(std::string soundfont) : soundfont_(std::move(soundfont)) {}

  // The score played on a fresh synthesiser; an empty sound (with a line on stderr) when the
  // soundfont cannot be loaded.
  Sound play(const Score& score) const;

 private:
  std::string soundfont_;
};

}  // namespace assetgen
