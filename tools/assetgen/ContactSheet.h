// Contact sheets for a person to look at: every catalogued image as a captioned thumbnail.
#pragma once

#include "assetgen/BundleOutput.h"
#include "assetgen/ImageGenerator.h"
#include "assetgen/LabelFont.h"

namespace assetgen {

// Writes "contact-sheet-N.png" pages (thumbnails drawn at the 2x scale, at most 120 pixels) into the output. False on a write error.
bool writeContactSheets(BundleOutput& previews, const ImageGenerator& images, const LabelFont& font);

}  // namespace assetgen
