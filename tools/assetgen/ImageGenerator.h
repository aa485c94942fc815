// Draws every catalogued image into the bundle: loose files in both device folders, the two
// sprite sheets (texture and format-2 property list per device folder) and the root images.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "assetgen/BundleOutput.h"
#include "assetgen/ImageEntry.h"

namespace assetgen {

namespace art {
class ArtRegistry;
}

// The framework bundle's own pictures (the corner-advert placeholder), written beside the
// catalogue's.
const std::vector<ImageEntry>& frameworkImages();

// Why the generator must not start, one problem an entry: each picture of the catalogue or of the
// framework without a drawing in the registry ("no drawing for NAME"), then the registry's own
// mistakes (a name or pattern registered twice). Empty when it may run. The generator checks this
// before it writes anything.
std::vector<std::string> drawingProblems(const std::vector<ImageEntry>& catalogue,
                                         const art::ArtRegistry& registry);

class ImageGenerator {
 public:
  explicit ImageGenerator(BundleOutput& bundle) : bundle_(bundle) {}

  // Writes every picture of the catalogue; false when drawingProblems finds any (then nothing is
  // written), some file could not be written or a drawing asked for an icon the set does not have.
  bool run();
  // Writes the framework bundle's own pictures into out.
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
