// The app bundle: the read-only folder holding the executable, Info.plist and the resources.
// Its path is $PAWCLINIC_BUNDLE when set, else the folder of the running executable; tests set
// their own with setMainPath.
#pragma once

#include <string>

#include "host/foundation/PlistValue.h"

namespace host {

class Bundle {
 public:
  // The bundle folder (no trailing "/").
  static std::string mainPath();
  // Replaces the bundle folder (tests); an empty text goes back to the default.
  static void setMainPath(const std::string& path);

  // The path of the regular file or folder named name inside subdirectory (relative to the
  // bundle, may be empty), or an empty text when there is none.
  static std::string pathForResource(const std::string& name, const std::string& subdirectory);

  // Info.plist of the bundle, as a dictionary (Null when missing or unreadable).
  static PlistValue infoDictionary();
  // One value of Info.plist (Null when absent).
  static PlistValue infoValue(const std::string& key);
};

}  // namespace host
