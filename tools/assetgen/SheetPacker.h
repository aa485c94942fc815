// A skyline packer: places rectangles bottom-left first inside a fixed width, trying a few
// orders and keeping the lowest result.
#pragma once

#include <vector>

namespace assetgen {

struct PackedRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct PackResult {
  std::vector<PackedRect> rects;  // in the order of the input sizes
  // The texture: the given width, and the height its rectangles need (not rounded up to a power
  // of two: the engine's textures are clamped and not mipmapped, which GL ES 2 allows at any
  // size, and with a software rasteriser every unused row is memory of the process).
  int width = 0, height = 0;
  bool ok = false;  // false when some rectangle is wider than the texture
};

// Packs the sizes with `padding` pixels between neighbours and around the edges. The result
// depends only on the input (ties keep input order).
PackResult packRects(const std::vector<PackedRect>& sizes, int width, int padding);

}  // namespace assetgen
