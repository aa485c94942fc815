// The vet's tools and their tray buttons: stethoscope, otoscope, syringe, tweezers, toothbrush,
// clippers, scissors, sponge, towel, flea spray and the rest.
//
// Where the game reads a point of a tool (its tip, blades, nozzle or bristles, as a fraction of
// the picture from the bottom left), the drawing puts that part there; each function notes it.
#include <cmath>
#include <functional>

#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/Flea.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/ToolDrawings.h"

namespace assetgen::art {
namespace {

constexpr std::uint32_t kMetal = 0xc9d1d9;
constexpr std::uint32_t kRubber = 0x4a4453;

// A stroke drawn as an outlined band: the darker tone first, wider, then the colour.
void band(cairo_t* cr, std::uint32_t colour, double width, double line = kThinLine) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, outlineOf(colour));
  cairo_set_line_width(cr, width + 2 * line);
  cairo_stroke_preserve(cr);
  setColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Turns the context so that local +y runs from (ax, ay) to (bx, by); returns the length.
double alongAxis(cairo_t* cr, double ax, double ay, double bx, double by) {
  cairo_translate(cr, ax, ay);
  cairo_rotate(cr, std::atan2(-(bx - ax), by - ay));
  return std::hypot(bx - ax, by - ay);
}

}  // namespace

void fitTool(cairo_t* cr, double x, double y, double w, double h, double tw, double th, double angle,
             const std::function<void(cairo_t*, double, double)>& draw) {
  // The turned tool's bounding box decides the scale.
  const double c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
  const double bw = tw * c + th * s, bh = tw * s + th * c;
  const double k = std::min(w / bw, h / bh);
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_rotate(cr, angle);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -tw / 2, -th / 2);
  draw(cr, tw, th);
  cairo_restore(cr);
}

