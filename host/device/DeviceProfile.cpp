// Device profile presets, the current profile and command-line reading.
#include "host/device/DeviceProfile.h"

#include <algorithm>
#include <cstdlib>

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"

namespace host {
namespace {

// Built from phone() on first use. current() hands out a reference to this one object, so a later
// setCurrent changes what earlier holders of that reference read.
DeviceProfile& currentProfile() {
  static DeviceProfile profile = DeviceProfile::phone();
  return profile;
}

std::string quoted(const std::string& value) { return "\"" + printable(value) + "\""; }

// A whole number written in decimal digits alone (no sign, blank or exponent) in [low, high].
bool wholeNumber(const std::string& text, int low, int high, int& out) {
  // At most nine digits keeps std::stoi inside int range (999999999 < 2147483647), so it cannot
  // throw. Leading zeros pass: "007" gives 7.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int value = std::stoi(text);
  if (value < low || value > high) return false;
  out = value;
  return true;
}

// Why a frame "WxH" cannot be used; empty when it can (then w and h hold it).
std::string frameProblem(const std::string& value, int& w, int& h) {
  // The text is split at the first 'x': "640x1136" gives "640" and "1136". A second 'x' leaves a
  // non-digit in the right part, so the format check fails.
  const size_t x = value.find('x');
  const auto digits = [](const std::string& s) {
    return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
  };
  if (x == std::string::npos || !digits(value.substr(0, x)) || !digits(value.substr(x + 1))) {
    return quoted(value) + " is not WxH, two whole numbers of pixels";
  }
  // On a range or aspect failure w may already hold a number; fromArguments then discards the
  // whole profile.
  if (!wholeNumber(value.substr(0, x), kMinFrameSide, kMaxFrameSide, w) ||
      !wholeNumber(value.substr(x + 1), kMinFrameSide, kMaxFrameSide, h)) {
    return quoted(value) + ": each side is from " + std::to_string(kMinFrameSide) + " to " +
           std::to_string(kMaxFrameSide) + " pixels";
  }
  // For example, "64x200" is refused because 200 > 3 * 64 = 192, while "64x192" passes.
  if (std::max(w, h) > kMaxFrameAspect * std::min(w, h)) {
    return quoted(value) + ": the longer side may be at most " + std::to_string(kMaxFrameAspect) +
           " times the shorter";
  }
  return std::string();
}

// One to three whole numbers of up to three digits, joined by dots.
bool versionNumber(const std::string& text) {
  size_t parts = 0, start = 0;
  for (;;) {
    const size_t dot = text.find('.', start);
    const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos)
      return false;
    if (++parts > 3) return false;
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}

// A model or a language: a short text with nothing to escape.
bool deviceWord(const std::string& text) {
  // printable leaving the text unchanged means it held nothing that needed escaping.
  return !text.empty() && text.size() <= kMaxDeviceWord && printable(text) == text;
}

}  // namespace

// The field initializers in the header are the phone preset.
DeviceProfile DeviceProfile::phone() { return DeviceProfile(); }

// Scale, orientation, system version and language keep the phone defaults.
DeviceProfile DeviceProfile::tablet() {
  DeviceProfile p;
  p.idiom = DeviceIdiom::Tablet;
  p.pixelWidth = 1536;
  p.pixelHeight = 2048;
  p.model = "iPad";
  return p;
}

const DeviceProfile& DeviceProfile::current() { return currentProfile(); }

void DeviceProfile::setCurrent(const DeviceProfile& profile) { currentProfile() = profile; }

bool DeviceProfile::fromArguments(const std::vector<std::string>& arguments, DeviceProfile& profile,
                                  std::string* error) {
  // Each call starts again from the phone preset, not from profile. The caller's profile is
  // written only at the end, when every argument has been read.
  DeviceProfile p = phone();
  bool frameGiven = false;
  // The reason goes to error when one is given, otherwise to the log. It returns false so that
  // each branch can simply return fail(...).
  const auto fail = [error](const std::string& argument, const std::string& reason) {
    if (error) {
      *error = reason;
    } else {
      logWrite("Device profile: cannot read " + printable(argument) + " (" + reason + ")\n");
    }
    return false;
  };
  for (const std::string& argument : arguments) {
    size_t eq = argument.find('=');
    // Arguments without a leading "--" or without '=' are skipped. So are unknown keys, which
    // match no branch below.
    if (argument.rfind("--", 0) != 0 || eq == std::string::npos) continue;
    std::string key = argument.substr(2, eq - 2);
    std::string value = argument.substr(eq + 1);
    if (key == "device") {
      if (value != "phone" && value != "tablet")
        return fail(argument, quoted(value) + " is not phone or tablet");
      // Arguments apply in order, so "--model=X --device=tablet" ends with model "iPad". A --frame
      // given before --device keeps its size: "--frame=800x600 --device=tablet" stays 800x600.
      DeviceProfile preset = value == "tablet" ? tablet() : phone();
      p.idiom = preset.idiom;
      p.model = preset.model;
      if (!frameGiven) {
        p.pixelWidth = preset.pixelWidth;
        p.pixelHeight = preset.pixelHeight;
      }
    } else if (key == "scale") {
      int scale = 0;
      if (!wholeNumber(value, 1, 3, scale))
        return fail(argument, quoted(value) + " is not 1, 2 or 3 (pixels per point)");
      p.scale = static_cast<float>(scale);
    } else if (key == "frame") {
      // frameProblem writes straight into p's width and height.
      const std::string problem = frameProblem(value, p.pixelWidth, p.pixelHeight);
      if (!problem.empty()) return fail(argument, problem);
      frameGiven = true;
    } else if (key == "orientation") {
      if (value == "portrait") {
        p.orientation = InterfaceOrientation::Portrait;
      } else if (value == "upside-down") {
        p.orientation = InterfaceOrientation::PortraitUpsideDown;
      } else if (value == "landscape-right") {
        p.orientation = InterfaceOrientation::LandscapeRight;
      } else if (value == "landscape-left") {
        p.orientation = InterfaceOrientation::LandscapeLeft;
      } else {
        return fail(argument,
                    quoted(value) + " is not portrait, upside-down, landscape-right or landscape-left");
      }
    } else if (key == "system-version") {
      if (!versionNumber(value)) {
        return fail(argument, quoted(value) +
                                  " is not a version such as 11.0 (one to three whole numbers of up "
                                  "to three digits, joined by dots)");
      }
      p.systemVersion = value;
    } else if (key == "model" || key == "language") {
      if (!deviceWord(value)) {
        return fail(argument, quoted(value) + " is not 1 to " + std::to_string(kMaxDeviceWord) +
                                  " characters without control characters");
      }
      (key == "model" ? p.model : p.language) = value;
    }
  }
  // The presets are portrait frames; a landscape device shows them turned.
  if (!frameGiven && p.isLandscape()) std::swap(p.pixelWidth, p.pixelHeight);
  profile = p;
  return true;
}

float DeviceProfile::systemVersionNumber() const { return std::strtof(systemVersion.c_str(), nullptr); }

// Worked example: a portrait phone of 640x1136 at scale 2 is 320x568 points, so with 216 the
// keyboard's y is 352. A landscape tablet of 2048x1536 is 1024x768 points, so with 352 its y is
// 416.
ScreenRect DeviceProfile::keyboardFrame() const {
  // Heights of the system keyboards in points, portrait and landscape.
  float height =
      idiom == DeviceIdiom::Tablet ? (isLandscape() ? 352.0f : 264.0f) : (isLandscape() ? 162.0f : 216.0f);
  ScreenRect r;
  r.width = pointWidth();
  r.height = height;
  r.x = 0;
  r.y = pointHeight() - height;
  return r;
}

}  // namespace host
