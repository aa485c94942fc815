// A picture of the eight dogs for a person to look at, assembled from the files the game loads:
// each plain skeleton document, its "ipad" atlas and page image.
#pragma once

#include <string>

#include "assetgen/BundleOutput.h"
#include "assetgen/LabelFont.h"

namespace assetgen {

// Writes "dogs.png": the treatment set (lying) in the setup pose, below it the selection set
// (sitting), and below that the selection set with the "paw" and "neck" skins and the sick eye
// whites. False when a file is missing or unreadable.
bool writeDogPoses(BundleOutput& previews, const std::string& bundleDir, const std::string& skeletonDir,
                   const LabelFont& font);

}  // namespace assetgen