// Tweezers, hinged at the top right; the tips meet at the bottom left (the game picks up at
// 0.05, 0.05 of the picture).
void drawTweezers(cairo_t* cr, double w, double h, int holding) {
  cairo_save(cr);
  const double len = alongAxis(cr, w * 0.8, h * 0.03, w * 0.1, h * 0.96);
  const double spread = holding == 0 ? w * 0.28 : w * 0.06;
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * w * 0.04, len * 0.02);
    cairo_curve_to(cr, side * w * 0.16, len * 0.3, side * (spread / 2 + w * 0.1), len * 0.6,
                   side * spread / 2, len * 0.98);
    band(cr, kMetal, w * 0.13);
    // Grip ridges.
    for (int i = 0; i < 3; ++i) {
      const double y = len * (0.28 + i * 0.06);
      cairo_move_to(cr, side * w * 0.1, y);
      cairo_line_to(cr, side * w * 0.18, y);
    }
    setColour(cr, outlineOf(kMetal));
    cairo_set_line_width(cr, kThinLine * 0.8);
    cairo_stroke(cr);
  }
  circle(cr, 0, len * 0.03, w * 0.1);
  fillFlat(cr, rgb(kMetal), outlineOf(kMetal), kThinLine);
  if (holding == 1) {
    // A splinter caught across the tips.
    cairo_move_to(cr, -w * 0.05, len * 0.9);
    cairo_line_to(cr, w * 0.5, len * 0.82);
    band(cr, 0xa86a32, w * 0.1);
  } else if (holding == 2) {
    // A shard of glass.
    cairo_move_to(cr, -w * 0.05, len * 0.93);
    cairo_line_to(cr, w * 0.35, len * 0.78);
    cairo_line_to(cr, w * 0.45, len * 0.9);
    cairo_line_to(cr, w * 0.15, len * 0.98);
    cairo_close_path(cr);
    setColour(cr, 0xbfeaff, 0.9);
    cairo_fill_preserve(cr);
    setColour(cr, 0x3a9ad0);
    cairo_set_line_width(cr, kThinLine);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// An otoscope: a handle below, a head with a lens, and the cone pointing up and left (its tip is
// what the game brings to the ear: 0.1, 0.9 of the picture). In the ear, the cone is half in.
void drawOtoscope(cairo_t* cr, double w, double h, bool inEar) {
  // Handle with a grip.
  roundedRect(cr, w * 0.5, h * 0.36, w * 0.4, h * 0.6, w * 0.12);
  fillAndOutline(cr, kRubber, h * 0.36, h * 0.96);
  setColour(cr, lighter(kRubber, 0.25));
  cairo_set_line_width(cr, kThinLine);
  for (int i = 0; i < 5; ++i) {
    const double y = h * (0.5 + i * 0.07);
    cairo_move_to(cr, w * 0.58, y);
    cairo_line_to(cr, w * 0.82, y);
  }
  cairo_stroke(cr);
  roundedRect(cr, w * 0.45, h * 0.32, w * 0.5, h * 0.07, w * 0.05);
  fillAndOutline(cr, kMetal, h * 0.32, h * 0.39);
  // The cone, from the head's left side to the tip.
  // The cone, from the head's left side out to the tip.
  cairo_save(cr);
  const double len = alongAxis(cr, w * 0.55, h * 0.19, inEar ? w * 0.3 : w * 0.1, inEar ? h * 0.14 : h * 0.1);
  cairo_move_to(cr, -w * 0.22, 0);
  cairo_line_to(cr, -w * 0.05, len);
  cairo_curve_to(cr, -w * 0.04, len + w * 0.05, w * 0.04, len + w * 0.05, w * 0.05, len);
  cairo_line_to(cr, w * 0.22, 0);
  cairo_close_path(cr);
  fillAndOutline(cr, 0xeef1f4, 0, len);
  cairo_restore(cr);
  // Head.
  roundedRect(cr, w * 0.42, h * 0.08, w * 0.55, h * 0.25, w * 0.14);
  fillAndOutline(cr, palette::kBlue, h * 0.08, h * 0.33);
  // The lens at the back.
  circle(cr, w * 0.76, h * 0.2, w * 0.13);
  fillFlat(cr, lighter(palette::kSky, 0.3), outlineOf(palette::kBlue), kThinLine);
  shine(cr, w * 0.76, h * 0.2, w * 0.13, w * 0.13);
  if (inEar) {
    // The light is on.
    circle(cr, w * 0.5, h * 0.06, w * 0.08);
    setColour(cr, palette::kLemon, 0.9);
    cairo_fill(cr);
  }
}

// A stethoscope held by its chest piece at the top right (where the finger holds it: 0.8, 0.8),
// the tube hanging down to the ear pieces.
void drawStethoscope(cairo_t* cr, double w, double h) {
  const std::uint32_t tube = 0x6b5ca5;
  const double cx = w * 0.74, cy = h * 0.19;
  // The tube from the chest piece down to the fork.
  cairo_move_to(cr, cx, cy);
  cairo_curve_to(cr, w * 0.8, h * 0.45, w * 0.15, h * 0.35, w * 0.45, h * 0.62);
  band(cr, tube, w * 0.09);
  // The fork: two metal ear tubes with ear tips.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, w * 0.45, h * 0.62);
    cairo_curve_to(cr, w * (0.45 + side * 0.2), h * 0.7, w * (0.45 + side * 0.3), h * 0.8,
                   w * (0.45 + side * 0.28), h * 0.93);
    band(cr, kMetal, w * 0.06);
    circle(cr, w * (0.45 + side * 0.28), h * 0.94, w * 0.06);
    fillFlat(cr, rgb(kRubber), outlineOf(kRubber), kThinLine);
  }
  circle(cr, w * 0.45, h * 0.62, w * 0.05);
  fillFlat(cr, rgb(tube), outlineOf(tube), kThinLine);
  // Chest piece: a silver drum with a dark membrane.
  circle(cr, cx, cy, w * 0.2);
  fillAndOutline(cr, kMetal, cy - w * 0.2, cy + w * 0.2);
  circle(cr, cx, cy, w * 0.13);
  fillFlat(cr, rgb(0x5b6470), outlineOf(kMetal), kThinLine);
  shine(cr, cx, cy, w * 0.18, w * 0.18);
}

// A toothbrush standing up, its bristles at the top on the right (the game brushes with 0.9, 0.65
// to 0.6, 0.9 of the picture and puts foam at 0.9, 0.8).
void drawToothbrush(cairo_t* cr, double w, double h) {
  // Bristles in tufts.
  for (int i = 0; i < 5; ++i) {
    const double y = h * (0.07 + i * 0.055);
    roundedRect(cr, w * 0.55, y, w * 0.4, h * 0.045, w * 0.06);
    fillFlat(cr, rgb(i % 2 ? 0xe8f6ff : 0x9fdcf7), outlineOf(palette::kBlue), kThinLine);
  }
  // Head and handle.
  cairo_move_to(cr, w * 0.35, h * 0.05);
  cairo_curve_to(cr, w * 0.35, h * 0.02, w * 0.6, h * 0.02, w * 0.6, h * 0.05);
  cairo_line_to(cr, w * 0.6, h * 0.36);
  cairo_curve_to(cr, w * 0.6, h * 0.45, w * 0.52, h * 0.48, w * 0.52, h * 0.55);
  cairo_line_to(cr, w * 0.55, h * 0.95);
  cairo_curve_to(cr, w * 0.55, h * 0.99, w * 0.25, h * 0.99, w * 0.25, h * 0.95);
  cairo_line_to(cr, w * 0.28, h * 0.55);
  cairo_curve_to(cr, w * 0.28, h * 0.48, w * 0.35, h * 0.45, w * 0.35, h * 0.36);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kRed, 0, h);
  roundedRect(cr, w * 0.32, h * 0.62, w * 0.16, h * 0.25, w * 0.08);
  setColour(cr, palette::kWhite, 0.5);
  cairo_fill(cr);
}

