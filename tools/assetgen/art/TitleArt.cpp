// The title screen and the puppy selection: sky and garden, clouds, the clinic, the banners, the
// dogs' faces and name bones.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assetgen/DogCatalogue.h"
#include "assetgen/DogPainter.h"
#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen::art {
namespace {

void verticalGradient(cairo_t* cr, double y0, double y1, std::uint32_t top, std::uint32_t bottom) {
  const Colour a = rgb(top), b = rgb(bottom);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A rolling hill: its top edge is a smooth curve through the given heights (fractions of h) at
// evenly spaced points across the width; filled down to the bottom.
void hill(cairo_t* cr, double w, double h, std::initializer_list<double> crest, std::uint32_t fill,
          double line = kLine) {
  const std::vector<double> ys(crest);
  const double step = w / (ys.size() - 1);
  cairo_move_to(cr, -kLine, ys[0] * h);
  for (size_t i = 1; i < ys.size(); ++i) {
    const double x0 = (i - 1) * step, x1 = i * step;
    cairo_curve_to(cr, x0 + step / 2, ys[i - 1] * h, x1 - step / 2, ys[i] * h, x1, ys[i] * h);
  }
  cairo_line_to(cr, w + kLine, ys.back() * h);
  cairo_line_to(cr, w + kLine, h + kLine);
  cairo_line_to(cr, -kLine, h + kLine);
  cairo_close_path(cr);
  double top = 1;
  for (double y : ys) top = std::min(top, y);
  fillAndOutline(cr, fill, top * h, h, line);
}

// A fluffy cloud of overlapping puffs, flat on the bottom.
void cloudShape(cairo_t* cr, double x, double y, double w, double h, Scatter& s) {
  ellipse(cr, x + w * 0.26, y + h * 0.62, w * 0.2, h * 0.24);
  ellipse(cr, x + w * 0.46, y + h * 0.44, w * s.between(0.2, 0.24), h * s.between(0.32, 0.38));
  ellipse(cr, x + w * 0.68, y + h * 0.55, w * 0.2, h * s.between(0.26, 0.3));
  roundedRect(cr, x + w * 0.08, y + h * 0.52, w * 0.84, h * 0.34, h * 0.17);
}

void cloud(cairo_t* cr, double x, double y, double w, double h, const std::string& seed, double line) {
  Scatter s(seed);
  cairo_new_path(cr);
  cloudShape(cr, x, y, w, h, s);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, darker(palette::kSky, 0.25));
  cairo_set_line_width(cr, line * 2);  // half of it is covered by the fill below
  cairo_stroke_preserve(cr);
  const Colour top = rgb(palette::kWhite), bottom = lighter(palette::kSky, 0.55);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0.3, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void introCloud(cairo_t* cr, const ArtPiece& p) { cloud(cr, 0, 0, p.w, p.h, p.entry.name, kLine); }

// A simple round tree: trunk and a crown of three puffs.
void tree(cairo_t* cr, double x, double base, double size, std::uint32_t leaves) {
  roundedRect(cr, x - size * 0.09, base - size * 0.55, size * 0.18, size * 0.55, size * 0.05);
  fillAndOutline(cr, palette::kBrown, base - size * 0.55, base);
  cairo_new_path(cr);
  circle(cr, x - size * 0.25, base - size * 0.7, size * 0.3);
  circle(cr, x + size * 0.25, base - size * 0.7, size * 0.3);
  circle(cr, x, base - size * 0.98, size * 0.36);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, outlineOf(leaves));
  cairo_set_line_width(cr, kLine * 2);
  cairo_stroke_preserve(cr);
  fillSoft(cr, leaves, base - size * 1.35, base - size * 0.4);
  cairo_new_path(cr);
}

// A flower: five petals round a yellow middle.
void flower(cairo_t* cr, double x, double y, double r, std::uint32_t petals) {
  setColour(cr, palette::kGrassDeep);
  cairo_set_line_width(cr, r * 0.35);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + r * 2.2);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi / 2 + i * 2 * kPi / 5;
    circle(cr, x + std::cos(a) * r * 0.7, y + std::sin(a) * r * 0.7, r * 0.55);
  }
  fillFlat(cr, rgb(petals), outlineOf(petals), kThinLine);
  circle(cr, x, y, r * 0.4);
  fillFlat(cr, rgb(palette::kYellow), outlineOf(palette::kYellow), kThinLine);
}

