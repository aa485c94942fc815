// The progress overlay stand-in: a dark square with a spinning indicator in the middle of the key
// window, over everything the window holds when it is shown. It takes no touches. What callers
// ask (show, dismiss) is recorded in order so tests can read it. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace host {

class View;

class ProgressOverlay {
 public:
  // Shows the overlay in the key window, or brings it to the front when it is already up. Without
  // a key window nothing is shown (a log line); the call is recorded all the same.
  static void show();
  // Takes the overlay away; nothing happens when it is not up.
  static void dismiss();
  static bool isVisible();
  // The overlay's view while it is up, else null (tests read its place and colour).
  static std::shared_ptr<View> view();

  // "show" and "dismiss", one entry per call, in order.
  static std::vector<std::string> history();
  // Takes the overlay away and forgets the history (tests).
  static void reset();

  static constexpr float kSide = 100;  // the square, in points
};

}  // namespace host
