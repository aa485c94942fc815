// Licence files of the icon set and the font.
#include "assetgen/art/ArtLicences.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace assetgen::art {

// Reads the font's licence whole, in binary mode, so its bytes reach the bundle unchanged.
bool writeArtLicences(BundleOutput& bundle, const IconSet& icons, const std::string& fontLicence) {
  std::ifstream in(fontLicence, std::ios::binary);
  if (!in) {
    std::cerr << "assetgen: cannot read the font's licence " << fontLicence << "\n";
    return false;
  }
  std::ostringstream font;
  font << in.rdbuf();
  // With &&, the font's file is not written once the icon set's licence write returns false.
  return bundle.write("licences/fluent-emoji-flat.txt", icons.licenceText()) &&
         bundle.write("licences/comfortaa.txt", font.str());
}

}  // namespace assetgen::art