void flowers(cairo_t* cr, double x0, double y0, double x1, double y1, double r, int count,
             const std::string& seed) {
  Scatter s(seed);
  const std::uint32_t colours[] = {palette::kWhite, palette::kPink, palette::kLemon, palette::kPurple,
                                   palette::kRed};
  for (int i = 0; i < count; ++i)
    flower(cr, s.between(x0, x1), s.between(y0, y1), r * s.between(0.8, 1.2), colours[i % 5]);
}

// Tufts of grass: little rounded blades.
void grassTufts(cairo_t* cr, double x0, double y0, double x1, double y1, double size, int count,
                const std::string& seed) {
  Scatter s(seed);
  setColour(cr, darker(palette::kGrass, 0.2));
  cairo_set_line_width(cr, size * 0.18);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double x = s.between(x0, x1), y = s.between(y0, y1);
    for (int b = -1; b <= 1; ++b) {
      cairo_move_to(cr, x + b * size * 0.2, y);
      cairo_curve_to(cr, x + b * size * 0.25, y - size * 0.5, x + b * size * 0.5, y - size * 0.7,
                     x + b * size * 0.6, y - size * (b == 0 ? 1.0 : 0.8));
    }
    cairo_stroke(cr);
  }
}

void sky(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  verticalGradient(cr, 0, h * 0.75, palette::kBlue, 0xd8f1fd);
}

// The title's backdrop: sky, sun, far hills with trees and the clinic's hill with a path.
void introBackground(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  sky(cr, w, h);
  // The sun at the top right, clear of the maker's logo at the top left, and whole on every screen
  // the picture serves: a tall phone shows only its middle 320 points, the tablet only its middle
  // 512 in height.
  const double sun = std::min(w, 320.0) * 0.28;
  const double right = (w + std::min(w, 320.0)) / 2 - 6, top = std::max(0.0, (h - 512) / 2) + 6;
  drawIcon(cr, "sun-with-face", right - sun, top, sun, sun);
  cloud(cr, w * 0.02, h * 0.3, w * 0.3, w * 0.15, "intro far cloud", kLine * 0.75);
  hill(cr, w, h, {0.7, 0.66, 0.7, 0.64, 0.68}, 0x9ad77c);
  tree(cr, w * 0.1, h * 0.705, w * 0.1, palette::kGrassDeep);
  tree(cr, w * 0.88, h * 0.68, w * 0.12, palette::kGrassDeep);
  tree(cr, w * 0.76, h * 0.69, w * 0.07, 0x5aa93a);
  // The clinic stands on the crest of the near hill; its foot is at 0.81 to 0.86 of the height
  // on every screen the picture serves.
  hill(cr, w, h, {0.9, 0.8, 0.78, 0.8, 0.9}, palette::kGrass);
  // A sandy path from the clinic's door down to the bottom.
  cairo_move_to(cr, w * 0.44, h * 0.84);
  cairo_curve_to(cr, w * 0.4, h * 0.9, w * 0.3, h * 0.94, w * 0.26, h + kLine);
  cairo_line_to(cr, w * 0.52, h + kLine);
  cairo_curve_to(cr, w * 0.54, h * 0.94, w * 0.58, h * 0.9, w * 0.56, h * 0.84);
  cairo_close_path(cr);
  fillAndOutline(cr, 0xf3d59a, h * 0.84, h);
  grassTufts(cr, w * 0.02, h * 0.86, w * 0.24, h * 0.99, w * 0.035, 6, "intro grass left");
  grassTufts(cr, w * 0.62, h * 0.86, w * 0.98, h * 0.99, w * 0.035, 7, "intro grass right");
  flowers(cr, w * 0.04, h * 0.85, w * 0.22, h * 0.96, w * 0.018, 5, "intro flowers left");
  flowers(cr, w * 0.7, h * 0.85, w * 0.96, h * 0.96, w * 0.018, 6, "intro flowers right");
}

