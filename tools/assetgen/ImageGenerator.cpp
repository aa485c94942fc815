// Loose images, sprite sheets and root images.
#include "assetgen/ImageGenerator.h"

#include <iostream>
#include <sstream>
#include <vector>

#include "assetgen/ImageCatalogue.h"
#include "assetgen/ImageFile.h"
#include "assetgen/Painter.h"
#include "assetgen/PlistWriter.h"
#include "assetgen/SheetPacker.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen {
namespace {

std::string braces(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }

bool inSheet(const ImageEntry& s, bool second) {
  if (second) return s.place == Place::Sheet1 || s.place == Place::FilesAndSheet1;
  return s.place == Place::Sheet0;
}

bool isFile(const ImageEntry& s) { return s.place == Place::Files || s.place == Place::FilesAndSheet1; }

// Sheet textures are this wide; the height is what the frames need.
int sheetWidth(const Device& d) { return 1024 * d.scale; }

// An image without alpha shows white, not black, where its drawing leaves gaps.
void paintOpaqueGround(cairo_t* cr, const ImageEntry& entry) {
  if (!entry.opaque) return;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
}

}  // namespace

// Builds the device-folder picture in pixels, then scales the context so `paintImage` draws in
// points. For example, a full-screen entry with `coversTallPhones` in "ipad" gets a 768x1136
// surface and is painted as 384x568 points. The surface comes back even when painting failed, with
// `*drawn` false; the caller must destroy it.
cairo_surface_t* ImageGenerator::render(const ImageEntry& entry, const Device& device, bool* drawn) const {
  int w = 0, h = 0;
  pixelSize(entry, device, w, h);
  cairo_surface_t* surface =
      cairo_image_surface_create(entry.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // This runs before `cairo_scale` and paints the whole surface, so the white ground does not
  // depend on the scale.
  paintOpaqueGround(cr, entry);
  cairo_scale(cr, device.scale, device.scale);
  const bool ok = paintImage(cr, entry, double(w) / device.scale, double(h) / device.scale, &device);
  cairo_destroy(cr);
  if (drawn) *drawn = ok;
  return surface;
}

// Writes to `bundle_` under "folder/name", e.g. "ipad/x.png". A failed drawing or an empty
// encoding writes nothing and returns false.
bool ImageGenerator::writeFile(const ImageEntry& entry, const Device& device) {
  bool drawn = false;
  cairo_surface_t* surface = render(entry, device, &drawn);
  const std::string bytes = drawn ? encodeImage(surface, entry.name) : std::string();
  cairo_surface_destroy(surface);
  return !bytes.empty() && bundle_.write(std::string(device.folder) + "/" + entry.name, bytes);
}

bool ImageGenerator::writeRoot(BundleOutput& out, const ImageEntry& entry) {
  // Pixel sizes are truncated: 120 points at a `rootScale` of 2 gives 240, and a fractional
  // product loses its fraction. No device is passed on to `paintImage` here.
  const int w = static_cast<int>(entry.width * entry.rootScale);
  const int h = static_cast<int>(entry.height * entry.rootScale);
  cairo_surface_t* surface =
      cairo_image_surface_create(entry.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  paintOpaqueGround(cr, entry);
  cairo_scale(cr, entry.rootScale, entry.rootScale);
  const bool drawn = paintImage(cr, entry, entry.width, entry.height);
  cairo_destroy(cr);
  const std::string bytes = drawn ? encodeImage(surface, entry.name) : std::string();
  cairo_surface_destroy(surface);
  return !bytes.empty() && out.write(entry.name, bytes);
}

// Frames are gathered in catalogue order, and `pack.rects[i]` is matched to `frames[i]` by that
// index. The third `packRects` argument grows with the scale: 2 for "iphone", 4 for "ipad".
bool ImageGenerator::writeSheet(const std::string& sheet, bool second, const Device& device) {
  std::vector<const ImageEntry*> frames;
  std::vector<PackedRect> sizes;
  for (const ImageEntry& s : imageCatalogue()) {
    if (!inSheet(s, second)) continue;
    PackedRect r;
    pixelSize(s, device, r.width, r.height);
    frames.push_back(&s);
    sizes.push_back(r);
  }
  const PackResult pack = packRects(sizes, sheetWidth(device), 2 * device.scale);
  if (!pack.ok) {
    std::cerr << "assetgen: a frame of " << sheet << " is wider than its sheet\n";
    return false;
  }

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pack.width, pack.height);
  cairo_t* cr = cairo_create(surface);
  PlistWriter plist;
  // `drawn` starts true and each frame result is ANDed onto it with the paint call first. This way
  // every frame is still painted after an earlier failure, but the sheet is then not written.
  bool drawn = true;
  plist.beginDict();
  plist.key("frames");
  plist.beginDict();
  for (size_t i = 0; i < frames.size(); ++i) {
    const PackedRect& r = pack.rects[i];
    cairo_save(cr);
    cairo_translate(cr, r.x, r.y);
    cairo_scale(cr, device.scale, device.scale);
    drawn = paintImage(cr, *frames[i], double(r.width) / device.scale, double(r.height) / device.scale, &device) && drawn;
    cairo_restore(cr);

    // Frames are neither trimmed nor rotated: the offset is zero and the source size is the rect's.
    plist.key(frames[i]->name);
    plist.beginDict();
    // A rect at (2,4) sized 64x32 gives "{{2,4},{64,32}}", all in pixels.
    plist.entry("frame", "{" + braces(r.x, r.y) + "," + braces(r.width, r.height) + "}");
    plist.entry("offset", "{0,0}");
    plist.entryBool("rotated", false);
    plist.entry("sourceSize", braces(r.width, r.height));
    plist.endDict();
  }
  plist.endDict();
  plist.key("metadata");
  plist.beginDict();
  plist.entryInt("format", 2);
  plist.entry("textureFileName", sheet + ".png");
  plist.endDict();
  plist.endDict();
  cairo_destroy(cr);

  // The ".png" ending selects PNG encoding. The sheet is encoded even when a frame failed; the
  // return check below then keeps it from being written.
  const std::string png = encodeImage(surface, sheet + ".png");
  cairo_surface_destroy(surface);
  const std::string folder = std::string(device.folder) + "/";
  // The texture is written before the plist. If the texture write fails, the plist is not written.
  return drawn && !png.empty() && bundle_.write(folder + sheet + ".png", png) &&
         bundle_.write(folder + sheet + ".plist", plist.finish());
}

// Built once on first call. The only entry is a Root picture of 120x120 points at the default
// `rootScale` of 1, so it is 120x120 pixels.
const std::vector<ImageEntry>& frameworkImages() {
  static const std::vector<ImageEntry> images = [] {
    ImageEntry placeholder;
    placeholder.name = "lw_cornerad_placeholder.png";
    placeholder.place = Place::Root;
    placeholder.width = 120;
    placeholder.height = 120;
    return std::vector<ImageEntry>{placeholder};
  }();
  return images;
}

// Checks the given catalogue and the framework images against the registry, one line per picture
// without a drawing. It then adds each line of the registry's own `problems()` text.
std::vector<std::string> drawingProblems(const std::vector<ImageEntry>& catalogue,
                                         const art::ArtRegistry& registry) {
  std::vector<std::string> problems;
  std::string match;
  for (const std::vector<ImageEntry>* pictures : {&catalogue, &frameworkImages()})
    for (const ImageEntry& s : *pictures)
      if (!registry.find(s.name, match)) problems.push_back("no drawing for " + s.name);
  std::istringstream mistakes(registry.problems());
  for (std::string line; std::getline(mistakes, line);) problems.push_back(line);
  return problems;
}

bool ImageGenerator::run() {
  // Every picture must have its own drawing: refuse before anything is written, naming each.
  const std::vector<std::string> problems = drawingProblems(imageCatalogue(), art::artRegistry());
  for (const std::string& problem : problems) std::cerr << "assetgen: " << problem << "\n";
  if (!problems.empty()) return false;
  bool ok = true;
  // Within each device, loose files come first, then both sheets. `ok` is ANDed after each call so
  // one failure does not stop later writes.
  for (const Device& device : {kPhone, kTablet}) {
    for (const ImageEntry& s : imageCatalogue())
      if (isFile(s)) ok = writeFile(s, device) && ok;
    ok = writeSheet("pc_work0", false, device) && ok;
    ok = writeSheet("pc_work1", true, device) && ok;
  }
  // Root pictures do not depend on a device, so they are written once, after both device folders.
  for (const ImageEntry& s : imageCatalogue())
    if (s.place == Place::Root) ok = writeRoot(bundle_, s) && ok;
  // Even when every write succeeded, the run fails if `art::hadMissingIcon()` reports true.
  return ok && !art::hadMissingIcon();
}

// Writes to the `out` it is given, not to `bundle_`. It keeps going past failures and returns
// false if any picture failed.
bool ImageGenerator::writeFrameworkImages(BundleOutput& out) {
  bool ok = true;
  for (const ImageEntry& s : frameworkImages()) ok = writeRoot(out, s) && ok;
  return ok;
}

}  // namespace assetgen
