// Instruction cards: pictures for children who cannot read yet (the tool, an arrow, and the
// place on the dog it goes, or the close-up it opens).
#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen::art {

void registerInstructionArt(ArtRegistry& r) { (void)r; }

}  // namespace assetgen::art