// The clinic: a friendly house with a red roof, a round paw sign, two windows and a door.
void introShop(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  softShadow(cr, w / 2, h * 0.95, w * 0.46, h * 0.05);
  // Walls.
  const double wallTop = h * 0.36, wallBottom = h * 0.93;
  roundedRect(cr, w * 0.1, wallTop, w * 0.8, wallBottom - wallTop, w * 0.03);
  fillAndOutline(cr, palette::kCream, wallTop, wallBottom);
  // A low stone base.
  roundedRect(cr, w * 0.1, wallBottom - h * 0.06, w * 0.8, h * 0.06, w * 0.02);
  fillAndOutline(cr, 0xd9c7b0, wallBottom - h * 0.06, wallBottom);
  // Roof: a rounded triangle with an overhang.
  cairo_move_to(cr, w * 0.02, h * 0.42);
  cairo_line_to(cr, w * 0.46, h * 0.06);
  cairo_curve_to(cr, w * 0.48, h * 0.04, w * 0.52, h * 0.04, w * 0.54, h * 0.06);
  cairo_line_to(cr, w * 0.98, h * 0.42);
  cairo_curve_to(cr, w * 0.99, h * 0.45, w * 0.97, h * 0.46, w * 0.95, h * 0.46);
  cairo_line_to(cr, w * 0.05, h * 0.46);
  cairo_curve_to(cr, w * 0.03, h * 0.46, w * 0.01, h * 0.45, w * 0.02, h * 0.42);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kRed, h * 0.04, h * 0.46);
  // Roof tiles: soft rows.
  setColour(cr, darker(palette::kRed, 0.15), 0.6);
  cairo_set_line_width(cr, kLine);
  for (double y : {0.18, 0.3, 0.4}) {
    const double half = (y - 0.05) / 0.37 * 0.44;
    cairo_move_to(cr, w * (0.5 - half) + kLine * 2, h * y);
    cairo_line_to(cr, w * (0.5 + half) - kLine * 2, h * y);
  }
  cairo_stroke(cr);
  // The round sign under the gable.
  circle(cr, w * 0.5, h * 0.27, h * 0.1);
  fillAndOutline(cr, palette::kWhite, h * 0.17, h * 0.37);
  drawIcon(cr, "paw-prints", w * 0.5 - h * 0.075, h * 0.195, h * 0.15, h * 0.15);
  // Windows with blue panes and white crosses.
  for (double x : {0.16, 0.66}) {
    roundedRect(cr, w * x, h * 0.52, w * 0.18, h * 0.2, w * 0.02);
    fillAndOutline(cr, palette::kSky, h * 0.52, h * 0.72);
    setColour(cr, palette::kWhite);
    cairo_set_line_width(cr, kLine * 1.5);
    cairo_move_to(cr, w * (x + 0.09), h * 0.52);
    cairo_line_to(cr, w * (x + 0.09), h * 0.72);
    cairo_move_to(cr, w * x, h * 0.62);
    cairo_line_to(cr, w * (x + 0.18), h * 0.62);
    cairo_stroke(cr);
    // Flower box under the window.
    roundedRect(cr, w * (x - 0.01), h * 0.72, w * 0.2, h * 0.04, w * 0.01);
    fillAndOutline(cr, palette::kTan, h * 0.72, h * 0.76);
    for (int i = 0; i < 3; ++i)
      flower(cr, w * (x + 0.035 + i * 0.055), h * 0.7, h * 0.018, i == 1 ? palette::kYellow : palette::kPink);
  }
  // The door, with a little green cross above it.
  roundedRect(cr, w * 0.41, h * 0.6, w * 0.18, h * 0.33, w * 0.08);
  fillAndOutline(cr, palette::kTeal, h * 0.6, h * 0.93);
  circle(cr, w * 0.555, h * 0.78, h * 0.012);
  setColour(cr, palette::kYellow);
  cairo_fill(cr);
}

