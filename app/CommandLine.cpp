// Option reading.
#include "app/CommandLine.h"

#include "host/foundation/Printable.h"

namespace {

// The device options. Each one is read alone by the device profile as it comes, then all of them
// are read together after the loop.
const char* const kDeviceOptions[] = {"device", "scale", "frame", "orientation", "system-version", "model", "language"};

// An exact, case-sensitive match against kDeviceOptions, so "Device" is not a device option and
// ends up as an unknown option.
bool isDeviceOption(const std::string& name) {
  for (const char* d : kDeviceOptions) {
    if (name == d) return true;
  }
  return false;
}

// These options take a value, written after "=" or as the next argument. help, headless and
// verbose take none.
bool takesValue(const std::string& name) {
  return isDeviceOption(name) || name == "frames" || name == "screenshot" || name == "script" || name == "home" ||
         name == "seed";
}

// A whole number in [low, high], written in decimal digits alone (no sign, blank or exponent).
bool readNumber(const std::string& text, long long low, long long high, long long& out) {
  // The 18-digit cap keeps std::stoll in range (18 nines is below the long long maximum), so it
  // cannot throw here. Leading zeros pass: "007" reads 7.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const long long value = std::stoll(text);
  if (value < low || value > high) return false;
  out = value;
  return true;
}

std::string quoted(const std::string& text) { return "\"" + host::printable(text) + "\""; }

}  // namespace

const char* CommandLine::usage() {
  // The text lives in app/usage.txt, which scripts/play prints without a build.
  return
#include "app/Usage.inc"
      ;
}

// out is left untouched on any failure. Everything is built in options and moved into out only
// after every check passes.
bool CommandLine::parse(const std::vector<std::string>& arguments, CommandLine& out, std::string& error) {
  CommandLine options;
  std::vector<std::string> deviceArguments;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // "-h" is the only short form. Any other single-dash word fails as an unexpected argument.
    if (argument == "-h") {
      options.help = true;
      continue;
    }
    // Rejects a word without the "--" prefix and a bare "--".
    if (argument.rfind("--", 0) != 0 || argument.size() == 2) {
      error = "unexpected argument " + quoted(argument);
      return false;
    }
    // The name ends at the first "=": "--frames=5" gives name "frames" and value "5", and
    // "--home=a=b" gives value "a=b".
    size_t eq = argument.find('=');
    std::string name = argument.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    std::string value;
    if (takesValue(name)) {
      if (eq != std::string::npos) {
        value = argument.substr(eq + 1);
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken even when it looks like an option. "--seed --headless" reads
        // the seed text "--headless", which readNumber then rejects.
        value = arguments[++i];
      } else {
        error = "--" + host::printable(name) + " needs a value";
        return false;
      }
    } else if (eq != std::string::npos) {
      error = (name == "headless" || name == "help" || name == "verbose")
                  ? "--" + name + " takes no value"
                  : "unknown option --" + host::printable(name);
      return false;
    }

    long long number = 0;
    // A repeated option keeps its latest value, and the set holds its name once.
    options.given.insert(name);
    if (name == "help") {
      options.help = true;
    } else if (name == "headless") {
      options.headless = true;
    } else if (name == "verbose") {
      options.verbose = true;
    } else if (name == "frames") {
      if (!readNumber(value, 1, kMostFrames, number)) {
        error = "--frames: " + quoted(value) + " is not a whole number of frames from 1 to " +
                std::to_string(kMostFrames);
        return false;
      }
      options.frames = number;
    } else if (name == "seed") {
      // The full uint32 range, so the cast below never wraps.
      if (!readNumber(value, 0, 4294967295LL, number)) {
        error = "--seed: " + quoted(value) + " is not a whole number from 0 to 4294967295";
        return false;
      }
      options.seed = static_cast<std::uint32_t>(number);
    } else if (name == "screenshot" || name == "script" || name == "home") {
      // An empty value, as in "--script=", is refused because there is no file to name.
      if (value.empty()) {
        error = "--" + name + " needs a file name";
        return false;
      }
      (name == "screenshot" ? options.screenshot : name == "script" ? options.script : options.home) = value;
    } else if (isDeviceOption(name)) {
      // Each device option is kept in its "--name=value" form for the combined read after the
      // loop.
      deviceArguments.push_back("--" + name + "=" + value);
      std::string reason;
      // Reading this option alone first reports a bad value against its own name.
      if (!host::DeviceProfile::fromArguments({deviceArguments.back()}, options.device, &reason)) {
        error = "--" + name + ": " + reason;
        return false;
      }
    } else {
      error = "unknown option --" + host::printable(name);
      return false;
    }
  }
  // All device options together (a frame given before or after the device is kept).
  std::string reason;
  // Reads every device argument in the order given. This catches options that are valid alone but
  // conflict with each other.
  if (!host::DeviceProfile::fromArguments(deviceArguments, options.device, &reason)) {
    error = "the device options cannot be used together: " + reason;
    return false;
  }
  // The game's scenes are laid out for an upright screen, as a phone game locked to portrait is.
  if (options.device.isLandscape()) {
    error = "--orientation: the game is laid out for portrait only (portrait or upside-down)";
    return false;
  }
  // A frame wider than tall would be the same landscape screen, the game laid into it with bands.
  if (options.device.pixelWidth > options.device.pixelHeight) {
    error = "--frame: " + std::to_string(options.device.pixelWidth) + "x" +
            std::to_string(options.device.pixelHeight) +
            " is wider than tall; the game is laid out for portrait only (a frame no wider than it is tall)";
    return false;
  }
  // --frames and --screenshot apply only to a headless run. The first of the two that was given is
  // the one reported.
  if (!options.headless) {
    for (const auto& [given, option] : {std::pair{options.frames.has_value(), "--frames"},
                                        std::pair{!options.screenshot.empty(), "--screenshot"}}) {
      if (given) {
        error = std::string(option) + " needs --headless";
        return false;
      }
    }
  }
  out = std::move(options);
  return true;
}
