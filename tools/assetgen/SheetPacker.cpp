// Shelf packing: simple, stable (ties keep input order) and good enough for a few hundred frames.
#include "assetgen/SheetPacker.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

PackResult packShelves(const std::vector<PackedRect>& sizes, int width, int padding) {
  PackResult result;
  result.rects = sizes;
  result.width = width;
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });
  int x = padding, y = padding, shelf = 0;
  for (size_t i : order) {
    PackedRect& r = result.rects[i];
    if (r.width + 2 * padding > width) return result;
    if (x + r.width + padding > width) {
      y += shelf + padding;
      x = padding;
      shelf = 0;
    }
    r.x = x;
    r.y = y;
    x += r.width + padding;
    shelf = std::max(shelf, r.height);
  }
  result.height = y + shelf + padding;
  result.ok = true;
  return result;
}

}  // namespace assetgen