// A paddle hairbrush: the bristled head at the top left (the game strokes with 0.2, 0.6 of the
// picture), the handle down to the bottom right where the finger holds it.
void drawHairbrush(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.38, h * 0.55);
  cairo_line_to(cr, w * 0.86, h * 0.93);
  band(cr, palette::kTan, w * 0.16);
  ellipse(cr, w * 0.36, h * 0.36, w * 0.32, h * 0.3);
  fillAndOutline(cr, palette::kTan, h * 0.06, h * 0.66);
  ellipse(cr, w * 0.36, h * 0.36, w * 0.25, h * 0.23);
  fillFlat(cr, rgb(palette::kPink), outlineOf(palette::kPink), kThinLine);
  for (int row = -2; row <= 2; ++row)
    for (int col = -2; col <= 2; ++col) {
      const double x = w * (0.36 + col * 0.085), y = h * (0.36 + row * 0.075);
      if (std::pow((x - w * 0.36) / (w * 0.22), 2) + std::pow((y - h * 0.36) / (h * 0.2), 2) > 1) continue;
      circle(cr, x, y, w * 0.025);
      setColour(cr, palette::kWhite);
      cairo_fill(cr);
    }
}

// An electric shaver standing up, its head at the top right (the game shaves with 0.8, 0.8).
void drawShaver(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w * 0.5, h * 0.55);
  cairo_rotate(cr, 0.22);
  const double bw = w * 0.5, bh = h * 0.72;
  roundedRect(cr, -bw / 2, -bh / 2 + h * 0.08, bw, bh, bw * 0.4);
  fillAndOutline(cr, palette::kPurple, -bh / 2, bh / 2);
  // The switch.
  roundedRect(cr, -bw * 0.15, -bh * 0.05, bw * 0.3, bh * 0.22, bw * 0.15);
  fillFlat(cr, rgb(palette::kWhite), outlineOf(palette::kPurple), kThinLine);
  // The head with its comb of teeth.
  roundedRect(cr, -bw * 0.62, -bh / 2 - h * 0.04, bw * 1.24, h * 0.14, h * 0.04);
  fillAndOutline(cr, kMetal, -bh / 2 - h * 0.04, -bh / 2 + h * 0.1);
  setColour(cr, outlineOf(kMetal));
  cairo_set_line_width(cr, kThinLine);
  for (int i = -4; i <= 4; ++i) {
    cairo_move_to(cr, i * bw * 0.13, -bh / 2 - h * 0.04);
    cairo_line_to(cr, i * bw * 0.13, -bh / 2 + h * 0.02);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A cotton swab with a purple tip at the top left (the game dabs with 0.2, 0.9).
void drawSwab(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.28, h * 0.14);
  cairo_line_to(cr, w * 0.62, h * 0.97);
  band(cr, palette::kWhite, w * 0.18);
  ellipse(cr, w * 0.26, h * 0.11, w * 0.24, h * 0.08);
  fillAndOutline(cr, palette::kPurple, h * 0.03, h * 0.19);
}

