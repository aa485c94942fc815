// What one image is: its name, where it goes in the bundle and its size.
#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

// Where the image lives.
enum class Place {
  Sheet0,          // a frame of pc_work0.plist, in both device folders
  Sheet1,          // a frame of pc_work1.plist, in both device folders
  Files,           // a loose file in "iphone/" (1x) and "ipad/" (2x)
  FilesAndSheet1,  // both a loose file and a frame of pc_work1.plist
  Root,            // a file at the bundle root, at the pixel size given
};

struct ImageEntry {
  std::string name;           // exactly as the code asks for it, folder included
  Place place = Place::Files;
  int width = 0, height = 0;  // points
  std::uint32_t coat = 0;     // pictures drawn per coat: the coat's colour; 0 for the others
  bool opaque = false;        // written without alpha
  bool fullScreen = false;    // sized to the device's design screen instead of width x height
  bool coversTallPhones = false;  // full-screen backdrop: in "ipad" also as tall as a 2x phone
  double rootScale = 1;       // Root only: pixels per point ("@2x" files use 2)
};

// A device folder of the bundle.
struct Device {
  const char* folder;  // "iphone" or "ipad"
  int scale;           // pixels per point
  int screenWidth;     // design screen in points
  int screenHeight;
  int tallestHeight;   // the tallest design screen the folder serves
};

// "ipad" serves the tablets (384x512 points) and the 2x phones (320x568 at their tallest).
inline constexpr Device kPhone{"iphone", 1, 320, 480, 480};
inline constexpr Device kTablet{"ipad", 2, 384, 512, 568};

// The pixel size of a device-folder image.
inline void pixelSize(const ImageEntry& s, const Device& d, int& w, int& h) {
  if (s.fullScreen) {
    w = d.screenWidth * d.scale;
    h = (s.coversTallPhones ? d.tallestHeight : d.screenHeight) * d.scale;
  } else {
    w = s.width * d.scale;
    h = s.height * d.scale;
  }
}

}  // namespace assetgen
