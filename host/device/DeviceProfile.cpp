// Device profile presets, the current profile and command-line reading.
#include "host/device/DeviceProfile.h"

#include <cstdlib>
#include <optional>

#include "host/foundation/Log.h"

namespace host {
namespace {

DeviceProfile& currentProfile() {
  static DeviceProfile profile = DeviceProfile::phone();
  return profile;
}

bool fail(const std::string& argument) {
  logWrite("Device profile: cannot read " + argument + "\n");
  return false;
}

// A positive number filling the whole text.
std::optional<float> positiveNumber(const std::string& text) {
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(value > 0)) return std::nullopt;
  return value;
}

}  // namespace

DeviceProfile DeviceProfile::phone() { return DeviceProfile(); }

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

bool DeviceProfile::fromArguments(const std::vector<std::string>& arguments, DeviceProfile& profile) {
  DeviceProfile p = phone();
  bool frameGiven = false;
  for (const std::string& argument : arguments) {
    size_t eq = argument.find('=');
    if (argument.rfind("--", 0) != 0 || eq == std::string::npos) continue;
    std::string key = argument.substr(2, eq - 2);
    std::string value = argument.substr(eq + 1);
    if (key == "device") {
      if (value != "phone" && value != "tablet") return fail(argument);
      DeviceProfile preset = value == "tablet" ? tablet() : phone();
      p.idiom = preset.idiom;
      p.model = preset.model;
      if (!frameGiven) {
        p.pixelWidth = preset.pixelWidth;
        p.pixelHeight = preset.pixelHeight;
      }
    } else if (key == "scale") {
      auto scale = positiveNumber(value);
      if (!scale) return fail(argument);
      p.scale = *scale;
    } else if (key == "frame") {
      size_t x = value.find('x');
      auto w = positiveNumber(value.substr(0, x == std::string::npos ? 0 : x));
      auto h = positiveNumber(x == std::string::npos ? "" : value.substr(x + 1));
      if (!w || !h || *w != static_cast<int>(*w) || *h != static_cast<int>(*h)) return fail(argument);
      p.pixelWidth = static_cast<int>(*w);
      p.pixelHeight = static_cast<int>(*h);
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
        return fail(argument);
      }
    } else if (key == "system-version") {
      if (value.empty()) return fail(argument);
      p.systemVersion = value;
    } else if (key == "model") {
      if (value.empty()) return fail(argument);
      p.model = value;
    } else if (key == "language") {
      if (value.empty()) return fail(argument);
      p.language = value;
    }
  }
  // The presets are portrait frames; a landscape device shows them turned.
  if (!frameGiven && p.isLandscape()) std::swap(p.pixelWidth, p.pixelHeight);
  profile = p;
  return true;
}

float DeviceProfile::systemVersionNumber() const { return std::strtof(systemVersion.c_str(), nullptr); }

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