// A spray bottle with a trigger head; the nozzle at the top right (or left when mirrored).
void drawSprayBottle(cairo_t* cr, double w, double h, bool nozzleRight, unsigned int colour) {
  cairo_save(cr);
  if (!nozzleRight) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  // Body.
  roundedRect(cr, w * 0.1, h * 0.4, w * 0.68, h * 0.58, w * 0.16);
  fillAndOutline(cr, colour, h * 0.4, h * 0.98);
  // Label with a flea on a white patch.
  roundedRect(cr, w * 0.18, h * 0.55, w * 0.52, h * 0.28, w * 0.08);
  fillFlat(cr, rgb(palette::kWhite), outlineOf(colour), kThinLine);
  drawFlea(cr, w * 0.22, h * 0.56, w * 0.44, h * 0.26);
  // Neck and trigger head.
  roundedRect(cr, w * 0.3, h * 0.3, w * 0.28, h * 0.12, w * 0.04);
  fillAndOutline(cr, palette::kWhite, h * 0.3, h * 0.42);
  cairo_move_to(cr, w * 0.22, h * 0.3);
  cairo_line_to(cr, w * 0.22, h * 0.1);
  cairo_curve_to(cr, w * 0.22, h * 0.04, w * 0.3, h * 0.02, w * 0.4, h * 0.02);
  cairo_line_to(cr, w * 0.94, h * 0.02);
  cairo_line_to(cr, w * 0.94, h * 0.1);
  cairo_line_to(cr, w * 0.62, h * 0.14);
  cairo_line_to(cr, w * 0.62, h * 0.3);
  cairo_close_path(cr);
  fillAndOutline(cr, 0xff6d9a, h * 0.02, h * 0.3);
  // The trigger.
  cairo_move_to(cr, w * 0.62, h * 0.16);
  cairo_curve_to(cr, w * 0.8, h * 0.18, w * 0.82, h * 0.26, w * 0.76, h * 0.32);
  band(cr, 0xff6d9a, w * 0.08);
  cairo_restore(cr);
}

// Pet nail clippers: two rubber handles spreading to the left from the pivot, the jaws at the top
// right (the game cuts with 0.95, 0.85 of the picture: the jaws' tips).
void drawClippers(cairo_t* cr, double w, double h, bool open) {
  const double px = w * 0.58, py = h * 0.5;
  // Handles: further apart when the clippers are open.
  const double ends[2][2] = {{w * 0.05, open ? h * 0.2 : h * 0.32}, {w * 0.12, open ? h * 0.95 : h * 0.82}};
  for (const auto& e : ends) {
    cairo_move_to(cr, px, py);
    cairo_curve_to(cr, px - w * 0.15, py, e[0] + w * 0.2, e[1], e[0], e[1]);
    band(cr, kMetal, h * 0.1);
    cairo_move_to(cr, px - w * 0.18, py + (e[1] - py) * 0.45);
    cairo_curve_to(cr, px - w * 0.28, py + (e[1] - py) * 0.7, e[0] + w * 0.12, e[1], e[0], e[1]);
    band(cr, palette::kRed, h * 0.16);
  }
  // Jaws: curved blades; open, they gape.
  const double tips[2][2] = {{w * 0.93, open ? h * 0.02 : h * 0.12}, {w * 0.97, open ? h * 0.36 : h * 0.16}};
  for (int i = 0; i < 2; ++i) {
    const double side = i == 0 ? -1 : 1;
    cairo_move_to(cr, px, py);
    cairo_curve_to(cr, px + w * 0.12, py + side * h * 0.08, tips[i][0] - w * 0.1, tips[i][1] + side * h * 0.1,
                   tips[i][0], tips[i][1]);
    band(cr, kMetal, h * 0.13);
  }
  circle(cr, px, py, h * 0.09);
  fillFlat(cr, rgb(0x9aa5b1), outlineOf(kMetal), kThinLine);
}

// Scissors pointing up: rings below, blades crossing at 0.5, 0.7 of the picture.
void drawScissors(cairo_t* cr, double w, double h, bool open) {
  const double px = w * 0.5, py = h * 0.42;
  const double spread = open ? 0.5 : 0.1;
  for (int side : {-1, 1}) {
    // Blade up from the pivot to its tip.
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + side * w * spread * 0.5, h * 0.03);
    band(cr, kMetal, h * 0.12);
  }
  for (int side : {-1, 1}) {
    // Handle down to its ring.
    const double rx = px + side * w * (open ? 0.26 : 0.15), ry = h * 0.78;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, rx, ry - h * 0.1);
    band(cr, palette::kOrange, h * 0.1);
    circle(cr, rx, ry, h * 0.15);
    band(cr, palette::kOrange, h * 0.09);
  }
  circle(cr, px, py, h * 0.06);
  fillFlat(cr, rgb(kMetal), outlineOf(kMetal), kThinLine);
}

// A yellow sponge with a green scrubbing side and holes.
void drawSponge(cairo_t* cr, double w, double h) {
  roundedRect(cr, w * 0.04, h * 0.08, w * 0.92, h * 0.84, h * 0.22);
  fillAndOutline(cr, palette::kLemon, h * 0.08, h * 0.92);
  roundedRect(cr, w * 0.04, h * 0.68, w * 0.92, h * 0.24, h * 0.12);
  fillAndOutline(cr, palette::kLeaf, h * 0.68, h * 0.92);
  Scatter s("sponge holes");
  for (int i = 0; i < 9; ++i) {
    ellipse(cr, s.between(w * 0.14, w * 0.86), s.between(h * 0.2, h * 0.58), s.between(w * 0.03, w * 0.055),
            s.between(h * 0.04, h * 0.07));
    setColour(cr, darker(palette::kLemon, 0.2));
    cairo_fill(cr);
  }
}

