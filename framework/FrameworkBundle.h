// The framework's own resource folder ("HollyvetFramework.bundle" beside the loaded library),
// where its resources such as the "config" defaults list are looked up.
#pragma once

#include <string>

class FrameworkBundle {
 public:
  // The folder, or an empty text when it does not exist.
  static std::string path();
  // Replaces the folder (tests); an empty text goes back to the one beside the library.
  static void setPath(const std::string& path);
  // The path of a regular file in the folder, or an empty text when there is none.
  static std::string pathForResource(const std::string& fileName);
};
