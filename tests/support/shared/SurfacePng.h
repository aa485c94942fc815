// What a GL surface shows, saved as a PNG file (tests' and benchmarks' screenshots).
#pragma once

#include <string>

namespace host {
class Surface;
}

namespace testsupport {

// Reads the surface's pixels (making it current), turns the GL rows top-down, drops the alpha
// (the screen shows none) and writes a PNG; false when it cannot be read or written.
bool saveSurfaceAsPng(host::Surface& surface, const std::string& path);

}  // namespace testsupport
