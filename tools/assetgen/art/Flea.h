// The flea: a round brown body, a small head with two feelers, six bent legs (the hind pair long,
// for jumping) and no wings. The flea close-up, the fleas hopping on the dog, the flea spray's
// label and the instruction cards all draw this one.
#pragma once

#include <cairo.h>

namespace assetgen::art {

// Draws the flea, head up, centred in the rectangle (x, y, w, h) at the largest size that fits.
void drawFlea(cairo_t* cr, double x, double y, double w, double h);

}  // namespace assetgen::art
