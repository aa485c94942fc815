// Runs the program: the launch through AppController, then the frame loop in a window (the
// display's timing, the window's events) or headless (offscreen on a manual clock at 1/60 s a
// frame, with the script's events played through the same input mapping), a screenshot of the
// last frame, and the tear-down. A script in a window plays on the same manual clock, each frame
// shown at its time, so it runs as it does headless and is seen and heard. Needs the process's engine application (AppDelegate) to exist.
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Script.h"
#include "host/foundation/ManualClock.h"
#include "host/input/InputMapper.h"

class AppController;

class Launcher {
 public:
  Launcher(CommandLine options, Script script);
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // The whole run; the program's exit status: 0, or 1 when the program cannot go on (no display,
  // an unusable home, no GL surface, no screenshot written), with one line on standard error.
  int run();

  // The steps of run(), for tests. launch() applies the options and launches; false when the
  // program cannot go on.
  bool launch();
  // The frame loop after launch(); its exit status.
  int runLoop();
  // On the manual clock: plays the script's events due by the next frame, then draws it (1/60 s later).
  void advanceFrame();
  // Plays one event through the input mapping now.
  void play(const ScriptEvent& event);
  // Writes the last frame (view layer included) as a PNG; false with the reason in error.
  bool writeScreenshot(const std::string& path, std::string* error = nullptr);
  // Ends the engine and forgets the application delegate.
  void tearDown();

  AppController* controller() const { return controller_.get(); }
  host::InputMapper* input() const { return input_; }
  // True once a quit was asked for (the window closed, a script's "state quit", a stop signal).
  bool quitRequested() const { return quit_; }
  std::int64_t framesDrawn() const { return frame_; }
  // Frames the headless run draws.
  std::int64_t frameCount() const;

 private:
  class Relay;
  void configureInput(host::InputMapper& mapper);
  // Writes "pawclinic: reason" on standard error; false.
  static bool stopWith(const std::string& reason);
  // When a stop signal came (host::StopSignals), closes the game as closing its window does.
  void closeOnStopSignal();
  int runWindowed();
  int runHeadless();
  int playScriptInWindow();

  CommandLine options_;
  Script script_;
  std::size_t nextEvent_ = 0;
  std::int64_t frame_ = 0;
  bool quit_ = false;
  std::unique_ptr<host::ManualClock> clock_;
  host::Clock* previousClock_ = nullptr;
  std::shared_ptr<AppController> controller_;
  std::unique_ptr<Relay> relay_;
  host::InputMapper headlessInput_;
  host::InputMapper* input_ = nullptr;  // the window's (owned by the GL view) or headlessInput_
};
