// The licences of what the art is made from, shipped in the bundle's "licences/" folder: the icon
// set's and the lettering font's.
#pragma once

#include <string>

#include "assetgen/BundleOutput.h"
#include "assetgen/art/IconSet.h"

namespace assetgen::art {

// Writes "licences/fluent-emoji-flat.txt" and "licences/comfortaa.txt" (the font package's
// copyright file, which holds its licence); false when the font's file cannot be read.
bool writeArtLicences(BundleOutput& bundle, const IconSet& icons, const std::string& fontLicence);

}  // namespace assetgen::art
