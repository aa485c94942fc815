// The game's shared state and the next-patient step (see GameState.h).
#include "game/GameState.h"

#include <limits>

#include "engine/base/ccTypes.h"
#include "engine/director/CCDirector.h"
#include "engine/support/CCUserSettings.h"
#include "engine/transitions/CCTransitionFade.h"
#include "game/ChooseScene.h"
#include "game/IntroScene.h"

using namespace canvas;

int32_t selectedDogIndex = 0;
int32_t selectedProblemKind = 0;
const char* const breedNames[8] = {"doggy",  "dalmatian", "bassethound",   "greyDoggy",
                                   "beagle", "labrador",  "whiteShepherd", "charlesSpaniel"};
std::string selectedBreedName;

namespace {

// Rows follow the order of breedNames, so row i - 1 belongs to dog i; some dogs share a coat word
// with another, such as the bassethound and the beagle, which both use "basset".
const DogInfo kDogs[8] = {
    {"doggy", "Doggy", "doggy", 0.9f},
    {"dalmatian", "Dalmatian", "dalmatian", 0.98f},
    {"bassethound", "BassetHound", "basset", 1.0f},
    {"greyDoggy", "GreyDoggy", "grey_doggy", 1.0f},
    {"beagle", "Beagle", "basset", 1.2f},
    {"labrador", "Labrador", "black", 0.9f},
    {"whiteShepherd", "WhiteShepherd", "dalmatian", 0.9f},
    {"charlesSpaniel", "CharlesSpaniel", "doggy", 1.2f},
};

}  // namespace

const DogInfo& GameState::dogForIndex(int32_t dogIndex) {
  // Index 8 takes the fallback branch yet still lands on kDogs[7], its own row; 0 (no pick yet),
  // negative values and 9 upward get that row too.
  return (dogIndex >= 1 && dogIndex <= 7) ? kDogs[dogIndex - 1] : kDogs[7];
}

GameState::Destination GameState::destinationForPress(int32_t press) {
  // Example: presses 1 and 2 lead to the dog selection, and 3 and 6 lead to the title; a count
  // held at the int32 maximum, 2147483647, is 1 more than a multiple of 3, so it keeps leading to
  // the selection.
  return press % 3 == 0 ? Destination::Title : Destination::DogSelection;
}

GameState::Destination GameState::goToNextPatient() {
  const int32_t press = incrementCounter(kNextPatientCount, true);
  const Destination destination = destinationForPress(press);
  CCScene* next = destination == Destination::Title ? IntroScene::scene() : ChooseScene::scene();
  CCDirector::sharedDirector()->replaceScene(CCTransitionFade::create(0.5f, next, ccColor3B{255, 255, 255}));
  return destination;
}

int32_t GameState::incrementCounter(const char* key, bool flush) {
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // A count read from an edited settings file may already be the largest; it stays there.
  int32_t value = settings->integerForKey(key);
  // Checking before the increment keeps the signed addition from overflowing.
  if (value < std::numeric_limits<int32_t>::max()) ++value;
  settings->setIntegerForKey(key, value);
  if (flush) settings->synchronize();
  return value;
}
