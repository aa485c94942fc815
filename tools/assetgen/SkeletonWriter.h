// Writes the sixteen dog skeletons: each skeleton document (plain JSON, into its own folder until
// the bundle's enciphered copies are made from it) and, in both device folders, its atlas and the
// atlas's page image.
#pragma once

#include <string>

#include "assetgen/BundleOutput.h"

namespace assetgen {

// The scales the game draws the two skeleton sets at; page images are made for them.
inline constexpr double kTreatmentScale = 0.5;
inline constexpr double kSelectionScale = 0.25;

// False when a file could not be written.
bool writeSkeletons(BundleOutput& bundle, BundleOutput& skeletonSources);

}  // namespace assetgen