// A ribbon banner: a rounded band with folded tails at both ends.
void banner(cairo_t* cr, double x, double y, double w, double h, std::uint32_t fill) {
  const double tail = w * 0.12, drop = h * 0.22;
  for (int side = 0; side < 2; ++side) {
    const double sx = side == 0 ? x : x + w;
    const double dir = side == 0 ? 1 : -1;
    cairo_move_to(cr, sx + dir * tail * 1.4, y + drop);
    cairo_line_to(cr, sx, y + drop);
    cairo_line_to(cr, sx + dir * tail * 0.45, y + drop + (h - drop) / 2);
    cairo_line_to(cr, sx, y + h);
    cairo_line_to(cr, sx + dir * tail * 1.4, y + h);
    cairo_close_path(cr);
    fillAndOutline(cr, fill, y + drop, y + h);
  }
  roundedRect(cr, x + tail, y, w - 2 * tail, h - drop, h * 0.2);
  fillAndOutline(cr, fill, y, y + h - drop);
  // A lighter band along the top, like a sheen on satin.
  roundedRect(cr, x + tail + h * 0.12, y + h * 0.08, w - 2 * tail - h * 0.24, (h - drop) * 0.22, h * 0.08);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
}

// The game's name on a ribbon, a puppy's face peeking over it.
void introTitle(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  banner(cr, w * 0.02, h * 0.3, w * 0.96, h * 0.66, palette::kOrange);
  drawIconSticker(cr, "dog-face", w * 0.5 - h * 0.2, 0, h * 0.4, h * 0.4);
  drawText(cr, "Pawclinic", w * 0.5, h * 0.6, w * 0.68, h * 0.38);
}

