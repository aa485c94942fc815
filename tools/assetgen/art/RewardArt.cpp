// Rewards and trays, plasters and bandages, and the cross-promotion kit's pictures (the kit's
// screens, the more-apps root images and the framework's corner-advert placeholder).
#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen::art {

void registerRewardArt(ArtRegistry& r) { (void)r; }

}  // namespace assetgen::art
