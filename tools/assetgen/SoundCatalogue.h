// Every sound the game plays: its file name, whether it is a one-shot effect, a loop or the
// music, and the recipe that makes it.
#pragma once

#include <string>
#include <vector>

#include "assetgen/sound/Recipes.h"

namespace assetgen {

enum class SoundKind {
  Effect,  // played once: starts and ends in silence
  Loop,    // played looping: its end runs into its start
  Music,   // the background tune, a stereo loop
};

struct SoundEntry {
  std::string name;  // exactly as played; the ending chooses the file format
  SoundKind kind;
  Recipe make;       // null for the music, which has its own renderer
  int variant = 1;   // which one of a family (bark 1..5, ...)
};

const std::vector<SoundEntry>& soundCatalogue();

}  // namespace assetgen
