// The treatment scene's test fixture: the game fixture (offscreen GL view at a device profile,
// manual clock, seeded random source, synthetic touches, audio record) with a visit of a chosen
// dog and opening problem, and small helpers to find the scene's nodes and move time on.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameTestFixture.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/GameState.h"
#include "game/WorkScene.h"
#include "pawclinic/AssetKey.h"

namespace worktest {

class WorkSceneTest : public gametest::GameTestFixture {
 public:
  // Opens the screen as the launch does, with the asset key the dogs' skeleton files need.
  void openVisitScreen(const gametest::DeviceScreen& screen) {
    openScreen(screen);
    for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, pawclinic::kAssetKey[i]);
  }

  // Picks the dog and the opening problem and runs a new treatment scene (replacing any other).
  WorkScene* newVisit(int dog, int problem) {
    selectedDogIndex = dog;
    selectedProblemKind = problem;
    canvas::CCScene* scene = WorkScene::scene();
    runScene(scene);
    work = static_cast<WorkScene*>(scene->getChildren()->objectAtIndex(0));
    return work;
  }

  WorkScene* startVisit(const gametest::DeviceScreen& screen, int dog, int problem) {
    openVisitScreen(screen);
    newVisit(dog, problem);
    tick();
    return work;
  }

  // Ends the opening problem at once and lets the tray slide in.
  void skipFirstProblem() {
    work->endFirstProblem();
    advance(0.6);
  }

  // The centre of a tray button in scene coordinates.
  canvas::CCPoint buttonCentre(int buttonTag) { return work->buttonWorldPosition(work->trayButton(buttonTag)); }

  // Saves the last frame when WORKSCENE_SHOTS names a folder (for looking at the scene).
  void shot(const std::string& name) {
    if (const char* folder = std::getenv("WORKSCENE_SHOTS")) savePng(std::string(folder) + "/" + name + ".png");
  }

  // How many star-burst chimes were asked for.
  size_t chimes() { return audioCallsOf("playEffect", "vamp_chime_short.mp3").size(); }

  // The number of problemLayer children with the tag.
  int countTagged(canvas::CCNode* parent, int tag) {
    int n = 0;
    canvas::CCArray* children = parent->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
      if (static_cast<canvas::CCNode*>(children->objectAtIndex(i))->getTag() == tag) ++n;
    return n;
  }

  WorkScene* work = nullptr;  // owned by the running scene
};

}  // namespace worktest
