// The registration function of each group of pictures; each lives in its own file and is called
// once from ArtRegistry.cpp. A group may split its drawings over more files of its own, called
// from its registration function.
#pragma once

namespace assetgen::art {

class ArtRegistry;

void registerTitleArt(ArtRegistry& r);        // title screen and puppy selection (TitleArt.cpp)
void registerButtonArt(ArtRegistry& r);       // buttons and menu items (ButtonArt.cpp)
void registerToolArt(ArtRegistry& r);         // tools and tool buttons (ToolArt.cpp)
void registerInstructionArt(ArtRegistry& r);  // instruction cards (InstructionArt.cpp)
void registerRoomArt(ArtRegistry& r);         // treatment room, close-ups, problems, x-ray, ear game (RoomArt.cpp)
void registerRewardArt(ArtRegistry& r);       // rewards, plasters, the kit's images (RewardArt.cpp)
void registerTrayArt(ArtRegistry& r);         // the work scene's trays, tool rack and plaster box (TrayArt.cpp)

}  // namespace assetgen::art
