// Starts the shared audio manager without blocking the caller: the slow part, opening the sound
// device, runs on a thread of its own; the manager, its engine objects, its observers and its
// "initialised" notification are made on the main run loop, where engine objects belong.
#pragma once

namespace Chime {

class CDAsynchInitialiser {
 public:
  // Runs on the initialiser's thread: opens the device and hands it to the main run loop.
  void main();
  // Starts a new thread that runs main().
  static void start();
};

}  // namespace Chime
