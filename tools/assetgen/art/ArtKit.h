// The art kit: the one style every picture of the bundle is drawn in, and the helpers that draw it.
//
// THE STYLE, in short: flat, friendly and round, like the icon set it sits beside (Fluent Emoji
// "flat"). Shapes are filled with one colour of the palette below, lightened a little towards the
// top (soft gradient, `fillSoft`), rounded at every corner, and outlined with ONE line weight
// (`kLine`) in a darker tone of their own fill (`outlineOf`), never black. Things that stand on
// something get a soft ground shadow (`softShadow`). Highlights are a white shine at alpha 0.35
// on the upper left. No hard black, no thin hairlines, no grids, and no text except where the
// game shows words (titles, button words, banners, the dogs' names): there `drawText` (rounded bold
// font, white with a dark outline).
//
// UNITS: every function works in points, in the picture's own rectangle (0, 0, w, h). The caller
// has already scaled the context to pixels (1 at the phone's 1x, 2 at the tablet's 2x), so icons
// and strokes come out sharp at both sizes. Do not scale by hand.
//
// ICONS: `drawIcon(cr, "stethoscope", x, y, w, h)` renders one picture of the icon set into a
// rectangle, centred, keeping its proportions. The names are the set's own; list them with
//   python3 -c "import json;print(*json.load(open('$(scripts/fetch-icons)/icons.json'))['icons'])"
// (aliases are names too). An unknown name logs a message and makes the generator fail.
//
// DRAWINGS are registered by entry name in one of the group files (see ArtRegistry.h); a drawing
// gets the cairo context (clipped to its rectangle) and an `ArtPiece` with the entry and its size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>

#include "assetgen/Colour.h"

namespace assetgen {
class LabelFont;
}

