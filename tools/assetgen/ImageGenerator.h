// Draws every catalogued image into the bundle: loose files in both device folders, the two
// sprite sheets (texture and format-2 property list per device folder) and the root images.
#pragma once

#include <string>

#include <cairo.h>

#include "assetgen/BundleOutput.h"
#include "assetgen/ImageEntry.h"

namespace assetgen {

class ImageGenerator {
 public:
  explicit ImageGenerator(BundleOutput& bundle) : bundle_(bundle) {}

  // Writes everything; false when a picture has no drawing (then nothing is written), some file
  // could not be written or a drawing asked for an icon the set does not have.
  bool run();
  // Writes the framework bundle's own images into out (the corner-advert placeholder).
  bool writeFrameworkImages(BundleOutput& out);

  // Draws one image at a device's scale into a new surface (the caller destroys it); drawn, when
  // given, tells whether the picture has a drawing (the surface stays clear when not).
  cairo_surface_t* render(const ImageEntry& entry, const Device& device, bool* drawn = nullptr) const;

 private:
  bool writeFile(const ImageEntry& entry, const Device& device);
  bool writeRoot(BundleOutput& out, const ImageEntry& entry);
  bool writeSheet(const std::string& sheet, bool second, const Device& device);

  BundleOutput& bundle_;
};

}  // namespace assetgen
