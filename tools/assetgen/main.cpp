// pawclinic-assetgen: draws, renders and writes every picture, sheet, sound, particle, skeleton and
// configuration file of the game, the kit and the framework into the app bundle (see README.md).
//
//   pawclinic-assetgen --bundle DIR --font FILE.ttf --font-licence FILE --icons DIR --skeletons DIR
//                      [--previews DIR] [--framework-bundle DIR]
//
// --icons is the folder of the icon set's icons.json and info.json (scripts/fetch-icons).
// The output depends only on the generator, the font and the icon set: every run writes the
// same bytes.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "assetgen/BundleOutput.h"
#include "assetgen/ConfigWriter.h"
#include "assetgen/ContactSheet.h"
#include "assetgen/DogPoses.h"
#include "assetgen/ImageCatalogue.h"
#include "assetgen/ImageGenerator.h"
#include "assetgen/LabelFont.h"
#include "assetgen/ParticleWriter.h"
#include "assetgen/SkeletonWriter.h"
#include "assetgen/SoundGenerator.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtLicences.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/IconSet.h"

namespace {

struct Options {
  std::string bundle, font, fontLicence, icons, previews, skeletons, frameworkBundle;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--bundle") o.bundle = value;
    else if (flag == "--font") o.font = value;
    else if (flag == "--font-licence") o.fontLicence = value;
    else if (flag == "--icons") o.icons = value;
    else if (flag == "--previews") o.previews = value;
    else if (flag == "--skeletons") o.skeletons = value;
    else if (flag == "--framework-bundle") o.frameworkBundle = value;
    else return false;
  }
  return (argc % 2) == 1 && !o.bundle.empty() && !o.font.empty() && !o.fontLicence.empty() &&
         !o.icons.empty() && !o.skeletons.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: pawclinic-assetgen --bundle DIR --font FILE.ttf --font-licence FILE --icons DIR"
                 " --skeletons DIR [--previews DIR] [--framework-bundle DIR]\n";
    return 2;
  }
  // A picture without its drawing (or a drawing registered twice) stops the run before any writer
  // starts: nothing in the bundle is half made, and the slow sounds are not rendered in vain.
  const std::vector<std::string> problems =
      assetgen::drawingProblems(assetgen::imageCatalogue(), assetgen::art::artRegistry());
  for (const std::string& problem : problems) std::cerr << "assetgen: " << problem << "\n";
  if (!problems.empty()) return 1;
  assetgen::LabelFont font;
  if (!font.load(options.font)) {
    std::cerr << "assetgen: " << font.error() << "\n";
    return 1;
  }
  assetgen::art::IconSet icons;
  if (!icons.load(options.icons)) {
    std::cerr << "assetgen: " << icons.error() << "\n";
    return 1;
  }
  if (!std::ifstream(options.fontLicence)) {  // checked first: it is written only at the end
    std::cerr << "assetgen: cannot read the font's licence " << options.fontLicence << "\n";
    return 1;
  }
  assetgen::art::bindResources(&icons, &font);
  assetgen::BundleOutput bundle(options.bundle);
  assetgen::ImageGenerator images(bundle);
  bool ok = images.run();
  ok = assetgen::art::writeArtLicences(bundle, icons, options.fontLicence) && ok;
  if (!options.frameworkBundle.empty()) {
    assetgen::BundleOutput framework(options.frameworkBundle);
    ok = images.writeFrameworkImages(framework) && ok;
  }
  ok = assetgen::writeSounds(bundle, options.previews, font) && ok;
  ok = assetgen::writeParticles(bundle) && ok;
  ok = assetgen::writeConfiguration(bundle) && ok;
  assetgen::BundleOutput skeletons(options.skeletons);
  ok = assetgen::writeSkeletons(bundle, skeletons) && ok;
  if (!options.previews.empty()) {
    assetgen::BundleOutput previews(options.previews);
    ok = assetgen::writeContactSheets(previews, images, font) && ok;
    ok = assetgen::writeDogPoses(previews, options.bundle, options.skeletons, font) && ok;
  }
  std::cout << "assetgen: " << bundle.written() << " files in " << options.bundle << "\n";
  return ok ? 0 : 1;
}
