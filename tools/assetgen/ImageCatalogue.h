// Every image the game, the kit and the app shell load, with its place, size and drawing.
#pragma once

#include <vector>

#include "assetgen/ImageEntry.h"

namespace assetgen {

// The images in a fixed order (the order decides the sheet layouts, so keep it stable).
const std::vector<ImageEntry>& imageCatalogue();

}  // namespace assetgen
