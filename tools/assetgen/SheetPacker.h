// A shelf packer: places rectangles left to right in rows, tallest first, inside a fixed width.
#pragma once

#include <vector>

namespace assetgen {

struct PackedRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct PackResult {
  std::vector<PackedRect> rects;  // in the order of the input sizes
  int width = 0, height = 0;      // the texture: the given width, a power-of-two height
  bool ok = false;                // false when some rectangle is wider than the texture
};

// Packs the sizes with `padding` pixels between neighbours and around the edges.
PackResult packShelves(const std::vector<PackedRect>& sizes, int width, int padding);

}  // namespace assetgen
