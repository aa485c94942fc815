// Writes every catalogued sound to the bundle root.
#pragma once

#include "assetgen/BundleOutput.h"

namespace assetgen {

// False when some sound could not be encoded or written.
bool writeSounds(BundleOutput& bundle);

}  // namespace assetgen
