// The title and treatment music: a cheerful tune in C major held as notes, played by the General
// MIDI instruments and made into a loop without a seam.
#pragma once

#include "assetgen/sound/Instruments.h"

namespace assetgen {

inline constexpr double kTuneBeatsPerMinute = 120;
inline constexpr int kTuneBars = 16;  // of four beats

// One pass of the tune as a score (melody, chords, bass and drums), starting at `offset` seconds.
void addTunePass(Score& score, double offset);

// The tune as a stereo loop of exactly kTuneBars bars: its last bar leads into its first, the
// reverb tail of its end sounds under its start, and its last frame runs into its first without
// a step. Empty when the instruments cannot play.
Sound renderTune(const Instruments& instruments);

}  // namespace assetgen
