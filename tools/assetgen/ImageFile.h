// Encodes a drawn surface as PNG (straight alpha, or RGB when the surface has none) or JPEG.
#pragma once

#include <string>

#include <cairo.h>

namespace assetgen {

// The encoded bytes; empty on failure. The encoding is chosen by the name's ending (".jpg" is
// JPEG, anything else PNG).
std::string encodeImage(cairo_surface_t* surface, const std::string& name);

}  // namespace assetgen
