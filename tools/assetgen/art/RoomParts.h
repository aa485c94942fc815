// The treatment room's groups of pictures (each in its own file, registered from RoomArt.cpp) and
// the few helpers they share: fur in a coat's colour, icons turned grey, the magnifier's lens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <cairo.h>

#include "assetgen/Colour.h"

namespace assetgen::art {

class ArtRegistry;
struct ArtPiece;
class Scatter;

void registerCloseUpArt(ArtRegistry& r);     // the magnifier's views and what sits in them (CloseUpArt.cpp)
void registerBodyProblemArt(ArtRegistry& r);  // splinters, glass, cuts, rash, mud, hair on the dog (BodyProblemArt.cpp)
void registerXrayArt(ArtRegistry& r);        // the x-ray backdrop, screen, breaks and toys (XrayArt.cpp)
void registerEarArt(ArtRegistry& r);         // the ear game's ear, spot, rim and darkness (EarArt.cpp)

// A colour of the art kit's shades back as a hex value, for the kit's fills that take one.
std::uint32_t hexOf(const Colour& c);

// True for coats so dark that fur details are drawn lighter rather than darker.
bool darkCoat(std::uint32_t coat);

// Short soft strokes of fur in shades of the coat over a rectangle, leaning towards `angle`
// (radians, 0 = right, pi/2 = down), `count` of them `length` points long.
void furStrokes(cairo_t* cr, std::uint32_t coat, Scatter& s, double x, double y, double w, double h,
                int count, double length, double angle);

// Adds the path of a lock of hair: a tapered curved wisp from its root (x0, y0) to its tip
// (x1, y1), bulging `bend` points to its left, `width` across at the root.
void hairLock(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, double width);

// An icon of the set drawn grey (its colours taken out), lightened by `lift` (0..1): for the
// x-ray's ghostly toys and for particle textures the game tints.
void drawGreyIcon(cairo_t* cr, const std::string& icon, double x, double y, double w, double h, double lift);
// The same for any drawing: what `draw` paints, in greys, lightened by `lift`.
void drawGrey(cairo_t* cr, double lift, const std::function<void()>& draw);

// The magnifier: a round glass in a metal rim filling the picture. `inside` paints what the glass
// shows (clipped to the glass); the rim and the glass's shine go on top.
void magnifierLens(cairo_t* cr, const ArtPiece& p, const std::function<void(cairo_t*, double cx, double cy, double r)>& inside);

}  // namespace assetgen::art
