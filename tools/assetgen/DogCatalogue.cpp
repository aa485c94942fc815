// Dog looks: coat colours and markings that tell the eight apart at a glance.
#include "assetgen/DogCatalogue.h"

namespace assetgen {

// A function-local static, built on the first call and the same vector on every later call. Each
// entry gives the treatment name, selection name, coat, muzzle, ears, marking colour, markings,
// ear length and size. The marking colour is 0 only where the markings are None.
const std::vector<Dog>& dogCatalogue() {
  static const std::vector<Dog> dogs = {
      {"DoggyX", "doggy", 0xc08040, 0xf0d8b0, 0x8a5a2b, 0, Markings::None, 1.0, 1.0},
      {"DalmatianX", "dalmatian", 0xf4f4f0, 0xffffff, 0x303030, 0x202020, Markings::Spots, 1.0, 1.0},
      {"BassetHoundX", "bassethound", 0xd9a066, 0xffffff, 0x8a5a2b, 0xffffff, Markings::Patches, 1.45, 0.95},
      {"GreyDoggyX", "greyDoggy", 0x9a9aa4, 0xd0d0d8, 0x6a6a74, 0, Markings::None, 1.0, 1.0},
      {"BeagleX", "beagle", 0xe0a860, 0xffffff, 0x704020, 0x2a2222, Markings::Saddle, 1.2, 0.95},
      {"LabradorX", "labrador", 0x3a3030, 0x504444, 0x2a2020, 0, Markings::None, 1.0, 1.08},
      {"WhiteShepherdX", "whiteShepherd", 0xfafaf5, 0xffffff, 0xe0dcd2, 0, Markings::None, 0.85, 1.1},
      {"CharlesSpanielX", "charlesSpaniel", 0xf6f0e6, 0xffffff, 0xa0522d, 0xa0522d, Markings::Patches, 1.35, 0.9},
  };
  return dogs;
}

}  // namespace assetgen
