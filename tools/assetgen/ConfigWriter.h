// The configuration files at the bundle root: the cross-promotion XML, configuration.plist and
// the app's information list.
#pragma once

#include "assetgen/BundleOutput.h"

namespace assetgen {

// The placeholder store id, the same in configuration.plist and Info.plist.
inline constexpr const char* kAppId = "1000000001";
// Three dot-separated pieces with "pawclinic" third: the kit derives its configuration name
// from the part after "quillfen." and the framework its bundle type from the ending.
inline constexpr const char* kBundleIdentifier = "com.quillfen.pawclinic";

bool writeConfiguration(BundleOutput& bundle);

}  // namespace assetgen
