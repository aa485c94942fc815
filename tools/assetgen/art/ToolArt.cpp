// The vet's tools and their tray buttons: stethoscope, otoscope, syringe, tweezers, toothbrush,
// clippers, scissors, sponge, towel, flea spray and the rest.
#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen::art {

void registerToolArt(ArtRegistry& r) { (void)r; }

}  // namespace assetgen::art
