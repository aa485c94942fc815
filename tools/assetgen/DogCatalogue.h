// The eight dogs: their skeleton file names and what makes each look like itself.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

enum class Markings { None, Spots, Saddle, Patches };

struct Dog {
  const char* treatmentName;  // "DoggyX": qf9/DoggyX.qf9 with DoggyX.atlas and DoggyX.png
  const char* selectionName;  // "doggy": qf9/doggy.qf9 with doggy.atlas and doggy.png
  std::uint32_t coat, muzzle, ears, markingColour;
  Markings markings;
  double earLength;  // 1 is a medium ear
  double size;       // 1 is a medium dog; scales every length of the skeleton
};

// In the game's dog order, 1 to 8.
const std::vector<Dog>& dogCatalogue();

}  // namespace assetgen
