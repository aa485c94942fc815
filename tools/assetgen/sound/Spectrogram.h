// A picture of every generated sound for a person to compare them by eye: one spectrogram a
// sound (time across, frequency up on a log scale, level as colour) with its name under it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "assetgen/BundleOutput.h"
#include "assetgen/LabelFont.h"
#include "assetgen/sound/Sound.h"

namespace assetgen {

// Writes "sound-spectrograms.png" into the output; the first sound (the music) gets a row of
// its own. False when the picture cannot be written.
bool writeSpectrogramSheet(BundleOutput& previews, const std::vector<std::pair<std::string, Sound>>& sounds,
                           const LabelFont& font);

}  // namespace assetgen
