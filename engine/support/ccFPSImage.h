// The built-in PNG image of the statistics digits: 256 x 32 pixels, RGBA8, the glyphs '.', '/',
// '0'..'9' in white on transparent, each in its own 12-pixel-wide cell from the left edge.
#pragma once

namespace canvas {

const unsigned char* ccFPSImageData();
// Byte length of the PNG.
unsigned int ccFPSImageLength();

}  // namespace canvas
