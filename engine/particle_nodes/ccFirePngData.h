// The built-in PNG image (32 x 32 pixels, RGBA8) that the preset emitters draw their particles
// with: a soft white disc fading out from the centre.
#pragma once

namespace canvas {

const unsigned char* ccFirePngData();
// Byte length of the PNG.
unsigned int ccFirePngLength();

}  // namespace canvas
