// The device the program pretends to run on: interface idiom, screen scale, frame size in pixels,
// interface orientation, system version, model and language. The program sets it from its command
// line, tests set it directly; the view, the keyboard and the accelerometer read the current one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host {

// The numbers are fixed: the engine compares these values.
enum class DeviceIdiom { Phone = 0, Tablet = 1 };
enum class InterfaceOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4
};

// A rectangle in screen points, origin top-left, y down.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// What a device profile may hold: each side of the frame from 64 to 16384 pixels, the longer
// side at most 3 times the shorter, a scale of 1, 2 or 3 pixels per point (the screens the game
// knows), a system version of one to three whole numbers of up to three digits each ("11.0"), a
// model and a language of 1 to 64 characters without control characters.
constexpr int kMinFrameSide = 64;
constexpr int kMaxFrameSide = 16384;
constexpr int kMaxFrameAspect = 3;
constexpr std::size_t kMaxDeviceWord = 64;

struct DeviceProfile {
  DeviceIdiom idiom = DeviceIdiom::Phone;
  float scale = 2;       // pixels per point
  int pixelWidth = 640;  // the frame in the current orientation
  int pixelHeight = 1136;
  InterfaceOrientation orientation = InterfaceOrientation::Portrait;
  std::string systemVersion = "11.0";
  std::string model = "iPhone";
  std::string language = "en";

  // A 4-inch phone (640x1136, scale 2) or a 9.7-inch tablet (1536x2048, scale 2), portrait.
  static DeviceProfile phone();
  static DeviceProfile tablet();

  // The profile everything reads; phone() until another is set. Main thread.
  static const DeviceProfile& current();
  static void setCurrent(const DeviceProfile& profile);

  // Reads "--device=phone|tablet", "--scale=1|2|3", "--frame=WxH" (pixels), "--orientation=portrait|
  // upside-down|landscape-right|landscape-left", "--system-version=V", "--model=M",
  // "--language=L" over the phone profile; other arguments are left to others. Without --frame
  // the device's own frame is used, turned for a landscape orientation. False for a value that
  // cannot be read or lies outside the ranges above; the profile is then left unchanged and the
  // reason (what the value must be, the value quoted) goes to error, or to the log without one.
  static bool fromArguments(const std::vector<std::string>& arguments, DeviceProfile& profile,
                            std::string* error = nullptr);

  // The leading number of the system version ("11.0" gives 11, "8.1.2" gives 8.1); 0 if none.
  float systemVersionNumber() const;
  bool isLandscape() const {
    return orientation == InterfaceOrientation::LandscapeRight ||
           orientation == InterfaceOrientation::LandscapeLeft;
  }
  float pointWidth() const { return pixelWidth / scale; }
  float pointHeight() const { return pixelHeight / scale; }
  // Where the on-screen keyboard stands when shown: full width along the bottom of the frame,
  // as tall as the idiom's keyboard in this orientation.
  ScreenRect keyboardFrame() const;
};

}  // namespace host
