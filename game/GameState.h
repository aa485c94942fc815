// The state the game scenes share: the dog the player picked with the problem group it came
// with, the fixed table of the eight dogs, the game's settings keys, and the next-patient step
// that counts the visits and chooses the scene that follows. Main thread only.
#pragma once

#include <cstdint>
#include <string>

// The dog picked in the dog selection, 1..8 (0 until the first pick). Not persisted.
extern int32_t selectedDogIndex;
// The problem group that opens the visit, 1..5 (0 until the first pick). Not persisted.
extern int32_t selectedProblemKind;
// The selection's skeleton names of dogs 1..8 (index 0..7).
extern const char* const breedNames[8];
// The chosen dog's breed name: empty from before main; nothing in the game reads it yet.
extern std::string selectedBreedName;

// One row of the dog table.
struct DogInfo {
  const char* breedName;     // the selection's skeleton name
  const char* skeletonBase;  // the treatment skeleton is "qf9/<base>X.qf9" with "<base>X.atlas"
  const char* coatWord;      // fills the coat-coloured image names
  float voicePitch;          // the pitch of every dog sound
};

class GameState {
 public:
  // Settings keys of the game (in the settings store).
  static constexpr const char* kSoundDisabled = "soundDisabled";
  static constexpr const char* kNextPatientCount = "nextPatientCount";
  static constexpr const char* kChooseSceneCounter = "chooseSceneCounter";
  static constexpr const char* kChooseSceneEntered = "ChooseSceneEntered";
  static constexpr const char* kIntroSceneEnteredCount = "introSceneEnteredCount";
  static constexpr const char* kHasPlayedBefore = "hasPlayedBefore";

  // The row of a dog index: rows 1..7 for those indices, row 8 for every other value.
  static const DogInfo& dogForIndex(int32_t dogIndex);

  enum class Destination { DogSelection, Title };
  // Where the next-patient press number n leads: the title when n is a multiple of 3.
  static Destination destinationForPress(int32_t press);
  // The treatment scene's next-patient step: counts the press in nextPatientCount (flushed at
  // once) and replaces the running scene through a 0.5 s fade through white with the dog
  // selection, or the title on every third press. Answers the destination.
  static Destination goToNextPatient();

  // Reads an integer key, stores it plus one (a count already at the largest stays there) and
  // answers the new value (flushed when asked).
  static int32_t incrementCounter(const char* key, bool flush);
};
