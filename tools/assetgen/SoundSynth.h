// Synthesises the placeholder sounds: mono samples in -1..1, the same on every run.
#pragma once

#include <vector>

#include "assetgen/SoundCatalogue.h"

namespace assetgen {

inline constexpr int kSoundRate = 22050;

// The samples of one sound at kSoundRate. A looping sound holds whole cycles of everything in
// it, so its last sample runs into its first without a click; a one-shot starts and ends silent.
std::vector<float> synthesise(const SoundEntry& entry);

}  // namespace assetgen