// The selection's backdrop: a garden with a fence, a kennel (its dark door is where the game puts
// the blinking eyes: 0.22 of the width, 0.52 of the height from the bottom), trees and flowers.
void chooseBackground(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  sky(cr, w, h);
  cloud(cr, w * 0.55, h * 0.06, w * 0.3, w * 0.15, "garden cloud", kLine * 0.75);
  cloud(cr, w * 0.05, h * 0.02, w * 0.22, w * 0.11, "garden cloud 2", kLine * 0.75);
  hill(cr, w, h, {0.42, 0.38, 0.4, 0.36, 0.4}, 0x9ad77c);
  tree(cr, w * 0.62, h * 0.41, w * 0.16, palette::kGrassDeep);
  tree(cr, w * 0.9, h * 0.39, w * 0.2, 0x5aa93a);
  // The fence along the back of the lawn.
  const double fenceTop = h * 0.4, fenceBottom = h * 0.52;
  for (double y : {0.44, 0.49}) {
    roundedRect(cr, -kLine, h * y, w + 2 * kLine, h * 0.018, h * 0.006);
    fillAndOutline(cr, palette::kWhite, h * y, h * (y + 0.02));
  }
  for (double x = w * 0.02; x < w; x += w * 0.075) {
    cairo_move_to(cr, x, fenceBottom);
    cairo_line_to(cr, x, fenceTop + w * 0.02);
    cairo_line_to(cr, x + w * 0.022, fenceTop);
    cairo_line_to(cr, x + w * 0.044, fenceTop + w * 0.02);
    cairo_line_to(cr, x + w * 0.044, fenceBottom);
    cairo_close_path(cr);
    fillAndOutline(cr, palette::kWhite, fenceTop, fenceBottom);
  }
  // The lawn.
  cairo_rectangle(cr, -kLine, h * 0.5, w + 2 * kLine, h * 0.5 + kLine);
  setColour(cr, outlineOf(palette::kGrass));
  cairo_set_line_width(cr, kLine);
  cairo_stroke_preserve(cr);
  verticalGradient(cr, h * 0.5, h, 0x8fd46a, palette::kGrass);
  // Lighter stripes of mown grass.
  for (int i = 0; i < 4; ++i) {
    const double y = h * (0.56 + i * 0.11);
    cairo_rectangle(cr, 0, y, w, h * 0.05);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_fill(cr);
  }
  // The kennel, seen from the front left so that its side runs off to the right: its door is
  // centred on the eyes (0.22 of the width, fixed by the game), and its front stays inside the
  // middle 320 points, all that a tall phone shows of the picture.
  const double unit = std::min(w, 320.0);
  const double dx = w * 0.22, dy = h * 0.48;  // the door's middle, from the top
  const double fw = unit * 0.24, overhang = unit * 0.03, sideW = unit * 0.17, rise = unit * 0.035;
  const double doorW = fw * 0.62, doorH = doorW * 1.15;
  const double fl = dx - fw / 2, fr = dx + fw / 2, base = dy + doorH * 0.55;
  const double wallTop = base - fw * 0.9, apex = wallTop - fw * 0.5;
  softShadow(cr, dx + sideW * 0.4, base, (fw + sideW) * 0.6, h * 0.015);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The side wall, a shade darker, with its planks.
  cairo_move_to(cr, fr, base);
  cairo_line_to(cr, fr + sideW, base - rise);
  cairo_line_to(cr, fr + sideW, wallTop - rise);
  cairo_line_to(cr, fr, wallTop);
  cairo_close_path(cr);
  fillFlat(cr, darker(palette::kTan, 0.15), outlineOf(palette::kTan));
  setColour(cr, darker(palette::kTan, 0.3), 0.6);
  cairo_set_line_width(cr, kLine * 0.75);
  for (int i = 1; i < 4; ++i) {
    const double x = fr + sideW * i / 4, lift = rise * i / 4;
    cairo_move_to(cr, x, wallTop - lift + kLine);
    cairo_line_to(cr, x, base - lift - kLine);
  }
  cairo_stroke(cr);
  // The roof's side, running back from the front's right slope.
  const double eaveX = fr + overhang, eaveY = wallTop + overhang * 0.5;
  cairo_move_to(cr, dx, apex);
  cairo_line_to(cr, eaveX, eaveY);
  cairo_line_to(cr, eaveX + sideW, eaveY - rise);
  cairo_line_to(cr, dx + sideW, apex - rise);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kRed, apex - rise, eaveY);
  // The front: a wall with a pointed gable.
  cairo_move_to(cr, fl, base);
  cairo_line_to(cr, fl, wallTop);
  cairo_line_to(cr, dx, apex);
  cairo_line_to(cr, fr, wallTop);
  cairo_line_to(cr, fr, base);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kTan, apex, base);
  setColour(cr, darker(palette::kTan, 0.2), 0.7);
  cairo_set_line_width(cr, kLine * 0.75);
  for (int i = 1; i < 4; ++i) {
    const double x = fl + fw * i / 4;
    cairo_move_to(cr, x, wallTop + kLine);
    cairo_line_to(cr, x, base - kLine);
  }
  cairo_stroke(cr);
  // Red boards along the gable's two slopes, overhanging the walls.
  cairo_move_to(cr, fl - overhang, eaveY);
  cairo_line_to(cr, dx, apex - overhang * 0.4);
  cairo_line_to(cr, eaveX, eaveY);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, outlineOf(palette::kRed));
  cairo_set_line_width(cr, overhang * 1.1 + kLine);
  cairo_stroke_preserve(cr);
  setColour(cr, palette::kRed);
  cairo_set_line_width(cr, overhang * 1.1);
  cairo_stroke(cr);
  // The dark, arched door.
  cairo_move_to(cr, dx - doorW / 2, base - kLine / 2);
  cairo_line_to(cr, dx - doorW / 2, base - doorH + doorW / 2);
  cairo_arc(cr, dx, base - doorH + doorW / 2, doorW / 2, kPi, 2 * kPi);
  cairo_line_to(cr, dx + doorW / 2, base - kLine / 2);
  cairo_close_path(cr);
  fillFlat(cr, rgb(0x3a2622), outlineOf(palette::kTan));
  // A bone sign in the gable, above the door.
  drawIcon(cr, "bone", dx - fw * 0.17, wallTop - fw * 0.2, fw * 0.34, fw * 0.17);
  // A food bowl beside it, flowers and grass.
  ellipse(cr, fr + sideW + unit * 0.06, base - h * 0.005, unit * 0.045, unit * 0.019);
  fillAndOutline(cr, palette::kBlue, base - h * 0.02, base + h * 0.01);
  grassTufts(cr, w * 0.02, h * 0.58, w * 0.98, h * 0.99, w * 0.035, 22, "garden grass");
  flowers(cr, w * 0.44, h * 0.53, w * 0.6, h * 0.6, w * 0.016, 4, "garden flowers");
  flowers(cr, w * 0.02, h * 0.88, w * 0.4, h * 0.98, w * 0.018, 4, "garden flowers front");
}

