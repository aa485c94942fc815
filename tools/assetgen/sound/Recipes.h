// The recipe of every sound effect: a function from the instruments (for the tuned ones) and a
// variant number (for families such as the five barks) to mono samples at kRate. Levels inside a
// recipe are only relative: the loudness pass sets the final level.
#pragma once

#include "assetgen/sound/Instruments.h"

namespace assetgen {

struct RecipeInput {
  const Instruments& instruments;
  int variant;  // 1-based within a family
};

using Recipe = Sound (*)(const RecipeInput&);

namespace recipe {

// Dog voices (DogVoices.cpp). The game plays them at the dog's own pitch, 0.9 to 1.2.
Sound bark(const RecipeInput&);
Sound moan(const RecipeInput&);
Sound panting(const RecipeInput&);
Sound eating(const RecipeInput&);
Sound growl(const RecipeInput&);

// Tuned percussion and short notes from the instruments (Tuned.cpp).
Sound checklistStar(const RecipeInput&);
Sound chimeShort(const RecipeInput&);
Sound buttonPush(const RecipeInput&);
Sound toolClick(const RecipeInput&);
Sound pillPickup(const RecipeInput&);
Sound traySlide(const RecipeInput&);

// Struck, snapped and electronic one-shots (Knocks.cpp).
Sound thud(const RecipeInput&);
Sound tweezer(const RecipeInput&);
Sound tweezerDrop(const RecipeInput&);
Sound glassDrop(const RecipeInput&);
Sound nailClippers(const RecipeInput&);
Sound scissorPickup(const RecipeInput&);
Sound cameraShutter(const RecipeInput&);
Sound cogPush(const RecipeInput&);
Sound heartMonitor(const RecipeInput&);
Sound laser(const RecipeInput&);

// Air, water, paper and wet one-shots (Foley.cpp).
Sound spray(const RecipeInput&);
Sound flySplat(const RecipeInput&);
Sound flyMiss(const RecipeInput&);
Sound creamPickup(const RecipeInput&);
Sound creamDab(const RecipeInput&);
Sound syringeOut(const RecipeInput&);
Sound pillIntoMeat(const RecipeInput&);
Sound liftMeat(const RecipeInput&);
Sound spongeSqueeze(const RecipeInput&);
Sound plaster(const RecipeInput&);
Sound sticker(const RecipeInput&);
Sound unwrap(const RecipeInput&);

// Loops (Loops.cpp): each holds whole cycles of everything in it.
Sound heartbeat(const RecipeInput&);
Sound xrayHum(const RecipeInput&);
Sound flyBuzz(const RecipeInput&);
Sound toothbrush(const RecipeInput&);
Sound shaver(const RecipeInput&);
Sound swab(const RecipeInput&);
Sound washSpray(const RecipeInput&);
Sound scissorsSnipping(const RecipeInput&);
Sound spongeScrub(const RecipeInput&);
Sound towelRub(const RecipeInput&);
Sound cottonWool(const RecipeInput&);
Sound planeOverhead(const RecipeInput&);

}  // namespace recipe
}  // namespace assetgen
