// The program's command line: the device options (as the device profile reads them; a phone by
// default), the app home, the random seed and the headless run with its frames, screenshot and
// script. Options take their value after "=" or as the next argument; "-h" is "--help". The game
// is laid out for portrait only: a landscape orientation or a frame wider than tall is a mistake.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/device/DeviceProfile.h"

struct CommandLine {
  // The longest run: 10,000,000 frames (about 46 hours at 60 frames a second).
  static constexpr std::int64_t kMostFrames = 10000000;

  bool help = false;
  // The log's diagnostic lines too (as PAWCLINIC_VERBOSE=1 does).
  bool verbose = false;
  // Offscreen, on the manual clock (1/60 s a frame), with the null sound device.
  bool headless = false;
  // Frames a headless run draws, 1 to kMostFrames; unset: one second past the script's last
  // event (or 60).
  std::optional<std::int64_t> frames;
  std::string screenshot;  // PNG of the last frame, view layer included
  std::string script;      // timed input events
  std::string home;        // the app home folder
  std::optional<std::uint32_t> seed;
  host::DeviceProfile device = host::DeviceProfile::phone();
  // The names of the options given ("seed", "frame", ...).
  std::set<std::string> given;

  // Reads the arguments (without the program name). False with error naming the option and
  // what is wrong with it (a value quoted as printable text; a number's range stated).
  static bool parse(const std::vector<std::string>& arguments, CommandLine& out, std::string& error);
  static const char* usage();
};