// A folded pink towel with two stripes.
void drawTowel(cairo_t* cr, double w, double h) {
  roundedRect(cr, w * 0.04, h * 0.2, w * 0.92, h * 0.72, h * 0.14);
  fillAndOutline(cr, 0xff9cc2, h * 0.2, h * 0.92);
  roundedRect(cr, w * 0.04, h * 0.08, w * 0.92, h * 0.38, h * 0.14);
  fillAndOutline(cr, 0xffb3d1, h * 0.08, h * 0.46);
  for (double y : {0.68, 0.78}) {
    cairo_move_to(cr, w * 0.06, h * y);
    cairo_line_to(cr, w * 0.94, h * y);
  }
  setColour(cr, palette::kWhite);
  cairo_set_line_width(cr, h * 0.04);
  cairo_stroke(cr);
}

// A capsule pill, half red and half white.
void drawTablet(cairo_t* cr, double w, double h) {
  const double r = h * 0.42;
  cairo_save(cr);
  roundedRect(cr, w * 0.06, h * 0.08, w * 0.88, h * 0.84, r);
  cairo_clip_preserve(cr);
  setColour(cr, palette::kWhite);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w / 2, h);
  setColour(cr, palette::kRed);
  cairo_fill(cr);
  cairo_restore(cr);
  roundedRect(cr, w * 0.06, h * 0.08, w * 0.88, h * 0.84, r);
  setColour(cr, outlineOf(palette::kRed));
  cairo_set_line_width(cr, kThinLine);
  cairo_stroke(cr);
  roundedRect(cr, w * 0.16, h * 0.2, w * 0.6, h * 0.18, h * 0.09);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_fill(cr);
}

namespace {

constexpr std::uint32_t kVaccine = 0xfcd53f;

// The syringe's barrel, hub and needle (the game's tube picture, 30 x 110 points): the barrel is
// see-through so the liquid and plunger drawn behind it show. The needle's point is at the top
// (0.5, 1.0 of the picture); the liquid starts at 0.65 and the plunger at 0.1 of the height.
void syringeTube(cairo_t* cr, double w, double h, bool needle) {
  const double top = h * 0.3, bottom = h * 0.93;  // the barrel, from the top of the picture
  // Finger flange at the bottom.
  roundedRect(cr, w * 0.04, bottom - h * 0.015, w * 0.92, h * 0.04, h * 0.02);
  fillAndOutline(cr, palette::kWhite, bottom - h * 0.015, bottom + h * 0.025);
  // Barrel: clear plastic, a light tint and a shine.
  roundedRect(cr, w * 0.18, top, w * 0.64, bottom - top, w * 0.08);
  setColour(cr, 0xe8f6ff, 0.35);
  cairo_fill_preserve(cr);
  setColour(cr, 0x6aa7c9);
  cairo_set_line_width(cr, kLine * 0.75);
  cairo_stroke(cr);
  cairo_rectangle(cr, w * 0.24, top + h * 0.02, w * 0.08, bottom - top - h * 0.04);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  // Measuring marks.
  setColour(cr, 0x6aa7c9);
  cairo_set_line_width(cr, kThinLine * 0.8);
  for (int i = 1; i <= 5; ++i) {
    const double y = top + (bottom - top) * i / 6.5;
    cairo_move_to(cr, w * 0.6, y);
    cairo_line_to(cr, w * (i % 2 ? 0.76 : 0.7), y);
  }
  cairo_stroke(cr);
  // Hub and needle.
  cairo_move_to(cr, w * 0.3, top + kLine * 0.3);
  cairo_line_to(cr, w * 0.4, top - h * 0.06);
  cairo_line_to(cr, w * 0.6, top - h * 0.06);
  cairo_line_to(cr, w * 0.7, top + kLine * 0.3);
  cairo_close_path(cr);
  fillAndOutline(cr, 0x7fd6f7, top - h * 0.06, top);
  const double point = needle ? h * 0.005 : top - h * 0.11;
  cairo_move_to(cr, w * 0.5, top - h * 0.06);
  cairo_line_to(cr, w * 0.5, point + kThinLine);
  band(cr, kMetal, w * 0.06, kThinLine * 0.6);
}

void syringeTubePicture(cairo_t* cr, const ArtPiece& p) { syringeTube(cr, p.w, p.h, true); }
void syringeTubeCut(cairo_t* cr, const ArtPiece& p) { syringeTube(cr, p.w, p.h, false); }

// The vaccine: only its top 60.5 of 80 points are liquid, so that while it shrinks towards its
// top the plunger, moving up over the same time, stays just under it.
void syringeLiquid(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  const double filled = h * (0.55 / 0.8);  // from the barrel's 0.65 down to the plunger's 0.1
  cairo_rectangle(cr, 0, 0, w, filled);
  setColour(cr, kVaccine);
  cairo_fill(cr);
  cairo_rectangle(cr, w * 0.62, 0, w * 0.18, filled);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

// The plunger hangs from its top: a rubber stopper, the rod and the thumb rest.
void syringePull(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  roundedRect(cr, w * 0.42, h * 0.1, w * 0.16, h * 0.78, w * 0.06);
  fillAndOutline(cr, palette::kWhite, 0, h);
  roundedRect(cr, w * 0.12, 0, w * 0.76, h * 0.16, w * 0.08);
  fillAndOutline(cr, kRubber, 0, h * 0.16);
  roundedRect(cr, w * 0.04, h * 0.86, w * 0.92, h * 0.12, h * 0.05);
  fillAndOutline(cr, palette::kWhite, h * 0.86, h);
}

}  // namespace

void drawSyringe(cairo_t* cr, double w, double h) {
  // The same parts the game puts together: liquid and plunger behind the tube.
  const double tubeW = w * 0.6, tubeH = h * 0.78;
  const double tx = (w - tubeW) / 2;
  cairo_save(cr);
  const double liquidTop = tubeH * 0.35, plungerTop = tubeH * 0.9;
  cairo_rectangle(cr, tx + tubeW * 0.27, liquidTop, tubeW * 0.46, plungerTop - liquidTop);
  setColour(cr, kVaccine);
  cairo_fill(cr);
  cairo_translate(cr, tx + tubeW * 0.17, plungerTop);
  ImageEntry none;
  syringePull(cr, ArtPiece{none, tubeW * 0.66, h - plungerTop, ""});
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, tx, 0);
  syringeTube(cr, tubeW, tubeH, true);
  cairo_restore(cr);
}

