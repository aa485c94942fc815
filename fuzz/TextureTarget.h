// The body of the compressed-texture fuzz targets: the input saved under a name whose ending
// chooses the container (".pvr", ".pvr.ccz", ".pvr.gz") and loaded by the texture cache on an
// offscreen GL context, with the asset key that enciphered containers need.
#pragma once

#include <cstdint>
#include <string>

#include <pawclinic/AssetKey.h>

#include "FuzzSupport.h"
#include "engine/support/ZipUtils.h"
#include "engine/textures/CCTextureCache.h"

namespace fuzzsupport {

inline void startTextureTarget() {
  quietLogs();
  startOffscreenGL();
  for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, pawclinic::kAssetKey[i]);
}

inline int fuzzTextureFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
  const std::string path = writeInput(data, size, name);
  canvas::CCTextureCache::sharedTextureCache()->addPVRImage(path.c_str());
  drain();
  return 0;
}

}  // namespace fuzzsupport