// "Choose a puppy" on a ribbon, in two lines so it fits beside the list of dogs.
void chooseTitle(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  roundedRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine - h * 0.06, h * 0.22);
  setColour(cr, outlineOf(palette::kBlue));
  cairo_fill(cr);
  roundedRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine - h * 0.1, h * 0.22);
  fillAndOutline(cr, palette::kBlue, 0, h);
  drawText(cr, "Choose a", w / 2, h * 0.3, w * 0.84, h * 0.3);
  drawText(cr, "puppy", w / 2, h * 0.64, w * 0.84, h * 0.34, palette::kLemon);
}

// Two eyes shining in the kennel's dark door; the three pictures look ahead, left and right.
void kennelEyes(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  const int n = p.number();
  const double look = n == 2 ? -0.22 : n == 3 ? 0.22 : 0;
  for (double x : {0.3, 0.7}) {
    ellipse(cr, w * x, h * 0.5, w * 0.16, h * 0.4);
    fillFlat(cr, rgb(0xfff8d0), rgb(0xd9b040), kThinLine);
    ellipse(cr, w * (x + look * 0.35), h * 0.55, w * 0.08, h * 0.26);
    setColour(cr, palette::kInk);
    cairo_fill(cr);
    circle(cr, w * (x + look * 0.35 - 0.03), h * 0.42, h * 0.07);
    setColour(cr, palette::kWhite);
    cairo_fill(cr);
  }
}

