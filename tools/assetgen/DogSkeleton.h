// The one skeleton template every dog is built from: the same bones, slots, skins and animations
// for all sixteen files, with each dog's own sizes, in one of two poses; plus the regions its atlas
// must hold.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetgen/DogCatalogue.h"

namespace assetgen {

// What a region shows; the painter draws each kind in the dog's colours. The last five are the
// lying pose's own shapes.
enum class Part {
  Body, Head, Muzzle, Ear, Paw, PawBandaged, Tail, EyeWhite, EyeWhiteSick, Pupil, Nose, Mouth,
  MouthOpen, Tongue, Collar, NeckCone, LyingBody, FloppyEar, Foreleg, ForelegBandaged, CollarCurved,
};

// Sitting up, small and narrow: the selection room's dog. Lying on the cushion, head up, big enough
// to carry everything the treatment room puts on it.
enum class DogPose { Sitting, Lying };

struct DogRegion {
  std::string name;      // the region name in the atlas, as the attachments name it
  double width, height;  // skeleton units
  Part part;
};

struct DogSkeleton {
  nlohmann::ordered_json document;  // the skeleton JSON
  std::vector<DogRegion> regions;   // every region an attachment names, each once
};

DogSkeleton buildDogSkeleton(const Dog& dog, DogPose pose);

}  // namespace assetgen
