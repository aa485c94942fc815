// A scene that times its own visit (the transforms and the draw calls, with the driver's work on
// this thread) and counts the draws it issues. The game's layers are added to it as their own
// scene() factories add them to a plain scene.
#pragma once

#include "engine/nodes/CCScene.h"
#include "support/BenchClock.h"

namespace bench {

class TimedScene : public canvas::CCScene {
 public:
  // Autoreleased; null when the scene cannot initialise.
  static TimedScene* create();

  void visit() override;

  void resetTimers();
  PhaseTimer visitTimer;
  unsigned long drawCalls = 0;  // since the last reset
};

}  // namespace bench