namespace assetgen::art {

class IconSet;

// Palette: the icon set's own colours, so Cairo drawings and icons match. Use these names; mix
// with `lighter`/`darker` for shades rather than inventing new hues.
namespace palette {
constexpr std::uint32_t kInk = 0x3d2c2e;       // darkest line and text outline (warm, not black)
constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kCream = 0xfff4e0;     // cards, paper, bone
constexpr std::uint32_t kRed = 0xf8312f;       // close buttons, blood-free "ouch" red
constexpr std::uint32_t kPinkRed = 0xf92f60;   // hearts
constexpr std::uint32_t kPink = 0xff8fb8;      // skin, tongue, ear inside
constexpr std::uint32_t kOrange = 0xff822d;
constexpr std::uint32_t kYellow = 0xffb02e;    // stars, sun
constexpr std::uint32_t kLemon = 0xfcd53f;
constexpr std::uint32_t kGreen = 0x00d26a;     // go, next, play
constexpr std::uint32_t kLeaf = 0x86d72f;
constexpr std::uint32_t kGrass = 0x6cc04a;
constexpr std::uint32_t kGrassDeep = 0x44911b;
constexpr std::uint32_t kTeal = 0x00a6a6;
constexpr std::uint32_t kBlue = 0x00a6ed;      // buttons, water
constexpr std::uint32_t kDeepBlue = 0x3f5fff;
constexpr std::uint32_t kSky = 0x9bdcf7;
constexpr std::uint32_t kPurple = 0x8d65c5;
constexpr std::uint32_t kBrown = 0x6d4534;     // wood, mud
constexpr std::uint32_t kTan = 0xd3883e;
constexpr std::uint32_t kGrey = 0x9b9b9b;
constexpr std::uint32_t kSilver = 0xd3d3d3;    // metal
constexpr std::uint32_t kSteel = 0x7d8a96;
}  // namespace palette

// The one outline weight, in points (2 px on the phone, 4 px on the tablet). Very small pictures
// (under about 24 points) may use `kThinLine` instead; nothing else.
constexpr double kLine = 2.0;
constexpr double kThinLine = 1.0;

// Half a turn in radians, for every angle the drawings compute.
inline constexpr double kPi = 3.14159265358979323846;

Colour rgb(std::uint32_t hex);
Colour lighter(std::uint32_t hex, double amount);  // towards white, 0..1
Colour darker(std::uint32_t hex, double amount);   // towards black, 0..1
Colour outlineOf(std::uint32_t fill);              // the outline tone that goes with a fill

void setColour(cairo_t* cr, const Colour& c, double alpha = 1);
void setColour(cairo_t* cr, std::uint32_t hex, double alpha = 1);

// Paths (they only add to the current path; fill or stroke them afterwards).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// An ellipse of radii rx and ry; nothing when either radius is not above zero.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);

// Fills the current path with the colour, lightened towards the top between y0 and y1 (the
// shape's top and bottom), and keeps the path.
void fillSoft(cairo_t* cr, std::uint32_t hex, double y0, double y1);
// The usual finish of a shape: soft fill, then the one outline in the fill's darker tone
// (line = 0 leaves the outline out). Clears the path.
void fillAndOutline(cairo_t* cr, std::uint32_t fill, double y0, double y1, double line = kLine);
// The same finish for a shape made of several overlapping sub-paths (puffs of a cloud, a blob of
// cream): one outline around their union, none across the overlaps. Clears the path.
void fillAndOutlineMerged(cairo_t* cr, std::uint32_t fill, double y0, double y1, double line = kLine);
// Flat fill and outline in given colours. Clears the path.
void fillFlat(cairo_t* cr, const Colour& fill, const Colour& outline, double line = kLine);
// A white shine on the upper part of a round shape (cx, cy, rx, ry of the shape).
void shine(cairo_t* cr, double cx, double cy, double rx, double ry);
// A soft ground shadow: a blurred dark ellipse centred at (cx, cy).
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
// A soft glow of one colour over the ellipse at (cx, cy): `alpha` out to `inner` of the way to
// its rim, fading to nothing at the rim (a sore patch, a halo).
void softGlow(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& colour, double alpha,
              double inner = 0);

// The game's buttons: a disc or a pill in a colour, with soft fill, outline and shine, drawn
// into the rectangle (the button's own size). Put an icon on top with `drawIcon`.
void roundButton(cairo_t* cr, double x, double y, double w, double h, std::uint32_t fill);
void pillButton(cairo_t* cr, double x, double y, double w, double h, std::uint32_t fill);
// The inner rectangle of a button where its icon or word goes.
void buttonFace(double x, double y, double w, double h, double& fx, double& fy, double& fw, double& fh);

// One icon of the set, centred in the rectangle, proportions kept. False (and the generator
// fails) when the name is unknown.
bool drawIcon(cairo_t* cr, const std::string& icon, double x, double y, double w, double h);
// The same icon with a white sticker rim around its outline, so it reads on any colour.
bool drawIconSticker(cairo_t* cr, const std::string& icon, double x, double y, double w, double h,
                     double rim = kLine);

// Friendly rounded bold text centred on (cx, cy), shrunk to fit maxWidth, filled (white by
// default) with a dark outline so it reads on any backdrop. Only for words the game shows.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth,
              double size, std::uint32_t fill = palette::kWhite, std::uint32_t outline = palette::kInk);

// The texts drawText has lettered since the last call, in order (tests read what pictures say).
std::vector<std::string> takeDrawnTexts();
// The icons drawIcon has drawn since the last call, by name, in order (tests look for signs a
// picture must not show).
std::vector<std::string> takeDrawnIcons();

// A small deterministic random sequence for scattered details (spots, hairs, grass), seeded
// from a name so the same picture comes out every run.
class Scatter {
 public:
  explicit Scatter(const std::string& seed);
  double next();                          // 0..1
  double between(double lo, double hi);

 private:
  std::uint32_t state_;
};

// Set once by the generator before anything is drawn.
void bindResources(const IconSet* icons, const LabelFont* font);
// True when some drawing asked for an icon that does not exist (the generator then fails).
bool hadMissingIcon();

}  // namespace assetgen::art
