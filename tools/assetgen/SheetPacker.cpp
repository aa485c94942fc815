// Skyline packing, bottom-left rule: each rectangle goes where its top edge ends lowest (then
// leftmost). Every rectangle owns a cell of its size plus the padding on its right and bottom;
// the cells are packed in the width less one padding, and shifted by one padding.
#include "assetgen/SheetPacker.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace assetgen {
namespace {

struct Segment {
  int x, y, width;  // the skyline is at height y over [x, x + width)
};

// Packs in the given order; the height used, or -1 when a rectangle is too wide.
int packInOrder(const std::vector<PackedRect>& sizes, const std::vector<size_t>& order, int width,
                int padding, std::vector<PackedRect>& out) {
  const int inner = width - padding;
  std::vector<Segment> skyline{{0, 0, inner}};
  int top = 0;
  for (size_t i : order) {
    const int w = sizes[i].width + padding, h = sizes[i].height + padding;
    if (w > inner) return -1;
    int bestY = -1, bestX = 0;
    size_t bestIndex = 0;
    for (size_t s = 0; s < skyline.size(); ++s) {
      const int x = skyline[s].x;
      if (x + w > inner) break;
      int y = 0;
      for (size_t t = s; t < skyline.size() && skyline[t].x < x + w; ++t) y = std::max(y, skyline[t].y);
      if (bestY < 0 || y < bestY || (y == bestY && x < bestX)) {
        bestY = y, bestX = x, bestIndex = s;
      }
    }
    out[i].x = bestX + padding;
    out[i].y = bestY + padding;
    top = std::max(top, bestY + h);
    // The new segment replaces what it covers; a segment it covers in part keeps its rest.
    const int end = bestX + w;
    std::vector<Segment> next(skyline.begin(), skyline.begin() + static_cast<long>(bestIndex));
    next.push_back({bestX, bestY + h, w});
    for (size_t t = bestIndex; t < skyline.size(); ++t) {
      const int segmentEnd = skyline[t].x + skyline[t].width;
      if (segmentEnd <= end) continue;
      const int from = std::max(skyline[t].x, end);
      next.push_back({from, skyline[t].y, segmentEnd - from});
    }
    // Neighbours at one height become one segment.
    skyline.clear();
    for (const Segment& s : next) {
      if (!skyline.empty() && skyline.back().y == s.y)
        skyline.back().width += s.width;
      else
        skyline.push_back(s);
    }
  }
  return top + padding;
}

}  // namespace

PackResult packRects(const std::vector<PackedRect>& sizes, int width, int padding) {
  PackResult result;
  result.width = width;
  using Less = std::function<bool(const PackedRect&, const PackedRect&)>;
  const Less orders[] = {
      [](const PackedRect& a, const PackedRect& b) { return a.height > b.height; },
      [](const PackedRect& a, const PackedRect& b) { return a.width > b.width; },
      [](const PackedRect& a, const PackedRect& b) { return a.width * a.height > b.width * b.height; },
      [](const PackedRect& a, const PackedRect& b) {
        return std::max(a.width, a.height) > std::max(b.width, b.height);
      },
  };
  for (const Less& less : orders) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(sizes[a], sizes[b]); });
    std::vector<PackedRect> rects = sizes;
    const int height = packInOrder(sizes, order, width, padding, rects);
    if (height < 0) return result;
    if (!result.ok || height < result.height) {
      result.rects = rects;
      result.height = height;
      result.ok = true;
    }
  }
  return result;
}

}  // namespace assetgen
