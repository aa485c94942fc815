// The body of the image fuzz targets: the host's decoders, and the engine's image object that
// the texture loaders use (its own WebP path included). One target per format keeps each
// corpus to one kind of file.
#pragma once

#include <cstdint>

#include "FuzzSupport.h"
#include "engine/platform/CCImage.h"
#include "host/image/ImageCodec.h"

namespace fuzzsupport {

inline int fuzzImage(const std::uint8_t* data, std::size_t size, canvas::CCImageFormat format) {
  host::DecodedImage image;
  host::ImageCodec::decode(data, size, image);
  auto* engineImage = new canvas::CCImage();
  engineImage->initWithImageData(data, static_cast<long>(size), format);
  engineImage->release();
  return 0;
}

}  // namespace fuzzsupport
