// The treatment room's pictures: the room, the close-ups, problems on the body, the x-ray, the
// ear game, the neck cone, tissue, heart and particle textures.
#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen::art {

void registerRoomArt(ArtRegistry& r) { (void)r; }

}  // namespace assetgen::art