// A little propeller plane flying to the left.
void plane(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  // Tail fin and far wing behind the body.
  cairo_move_to(cr, w * 0.78, h * 0.5);
  cairo_line_to(cr, w * 0.86, h * 0.1);
  cairo_curve_to(cr, w * 0.9, h * 0.06, w * 0.95, h * 0.1, w * 0.94, h * 0.16);
  cairo_line_to(cr, w * 0.92, h * 0.55);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kRed, h * 0.06, h * 0.55);
  roundedRect(cr, w * 0.36, h * 0.18, w * 0.16, h * 0.28, h * 0.06);
  fillAndOutline(cr, 0xd02826, h * 0.18, h * 0.46);
  // Body.
  cairo_move_to(cr, w * 0.12, h * 0.4);
  cairo_curve_to(cr, w * 0.12, h * 0.22, w * 0.3, h * 0.26, w * 0.5, h * 0.3);
  cairo_line_to(cr, w * 0.92, h * 0.44);
  cairo_curve_to(cr, w * 0.96, h * 0.46, w * 0.96, h * 0.58, w * 0.9, h * 0.6);
  cairo_line_to(cr, w * 0.4, h * 0.74);
  cairo_curve_to(cr, w * 0.2, h * 0.78, w * 0.12, h * 0.66, w * 0.12, h * 0.4);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kWhite, h * 0.22, h * 0.78);
  // A stripe and the round windows.
  cairo_move_to(cr, w * 0.2, h * 0.6);
  cairo_line_to(cr, w * 0.9, h * 0.5);
  setColour(cr, palette::kRed);
  cairo_set_line_width(cr, h * 0.06);
  cairo_stroke(cr);
  for (double x : {0.42, 0.53, 0.64}) {
    circle(cr, w * x, h * 0.44, h * 0.055);
    fillFlat(cr, rgb(palette::kSky), outlineOf(palette::kSky), kThinLine);
  }
  // Cockpit.
  cairo_move_to(cr, w * 0.2, h * 0.38);
  cairo_curve_to(cr, w * 0.22, h * 0.26, w * 0.3, h * 0.26, w * 0.32, h * 0.36);
  cairo_close_path(cr);
  fillFlat(cr, rgb(palette::kSky), outlineOf(palette::kSky), kThinLine);
  // Near wing.
  roundedRect(cr, w * 0.34, h * 0.55, w * 0.2, h * 0.34, h * 0.08);
  fillAndOutline(cr, palette::kRed, h * 0.55, h * 0.89);
  // Propeller at the nose: a hub and a blurred disc.
  ellipse(cr, w * 0.08, h * 0.48, w * 0.025, h * 0.4);
  setColour(cr, palette::kGrey, 0.45);
  cairo_fill(cr);
  circle(cr, w * 0.1, h * 0.48, h * 0.08);
  fillFlat(cr, rgb(palette::kYellow), outlineOf(palette::kYellow), kThinLine);
}

// A dog's face as the selection shows it, in that dog's coat, on a round badge; the parts are
// the ones its skeleton is drawn with, so the face matches the dog that stands up.
void dogButton(cairo_t* cr, const ArtPiece& p) {
  const int n = p.number();
  if (n < 1 || n > int(dogCatalogue().size())) return;
  const Dog& dog = dogCatalogue()[n - 1];
  const double w = p.w, h = p.h;
  circle(cr, w / 2, h / 2, w / 2 - kLine);
  fillAndOutline(cr, 0xfff1c9, 0, h);
  circle(cr, w / 2, h / 2, w / 2 - kLine * 3.5);
  setColour(cr, palette::kYellow);
  cairo_set_line_width(cr, kLine * 1.5);
  cairo_stroke(cr);
  // In the face's own units: 100 wide, the head 70 x 64 in the middle.
  cairo_save(cr);
  cairo_translate(cr, w * 0.05, h * 0.12);
  cairo_scale(cr, w * 0.9 / 100, h * 0.9 / 100);
  const double earW = 24, earH = 46 * std::min(1.3, dog.earLength);
  auto part = [&](Part what, double x, double y, double pw, double ph, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -pw / 2, -ph / 2);
    paintDogPart(cr, dog, what, pw, ph);
    cairo_restore(cr);
  };
  part(Part::Ear, 17, 36 + earH * 0.3, earW, earH, 0.25);
  part(Part::Ear, 83, 36 + earH * 0.3, earW, earH, -0.25);
  part(Part::Head, 50, 44, 70, 64);
  part(Part::Muzzle, 50, 60, 36, 26);
  part(Part::EyeWhite, 38, 40, 15, 17);
  part(Part::EyeWhite, 62, 40, 15, 17);
  part(Part::Pupil, 39, 42, 8, 9);
  part(Part::Pupil, 63, 42, 8, 9);
  part(Part::Nose, 50, 55, 13, 9);
  part(Part::Mouth, 50, 64, 16, 8);
  cairo_restore(cr);
}

