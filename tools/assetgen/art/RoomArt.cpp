// The treatment room's pictures: the room, the close-ups, problems on the body, the x-ray, the
// ear game, the neck cone, tissue, heart and particle textures. The room itself and the small
// things are drawn here; the larger groups have files of their own (RoomParts.h).
#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/RoomParts.h"

namespace assetgen::art {

void registerRoomArt(ArtRegistry& r) { registerEarArt(r); }

}  // namespace assetgen::art
