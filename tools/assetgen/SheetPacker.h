// A shelf packer: places rectangles left to right in rows, tallest first, inside a fixed width.
#pragma once

#include <vector>

namespace assetgen {

struct PackedRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct PackResult {
  std::vector<PackedRect> rects;  // in the order of the input sizes
  // The texture: the given width, and the height its rows need (not rounded up to a power of
  // two: the engine's textures are clamped and not mipmapped, which GL ES 2 allows at any size,
  // and with a software rasteriser every unused row is memory of the process).
  int width = 0, height = 0;
  bool ok = false;                // false when some rectangle is wider than the texture
};

// Packs the sizes with `padding` pixels between neighbours and around the edges.
PackResult packShelves(const std::vector<PackedRect>& sizes, int width, int padding);

}  // namespace assetgen
