// Writes every catalogued sound to the bundle root, and the soundfont's licence beside them.
#pragma once

#include <string>

#include "assetgen/BundleOutput.h"
#include "assetgen/LabelFont.h"

namespace assetgen {

// The General MIDI soundfont the tune and the tuned effects are played with, and its licence.
struct SoundfontFiles {
  std::string soundfont, licence;
};
SoundfontFiles buildSoundfont();  // the files the build was configured with

// False when some sound could not be made, encoded or written. With `previews` not empty, the
// spectrogram sheet of every sound is written there too.
bool writeSounds(BundleOutput& bundle, const std::string& previews, const LabelFont& font);

}  // namespace assetgen