// A bone with the dog's name on it.
void nameBone(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  const double r = h * 0.24;
  cairo_new_path(cr);
  roundedRect(cr, w * 0.1, h * 0.26, w * 0.8, h * 0.48, h * 0.1);
  for (double x : {0.1, 0.9})
    for (double y : {0.3, 0.7}) circle(cr, w * x + (x < 0.5 ? r * 0.1 : -r * 0.1), h * y, r);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, outlineOf(palette::kCream));
  cairo_set_line_width(cr, kLine * 2);
  cairo_stroke_preserve(cr);
  fillSoft(cr, palette::kCream, 0, h);
  cairo_new_path(cr);
  std::string name = p.match;
  if (!name.empty()) name[0] = char(name[0] - 'a' + 'A');
  drawText(cr, name, w / 2, h * 0.5, w * 0.66, h * 0.46, palette::kBrown, palette::kWhite);
}

// Tangled hair over a dog that needs brushing: loops and strands in a warm brown.
void messyHair(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  Scatter s(p.entry.name);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int layer = 0; layer < 2; ++layer) {
    const std::uint32_t colour = layer == 0 ? 0x6d4534 : 0xa0693a;
    for (int i = 0; i < 16; ++i) {
      const double x = s.between(w * 0.12, w * 0.88), y = s.between(h * 0.15, h * 0.85);
      const double r = s.between(w * 0.05, w * 0.1);
      cairo_move_to(cr, x - r, y);
      cairo_curve_to(cr, x - r, y - r * 1.4, x + r * 1.2, y - r * 1.2, x + r * 0.6, y + r * 0.2);
      cairo_curve_to(cr, x + r * 0.2, y + r * 0.9, x - r * 0.8, y + r * 0.6, x - r * 0.2, y - r * 0.3);
    }
    setColour(cr, outlineOf(colour));
    cairo_set_line_width(cr, kLine * 2.2);
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, kLine * 1.1);
    cairo_stroke(cr);
  }
}

// Splats of mud: a big blob with drips and a few drops around it.
void mud(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  Scatter s(p.entry.name);
  for (int i = 0; i < 6; ++i) {
    const double x = s.between(w * 0.2, w * 0.8), y = s.between(h * 0.25, h * 0.75);
    ellipse(cr, x, y, s.between(w * 0.1, w * 0.2), s.between(h * 0.1, h * 0.22));
  }
  for (int i = 0; i < 6; ++i) circle(cr, s.between(w * 0.06, w * 0.94), s.between(h * 0.08, h * 0.92), s.between(w * 0.02, w * 0.045));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, darker(palette::kBrown, 0.3));
  cairo_set_line_width(cr, kLine * 2);
  cairo_stroke_preserve(cr);
  fillSoft(cr, 0x8a5a3a, 0, h);
  cairo_new_path(cr);
  // Wet shine.
  for (int i = 0; i < 3; ++i) {
    ellipse(cr, s.between(w * 0.3, w * 0.7), s.between(h * 0.3, h * 0.6), w * 0.05, h * 0.03);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
  }
}

}  // namespace

void registerTitleArt(ArtRegistry& r) {
  r.add("pc_intro_bg.png", introBackground);
  r.addPattern("pc_intro_cloud_*.png", introCloud);
  r.add("pc_intro_shop.png", introShop);
  r.add("pc_intro_title_puppy.png", introTitle);
  r.add("pc_choose_bg.png", chooseBackground);
  r.add("pc_title_choose_puppy.png", chooseTitle);
  r.addPattern("pc_choose_kennel_eyes_*.png", kennelEyes);
  r.add("pc_choose_plane.png", plane);
  r.addPattern("pc_choose_dog_btn_*.png", dogButton);
  r.addPattern("pc_choose_dog_bone_*.png", nameBone);
  r.add("pc_choose_messy_hair_overlay.png", messyHair);
  r.add("pc_choose_mud_overlay.png", mud);
}

}  // namespace assetgen::art
