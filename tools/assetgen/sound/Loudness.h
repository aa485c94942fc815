// One loudness for every sound: the level of a sound's loud part, and the finishing pass that
// brings a sound to its target with no DC offset, peaks under the ceiling and, for a one-shot,
// short fades so it starts and ends in silence.
#pragma once

#include "assetgen/sound/Sound.h"

namespace assetgen {

inline constexpr double kEffectLoudness = -18;  // dBFS, RMS over the loud part
inline constexpr double kMusicLoudness = -24;   // the music sits about 6 dB under the effects
// Below the -1 dBFS the files promise, leaving room for the MP3 encoder's overshoot.
inline constexpr double kCeiling = -2;

// RMS in dBFS over the sound's loud part: the 10 ms windows within 20 dB of the loudest one,
// all channels together. -200 for silence.
double loudness(const Sound& s);

// Silence before a one-shot's first sound, in seconds: too short to hear as a delay.
inline constexpr double kLead = 0.015;

enum class Finish { OneShot, Loop };

// Puts kLead of silence before a one-shot, removes DC (a loop keeps whole cycles: its mean is taken out), brings the loud part to
// `target` dBFS, holds peaks under kCeiling with a soft knee, and fades a one-shot in over 3 ms
// and out over 10 ms.
void finish(Sound& s, Finish how, double target);

}  // namespace assetgen
