// Atlas pages are packed once for "iphone/" and doubled for "ipad/", so both atlases list the same
// regions and every "ipad" rectangle is exactly twice its "iphone" one.
#include "assetgen/SkeletonWriter.h"

#include <cmath>
#include <iostream>
#include <vector>

#include <cairo.h>

#include "assetgen/DogCatalogue.h"
#include "assetgen/DogPainter.h"
#include "assetgen/DogSkeleton.h"
#include "assetgen/ImageFile.h"
#include "assetgen/ImageEntry.h"
#include "assetgen/SheetPacker.h"

namespace assetgen {
namespace {

struct Page {
  PackResult pack;  // in "iphone" pixels
};

// The narrowest power-of-two width whose packed regions fit within a square; the page is as high
// as they need.
Page packPage(const DogSkeleton& skeleton, double unitsToPixels) {
  std::vector<PackedRect> sizes;
  for (const DogRegion& r : skeleton.regions) {
    PackedRect p;
    p.width = int(std::ceil(r.width * unitsToPixels));
    p.height = int(std::ceil(r.height * unitsToPixels));
    sizes.push_back(p);
  }
  Page page;
  for (int width = 64;; width *= 2) {
    page.pack = packRects(sizes, width, 2);
    if (page.pack.ok && page.pack.height <= width) return page;
  }
}

std::string atlasText(const std::string& pageName, const DogSkeleton& skeleton, const PackResult& pack, int scale) {
  std::string t = pageName + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  auto pair = [](const char* key, int a, int b) {
    return std::string("  ") + key + ": " + std::to_string(a) + ", " + std::to_string(b) + "\n";
  };
  for (size_t i = 0; i < skeleton.regions.size(); ++i) {
    const PackedRect& r = pack.rects[i];
    t += skeleton.regions[i].name + "\n";
    t += "  rotate: false\n";  // an empty value would read as "true"
    t += pair("xy", r.x * scale, r.y * scale);
    t += pair("size", r.width * scale, r.height * scale);
    t += pair("orig", r.width * scale, r.height * scale);
    t += pair("offset", 0, 0);
    t += "  index: -1\n";
  }
  return t + "\n";
}

std::string pageImage(const Dog& dog, const DogSkeleton& skeleton, const PackResult& pack, int scale) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pack.width * scale, pack.height * scale);
  cairo_t* cr = cairo_create(surface);
  for (size_t i = 0; i < skeleton.regions.size(); ++i) {
    const PackedRect& r = pack.rects[i];
    const DogRegion& region = skeleton.regions[i];
    cairo_save(cr);
    cairo_rectangle(cr, r.x * scale, r.y * scale, r.width * scale, r.height * scale);
    cairo_clip(cr);
    cairo_translate(cr, r.x * scale, r.y * scale);
    // Stretch the drawing over the whole rounded-up rectangle, as the runtime will.
    cairo_scale(cr, r.width * scale / region.width, r.height * scale / region.height);
    paintDogPart(cr, dog, region.part, region.width, region.height);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  const std::string png = encodeImage(surface, "page.png");
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace

bool writeSkeletons(BundleOutput& bundle, BundleOutput& skeletonSources) {
  bool ok = true;
  struct Set {
    std::string name;
    double scale;
    DogPose pose;
  };
  for (const Dog& dog : dogCatalogue()) {
    // The treatment room's dog lies on its cushion; the selection room's sits up.
    for (const Set& set : {Set{dog.treatmentName, kTreatmentScale, DogPose::Lying},
                           Set{dog.selectionName, kSelectionScale, DogPose::Sitting}}) {
      const std::string& name = set.name;
      const DogSkeleton skeleton = buildDogSkeleton(dog, set.pose);
      ok = skeletonSources.write(name + ".json", skeleton.document.dump(1) + "\n") && ok;
      const Page page = packPage(skeleton, set.scale * kPhone.scale);
      for (const Device& d : {kPhone, kTablet}) {
        const std::string folder = std::string(d.folder) + "/";
        const std::string png = pageImage(dog, skeleton, page.pack, d.scale);
        ok = !png.empty() && bundle.write(folder + name + ".png", png) && ok;
        ok = bundle.write(folder + name + ".atlas", atlasText(name + ".png", skeleton, page.pack, d.scale)) && ok;
      }
    }
  }
  return ok;
}

}  // namespace assetgen