namespace {

// A tray button: a light rounded tile with a soft rim, and the tool on it.
void toolTile(cairo_t* cr, double w, double h) {
  roundedRect(cr, kLine / 2, kLine / 2, w - kLine, h - kLine, std::min(w, h) * 0.22);
  fillSoft(cr, 0xf2f8fc, 0, h);
  setColour(cr, darker(palette::kSky, 0.3));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  roundedRect(cr, kLine * 2, kLine * 2, w - kLine * 4, h - kLine * 4, std::min(w, h) * 0.18);
  setColour(cr, palette::kSky, 0.35);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
}


void blankButton(cairo_t* cr, const ArtPiece& p) {
  // The tool's place, empty: the tile with a faint hollow where the tool lay.
  toolTile(cr, p.w, p.h);
  roundedRect(cr, p.w * 0.3, p.h * 0.3, p.w * 0.4, p.h * 0.4, p.h * 0.12);
  setColour(cr, palette::kSky, 0.3);
  cairo_fill(cr);
}

void tweezersOpen(cairo_t* cr, double w, double h) { drawTweezers(cr, w, h, 0); }
void otoscopeOut(cairo_t* cr, double w, double h) { drawOtoscope(cr, w, h, false); }
void clippersClosed(cairo_t* cr, double w, double h) { drawClippers(cr, w, h, false); }
void fleaSpray(cairo_t* cr, double w, double h) { drawSprayBottle(cr, w, h, false, palette::kLeaf); }

// Each tool's picture on its tray button and at its row of the checklist: an icon of the set, or
// a drawing of given proportions and turn.
struct ToolPicture {
  const char* tool;  // as in the button's name
  const char* icon;  // or null for a drawing
  double tw, th, angle;
  void (*draw)(cairo_t*, double, double);
};
const ToolPicture kToolPictures[] = {
    {"clippers", nullptr, 80, 60, 0, clippersClosed},
    {"cream", "lotion-bottle", 0, 0, 0, nullptr},
    {"toothbrush", "toothbrush", 0, 0, 0, nullptr},
    {"brush", nullptr, 60, 100, 0.7, drawHairbrush},
    {"stet", "stethoscope", 0, 0, 0, nullptr},
    {"syringe_yellow", nullptr, 30, 110, 0.95, drawSyringe},
    {"octoscope", nullptr, 40, 100, 0.8, otoscopeOut},
    {"flea_spray", nullptr, 50, 90, 0, fleaSpray},
    {"tweezers", nullptr, 30, 100, 0.95, tweezersOpen},
    {"xray", nullptr, kXrayFilmWidth, kXrayFilmHeight, 0, drawXrayFilm},
    {"glove", "gloves", 0, 0, 0, nullptr},
    {"medicine", "pill", 0, 0, 0, nullptr},
};

Drawing toolButton(const std::string& tool) {
  return [tool](cairo_t* cr, const ArtPiece& p) {
    toolTile(cr, p.w, p.h);
    drawToolPicture(cr, tool, 0, 0, p.w, p.h);
  };
}

// A picture that is one whole drawing.
Drawing whole(std::function<void(cairo_t*, double, double)> draw) {
  return [draw](cairo_t* cr, const ArtPiece& p) { draw(cr, p.w, p.h); };
}

// The opening problem's scissors, lying with their blades to the right in the lower two thirds of
// the picture: they wait at 0.1 H under the instruction card at 0.15 H, and the empty top keeps
// them off it on every screen, even as they rock.
Drawing lyingScissors(bool open) {
  return [open](cairo_t* cr, const ArtPiece& p) {
    fitTool(cr, 0, p.h * 0.32, p.w, p.h * 0.68, 44, 56, kPi / 2,
            [open](cairo_t* c, double w, double h) { drawScissors(c, w, h, open); });
  };
}

// The glove the vet feels the dog with (the game finds sore spots under its middle).
void glove(cairo_t* cr, const ArtPiece& p) { drawIcon(cr, "gloves", 0, 0, p.w, p.h); }

// A finger with a dab of cream on its tip (the game creams with the point 0.3 of the height below
// the finger's hold at 0.8, 0.8: the tip is at 0.8, 0.5).
void creamFinger(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  // The finger comes in from the top, its tip at 0.8 across and half-way down.
  cairo_move_to(cr, w * 0.62, -kLine * 4);
  cairo_curve_to(cr, w * 0.64, h * 0.15, w * 0.72, h * 0.3, w * 0.76, h * 0.42);
  band(cr, 0xffcf99, w * 0.4, kLine * 0.75);
  ellipse(cr, w * 0.8, h * 0.4, w * 0.1, h * 0.06);
  fillFlat(cr, rgb(0xffe8d6), rgb(0xd99a66), kThinLine);
  // A dollop of white cream on the tip.
  ellipse(cr, w * 0.76, h * 0.53, w * 0.22, h * 0.1);
  ellipse(cr, w * 0.74, h * 0.46, w * 0.14, h * 0.08);
  ellipse(cr, w * 0.78, h * 0.41, w * 0.07, h * 0.05);
  fillAndOutlineMerged(cr, palette::kWhite, h * 0.36, h * 0.63, kThinLine);
  ellipse(cr, w * 0.7, h * 0.47, w * 0.05, h * 0.02);
  setColour(cr, 0xdde8f0);
  cairo_fill(cr);
}

// A finger holding up a piece of meat with the pill pressed in (the game feeds with 0.6, 0.9).
void meatFinger(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  cairo_move_to(cr, w * 0.45, h + kLine);
  cairo_curve_to(cr, w * 0.45, h * 0.8, w * 0.5, h * 0.6, w * 0.55, h * 0.5);
  band(cr, 0xffcf99, w * 0.2);
  drawIcon(cr, "cut-of-meat", w * 0.22, 0, w * 0.62, h * 0.55);
  cairo_save(cr);
  cairo_translate(cr, w * 0.5, h * 0.22);
  cairo_rotate(cr, -0.5);
  drawTablet(cr, w * 0.24, h * 0.14);
  cairo_restore(cr);
}

// The x-ray's joystick: an upright rounded base with arrows round a well, and a red ball knob.
void joystickBase(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, r = w * 0.44;
  softShadow(cr, w / 2, h * 0.53, w * 0.48, h * 0.47, 0.3);
  roundedRect(cr, w / 2 - r, h / 2 - (h / 2 - w * 0.06), 2 * r, h - w * 0.12, r);
  fillAndOutline(cr, 0x5a5f73, 0, h);
  circle(cr, w / 2, h / 2, w * 0.3);
  fillFlat(cr, rgb(0x474b5c), outlineOf(0x5a5f73), kThinLine);
  // Arrows pointing up, right, down and left, just inside the rim.
  for (int i = 0; i < 4; ++i) {
    const double reach = (i % 2 ? w / 2 : h / 2) - w * 0.09, half = w * 0.08;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, i * kPi / 2);
    cairo_move_to(cr, 0, -reach);
    cairo_line_to(cr, half, -reach + half * 1.4);
    cairo_line_to(cr, -half, -reach + half * 1.4);
    cairo_close_path(cr);
    setColour(cr, palette::kWhite, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void joystickTop(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  circle(cr, w / 2, h / 2, w / 2 - kLine);
  fillAndOutline(cr, palette::kRed, 0, h);
  shine(cr, w / 2, h / 2, w * 0.42, h * 0.42);
}

}  // namespace

bool drawToolPicture(cairo_t* cr, const std::string& tool, double x, double y, double w, double h) {
  for (const ToolPicture& t : kToolPictures) {
    if (tool != t.tool) continue;
    if (t.icon) {
      const double s = std::min(w, h) * 0.8;
      return drawIcon(cr, t.icon, x + (w - s) / 2, y + (h - s) / 2, s, s);
    }
    const double m = std::min(w, h) * 0.08;
    fitTool(cr, x + m, y + m, w - 2 * m, h - 2 * m, t.tw, t.th, t.angle, t.draw);
    return true;
  }
  return false;
}

void registerToolArt(ArtRegistry& r) {
  // Tray buttons: one size, swapped on one sprite; the blank one is the empty place.
  for (const ToolPicture& t : kToolPictures)
    r.add(std::string("pc_work_btn_menu_") + t.tool + ".png", toolButton(t.tool));
  r.add("pc_work_btn_menu_blank.png", blankButton);

  // The tools the finger carries.
  r.add("pc_work_glove.png", glove);
  r.add("pc_work_tweezer_open.png", whole([](cairo_t* cr, double w, double h) { drawTweezers(cr, w, h, 0); }));
  r.add("pc_work_tweezer_closed.png", whole([](cairo_t* cr, double w, double h) { drawTweezers(cr, w, h, 1); }));
  r.add("pc_work_tweezer_closed_glass.png",
        whole([](cairo_t* cr, double w, double h) { drawTweezers(cr, w, h, 2); }));
  r.add("pc_work_octoscope.png", whole([](cairo_t* cr, double w, double h) { drawOtoscope(cr, w, h, false); }));
  r.add("pc_work_octoscope_in.png", whole([](cairo_t* cr, double w, double h) { drawOtoscope(cr, w, h, true); }));
  r.add("pc_work_item_stet_extended.png", whole(drawStethoscope));
  r.add("pc_work_mag_mouth_brush.png", whole(drawToothbrush));
  r.add("pc_work_tablet.png", whole(drawTablet));
  r.add("pc_work_syringe_tube.png", syringeTubePicture);
  r.add("pc_work_syringe_tube_cut.png", syringeTubeCut);
  r.add("pc_work_syringe_liquid.png", syringeLiquid);
  r.add("pc_work_syringe_pull.png", syringePull);
  r.add("pc_work_hairbrush.png", whole(drawHairbrush));
  r.add("pc_work_cream_finger_piece.png", creamFinger);
  r.add("pc_work_mag_spot_shaver.png", whole(drawShaver));
  r.add("pc_purple_swab.png", whole(drawSwab));
  // The finder spray (its middle finds flea spots) and the opening problem's wash spray (it sprays
  // from 0.95, 0.95: the nozzle is at the top right).
  r.add("pc_work_flea_spray.png", whole(fleaSpray));
  r.add("pc_flea_spray.png",
        whole([](cairo_t* cr, double w, double h) { drawSprayBottle(cr, w, h, true, palette::kBlue); }));
  r.add("pc_work_scissors_open.png", lyingScissors(true));
  r.add("pc_work_scissors_closed.png", lyingScissors(false));
  r.add("pc_work_mag_paws_clippers_open_right.png",
        whole([](cairo_t* cr, double w, double h) { drawClippers(cr, w, h, true); }));
  r.add("pc_work_mag_paws_clippers_closed_right.png",
        whole([](cairo_t* cr, double w, double h) { drawClippers(cr, w, h, false); }));
  r.add("pc_work_sponge.png", whole(drawSponge));
  r.add("pc_work_dry_towel.png", whole(drawTowel));
  r.add("pc_work_finger_meat_up_tablet.png", meatFinger);
  r.add("pc_work_xray_joystick_base.png", joystickBase);
  r.add("pc_work_xray_joystick_top.png", joystickTop);
}

}  // namespace assetgen::art
