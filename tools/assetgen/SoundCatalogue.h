// Every sound the game plays, with the voice that synthesises it and whether it loops.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

enum class Voice {
  Chime,    // bell partials with a decay
  Click,    // a very short tick
  Bark,     // a falling buzzy yap
  Moan,     // a slow sliding whine
  Pant,     // breathy bursts
  Eat,      // crunchy bursts
  Whoosh,   // a swept noise swell
  Thud,     // a low knock
  Zap,      // a falling chirp
  Buzz,     // loop: a fly or shaver buzz
  Hum,      // loop: an electrical hum
  Pulse,    // loop: heartbeats
  Hiss,     // loop: steady noise
  Scrub,    // loop: noise rubbed back and forth
  Snip,     // loop: regular snips
  Drone,    // loop: a plane passing
  Music,    // loop: the background tune
};

struct SoundEntry {
  std::string name;    // exactly as played; the ending chooses the file format
  Voice voice;
  double pitch = 0;    // Hz; 0 takes one from the name, so every file sounds different
  double seconds = 0;  // 0 takes the voice's own length
  bool loops = false;  // written so that its end runs into its start without a click
};

const std::vector<SoundEntry>& soundCatalogue();

}  // namespace assetgen
