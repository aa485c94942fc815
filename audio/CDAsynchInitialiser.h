// Creates the shared audio manager on a thread of its own.
#pragma once

namespace Chime {

class CDAsynchInitialiser {
 public:
  // Runs on the initialiser's thread.
  void main();
  // Starts a new thread that runs main().
  static void start();
};

}  // namespace Chime
