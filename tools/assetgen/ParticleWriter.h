// The particle effects the game loads from property lists, each with its texture beside it.
#pragma once

#include "assetgen/BundleOutput.h"

namespace assetgen {

// Writes the effects into both device folders (sizes are in points, so the lists are the same
// in both). False when a file could not be written.
bool writeParticles(BundleOutput& bundle);

}  // namespace assetgen
