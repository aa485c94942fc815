// The reward group's own registration functions, one per file, all called from
// registerRewardArt (RewardArt.cpp).
#pragma once

namespace assetgen::art {

class ArtRegistry;

void registerChecklistArt(ArtRegistry& r);  // checklist panel, stars, charts, "Checkup time" (ChecklistArt.cpp)
void registerDressingArt(ArtRegistry& r);   // sticking plasters and bandage wraps (DressingArt.cpp)
void registerKitArt(ArtRegistry& r);        // the cross-promotion kit's screens (KitArt.cpp)
void registerKitRootArt(ArtRegistry& r);    // the more-apps screen and the corner advert (KitRootArt.cpp)

}  // namespace assetgen::art
