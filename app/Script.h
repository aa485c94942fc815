// A headless run's input: timed events read from a text file, one a line:
//   <seconds> down|move|up X Y        a finger (the mouse) at screen points X, Y
//   <seconds> key return|backspace    an editing key
//   <seconds> text <UTF-8 text>       typed text (the rest of the line)
//   <seconds> state minimise|restore|focus-lost|focus-gained|low-memory|quit
// Times are seconds from 0 to kLatestTime; X and Y lie within kPointRange times the screen's size
// either way (checked against the device once the options are known, checkPoints()). A line holds
// no control character other than a tab; a leading UTF-8 byte-order mark is skipped.
// A "#" at the start of a word starts a comment, on a line of its own or after an event (a "#"
// inside a word, as in typed text, is kept). Times count from launch and never go back.
// A first line "#! --device=phone --frame=320x480 --scale=1 --seed=7" holds the options the
// script was recorded with: the device options, --seed and --frames, each written --name=value.
// The program uses them wherever its command line does not set the same option.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "host/input/WindowEvents.h"

struct ScriptEvent {
  enum class Kind { Pointer, Key, Text, State };
  double time = 0;
  Kind kind = Kind::Pointer;
  host::PointerPhase phase = host::PointerPhase::Down;
  double x = 0, y = 0;  // screen points, within kPointRange screens of the origin once checked
  host::EditingKey key = host::EditingKey::Return;
  std::string text;
  host::WindowState state = host::WindowState::FocusGained;
  int line = 0;
};

class Script {
 public:
  // The latest time an event may have: 100,000 s (a little under 28 hours; the run it makes stays
  // well within CommandLine::kMostFrames).
  static constexpr double kLatestTime = 100000;
  // The largest script file: 4 MiB (a whole visit takes about 75 KB).
  static constexpr std::size_t kMostBytes = 4 * 1024 * 1024;
  // How far a touch may lie from the screen: X from -10 to 10 times its width in points, Y the
  // same with its height (a drag that leaves the screen is a touch too; farther is a mistake).
  static constexpr int kPointRange = 10;

  // Reads the script file at path into text: a readable regular file (a link to one included) of
  // at most kMostBytes. A folder, a device, a pipe or a socket is refused without being read (a
  // pipe is opened without waiting for a writer). False with error "FILE ...: reason".
  static bool readFile(const std::string& path, std::string& text, std::string& error);
  // Reads a script file. False with error "FILE:LINE: reason" (or the readFile error).
  static bool load(const std::string& path, Script& out, std::string& error);
  // Reads script text; name stands for the file in error messages.
  static bool parse(const std::string& text, const std::string& name, Script& out, std::string& error);

  const std::vector<ScriptEvent>& events() const { return events_; }
  // The options of the first line "#! ...", as written (none without that line).
  const std::vector<std::string>& options() const { return options_; }
  // Reads the script's options into options, which holds the command line `arguments` as read,
  // for every option that the command line does not set itself. False with error
  // "FILE:1: reason" when they cannot be used. note says which options the script set (empty
  // when it set none).
  bool applyOptions(const std::vector<std::string>& arguments, CommandLine& options, std::string& error,
                    std::string& note) const;
  // Checks that every touch's X and Y lie within kPointRange times the device's screen (in points)
  // either way. False with error "FILE:LINE: reason" for the first that does not.
  bool checkPoints(const host::DeviceProfile& device, std::string& error) const;
  // The time of the last event (0 without events).
  double duration() const { return events_.empty() ? 0 : events_.back().time; }

 private:
  std::vector<ScriptEvent> events_;
  std::vector<std::string> options_;
  std::string name_;  // the file, in messages
};
