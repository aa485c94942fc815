// The ear game's pictures: the inside of the ear with its folds and canal, the red spot that wanders over it, the ear's
// front rim (thin, so the spot shows wherever it wanders) and the darkness square with its soft
// round torch beam.
#include <algorithm>
#include <cmath>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/RoomParts.h"

namespace assetgen::art {
namespace {

// One fold of the ear's cartilage along an elliptical arc round (cx, cy), as a raised band: a
// shadow in the crease on its inner side, the outlined band itself and a light ridge along it.
void fold(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, double width) {
  auto arc = [&](double grow) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx + grow, ry + grow);
    cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
  };
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The crease's shadow, soft, on the side towards the canal.
  for (const double spread : {1.9, 1.45, 1.1}) {
    arc(-width * 0.45);
    cairo_set_line_width(cr, width * spread);
    setColour(cr, darker(palette::kPink, 0.55), 0.16);
    cairo_stroke(cr);
  }
  arc(0);
  cairo_set_line_width(cr, width + 2 * kLine);
  setColour(cr, outlineOf(palette::kPink));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  setColour(cr, lighter(palette::kPink, 0.22));
  cairo_stroke(cr);
  arc(width * 0.18);
  cairo_set_line_width(cr, width * 0.28);
  setColour(cr, palette::kWhite, 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Little creases in the skin: short curved dents with a light edge below, scattered over the
// sw x sh area round (cx, cy) (a flat stretch of skin under the light would read as nothing).
void creases(cairo_t* cr, Scatter& s, double cx, double cy, double sw, double sh, int count) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double x = cx + s.between(-0.5, 0.5) * sw, y = cy + s.between(-0.47, 0.53) * sh;
    const double a = s.between(0, kPi), len = s.between(10, 18);
    const double dx = std::cos(a) * len / 2, dy = std::sin(a) * len / 2;
    for (int pass = 0; pass < 2; ++pass) {
      const double off = pass == 0 ? 0 : 1.6;
      cairo_move_to(cr, x - dx - dy * 0.1 * off, y - dy + dx * 0.1 * off + off);
      cairo_curve_to(cr, x - dx * 0.3, y - dy * 0.3 + len * 0.15 + off, x + dx * 0.3, y + dy * 0.3 + len * 0.15 + off,
                     x + dx, y + dy + off);
      cairo_set_line_width(cr, pass == 0 ? 1.6 : 1.2);
      if (pass == 0)
        setColour(cr, darker(palette::kPink, 0.45), 0.45);
      else
        setColour(cr, palette::kWhite, 0.45);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// The inside of an ear as a child knows it from a picture book: the curled outer fold, a second
// fold inside it, the bowl round the dark opening of the canal and the flap in front of it, fine
// hairs and veins. The folds are strong and everywhere, so the small circle of light shows skin
// folds wherever it falls, never a flat colour.
void earBack(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, cx = w * 0.5, cy = h * 0.47;
  // Sized to the part every screen shows (320 points across, at most 512 high).
  const double ow = std::min(w, 320.0), oh = std::min(h, 512.0);
  Scatter s(p.entry.name + std::to_string(int(w)));
  cairo_rectangle(cr, 0, 0, w, h);
  fillSoft(cr, hexOf(lighter(palette::kPink, 0.12)), 0, h);
  cairo_new_path(cr);

  // The bowl: deeper pink round the canal.
  softGlow(cr, cx, cy, ow * 0.36, oh * 0.3, darker(palette::kPink, 0.25), 0.55, 0.3);

  // The outer fold curls from low on the left over the top and down the right; the inner one
  // answers it, forking at its top; a short fold bends under the canal.
  fold(cr, cx, cy, ow * 0.4, oh * 0.4, kPi * 0.62, kPi * 2.32, ow * 0.1);
  fold(cr, cx + ow * 0.02, cy - oh * 0.02, ow * 0.27, oh * 0.26, kPi * 0.95, kPi * 2.1, ow * 0.075);
  fold(cr, cx - ow * 0.1, cy - oh * 0.2, ow * 0.16, oh * 0.1, kPi * 1.15, kPi * 1.75, ow * 0.05);
  fold(cr, cx + ow * 0.02, cy + oh * 0.05, ow * 0.2, oh * 0.17, kPi * 0.15, kPi * 0.85, ow * 0.06);
  // The lobe closes the shell at the bottom.
  fold(cr, cx, cy + oh * 0.04, ow * 0.3, oh * 0.36, kPi * 0.3, kPi * 0.7, ow * 0.06);
  fold(cr, cx, cy, ow * 0.38, oh * 0.455, kPi * 0.28, kPi * 0.72, ow * 0.05);
  for (const double side : {-1.0, 1.0})
    fold(cr, cx + side * ow * 0.3, cy + oh * 0.36, ow * 0.07, oh * 0.05, side < 0 ? kPi * 0.6 : kPi * -0.4,
         side < 0 ? kPi * 1.4 : kPi * 0.4, ow * 0.035);

  // Little creases in the skin beyond the folds, out to the corners of the widest screen.
  creases(cr, s, cx, cy, std::min(w, 384.0), std::min(h, 568.0), 150);

  // Fine veins over the skin between the folds.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, darker(palette::kPinkRed, 0.1), 0.4);
  for (int i = 0; i < 14; ++i) {
    const double a = i * 2 * kPi / 14 + s.between(-0.2, 0.2), d = s.between(0.5, 0.95);
    const double x0 = cx + std::cos(a) * ow * 0.5 * d, y0 = cy + std::sin(a) * oh * 0.5 * d;
    const double len = s.between(0.08, 0.16) * ow, turn = a + kPi * s.between(0.4, 0.6);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + std::cos(turn) * len * 0.5, y0 + std::sin(turn) * len * 0.5,
                   x0 + std::cos(a + kPi) * len * 0.5, y0 + std::sin(a + kPi) * len * 0.5,
                   x0 + std::cos(turn - 0.6) * len, y0 + std::sin(turn - 0.6) * len);
    cairo_set_line_width(cr, kThinLine * s.between(0.8, 1.4));
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  // The canal: a deep rose opening fading into a darker pink rim, dark enough to read as a hole,
  // still lit skin under the light, and unlike the red spot, which shows over it.
  const double crx = ow * 0.13, cry = oh * 0.085;
  softGlow(cr, cx, cy, crx * 1.7, cry * 1.8, darker(palette::kPink, 0.4), 0.5, 0.4);
  ellipse(cr, cx, cy, crx, cry);
  cairo_pattern_t* canal = cairo_pattern_create_radial(cx - crx * 0.15, cy + cry * 0.1, 0, cx, cy, crx);
  cairo_pattern_add_color_stop_rgb(canal, 0, 0.58, 0.2, 0.32);
  cairo_pattern_add_color_stop_rgb(canal, 0.6, 0.66, 0.25, 0.38);
  const Colour edge = darker(palette::kPink, 0.35);
  cairo_pattern_add_color_stop_rgb(canal, 1, edge.r, edge.g, edge.b);
  cairo_set_source(cr, canal);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(canal);
  setColour(cr, outlineOf(palette::kPink));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  // The flap in front of the canal, on its right.
  ellipse(cr, cx + crx * 1.15, cy + cry * 0.3, crx * 0.45, cry * 1.1);
  fillAndOutline(cr, hexOf(lighter(palette::kPink, 0.15)), cy - cry, cy + cry * 1.4);

  // Fine hairs in little tufts over the skin, thicker by the canal.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, darker(palette::kTan, 0.35), 0.55);
  for (int tuft = 0; tuft < 28; ++tuft) {
    const bool byCanal = tuft < 8;
    const double a = s.between(0, 2 * kPi), d = byCanal ? s.between(1.1, 1.6) : s.between(0.25, 1.0);
    const double x = cx + std::cos(a) * (byCanal ? crx * d : ow * 0.5 * d);
    const double y = cy + std::sin(a) * (byCanal ? cry * d : oh * 0.5 * d);
    for (int hair = 0; hair < 4; ++hair) {
      const double dir = a + s.between(-0.5, 0.5), len = s.between(4, 9);
      const double hx = x + s.between(-3, 3), hy = y + s.between(-3, 3);
      cairo_move_to(cr, hx, hy);
      cairo_curve_to(cr, hx + std::cos(dir) * len * 0.5, hy + std::sin(dir) * len * 0.5,
                     hx + std::cos(dir + 0.4) * len, hy + std::sin(dir + 0.4) * len,
                     hx + std::cos(dir + 0.5) * len, hy + std::sin(dir + 0.5) * len);
      cairo_set_line_width(cr, kThinLine * 0.8);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);

  // The skin darkens towards the picture's edges, deepening into the rim's fold.
  const double fade = std::min(w, h) * 0.05;
  const Colour dusk = darker(palette::kPink, 0.5);
  for (int side = 0; side < 4; ++side) {
    const bool vertical = side < 2;
    const double x0 = side == 1 ? w : 0, y0 = side == 3 ? h : 0;
    cairo_pattern_t* g = vertical ? cairo_pattern_create_linear(x0, 0, side == 0 ? fade : w - fade, 0)
                                  : cairo_pattern_create_linear(0, y0, 0, side == 2 ? fade : h - fade);
    cairo_pattern_add_color_stop_rgba(g, 0, dusk.r, dusk.g, dusk.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, dusk.r, dusk.g, dusk.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
}

// The sore red spot: a round red core with a soft inflamed halo and a little shine. A tap counts
// within about half the picture's width of its middle: the halo shows where a finger hits.
void redSpot(cairo_t* cr, const ArtPiece& p) {
  const double cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) * 0.27;
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.8, cx, cy, std::min(p.w, p.h) / 2);
  const Colour red = rgb(palette::kRed);
  cairo_pattern_add_color_stop_rgba(halo, 0, red.r, red.g, red.b, 0.5);
  cairo_pattern_add_color_stop_rgba(halo, 1, red.r, red.g, red.b, 0);
  cairo_set_source(cr, halo);
  cairo_paint(cr);
  cairo_pattern_destroy(halo);
  circle(cr, cx, cy, r);
  fillFlat(cr, red, outlineOf(palette::kRed), kLine);
  ellipse(cr, cx - r * 0.38, cy - r * 0.42, r * 0.3, r * 0.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

// The front rim of the ear opening: a fleshy fold round the part of the picture that every screen
// shows (the picture is centred: a 320-point-wide phone crops its sides, the 512-point-high tablet
// its top and bottom), thin along the sides (the spot wanders to within 15 % of the screen's
// edges) and fuller in the corners. Beyond the fold the rim's flesh fills the picture.
void earRim(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  const double x0 = std::max(0.0, (w - 320) / 2), y0 = std::max(0.0, (h - 512) / 2);
  const double ow = w - 2 * x0, oh = h - 2 * y0;
  const double side = std::min(ow, oh) * 0.04, top = std::min(ow, oh) * 0.025, corner = std::min(ow, oh) * 0.15;
  Scatter s(p.entry.name + std::to_string(int(w)));
  auto opening = [&](double grow) {
    roundedRect(cr, x0 + side - grow, y0 + top - grow, ow - 2 * side + 2 * grow, oh - 2 * top + 2 * grow,
                corner + grow);
  };
  // An inner shadow, so the rim stands in front of the skin.
  for (int i = 1; i <= 3; ++i) {
    cairo_rectangle(cr, 0, 0, w, h);
    opening(-i * 2.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, darker(palette::kPink, 0.5), 0.08);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 0, w, h);
  opening(0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillSoft(cr, hexOf(darker(palette::kPink, 0.12)), 0, h);
  // Creased flesh, clipped to the rim, so the light shows skin there too.
  cairo_save(cr);
  cairo_clip(cr);
  creases(cr, s, w / 2, h * 0.47, w, h, 60);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // A light edge where the fold turns inwards, then the outline.
  opening(-1.5);
  setColour(cr, palette::kWhite, 0.3);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  opening(0);
  setColour(cr, outlineOf(palette::kPink));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  // A few fine hairs growing from the rim, short enough to hide nothing.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, kThinLine);
  setColour(cr, darker(palette::kTan, 0.2), 0.7);
  for (int i = 0; i < 24; ++i) {
    const double t = s.next();
    double x, y, dx, dy;
    switch (i % 4) {
      case 0: x = x0 + corner + t * (ow - 2 * corner); y = y0 + top; dx = 0; dy = 1; break;
      case 1: x = x0 + corner + t * (ow - 2 * corner); y = y0 + oh - top; dx = 0; dy = -1; break;
      case 2: x = x0 + side; y = y0 + corner + t * (oh - 2 * corner); dx = 1; dy = 0; break;
      default: x = x0 + ow - side; y = y0 + corner + t * (oh - 2 * corner); dx = -1; dy = 0; break;
    }
    const double len = s.between(4, 8), lean = s.between(-0.6, 0.6);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + dx * len * 0.5, y + dy * len * 0.5, x + dx * len + dy * lean * len,
                   y + dy * len + dx * lean * len, x + dx * len + dy * lean * len, y + dy * len + dx * lean * len);
    cairo_stroke(cr);
  }
}

// The darkness square: black to its edges, with a soft round beam in the middle. The darkness
// tiles around it overlap its lower tenth, so the beam is black again 0.4 of the side from the
// middle; it is clear out to 0.24 and soft between.
void spotlight(cairo_t* cr, const ArtPiece& p) {
  const double side = std::min(p.w, p.h), cx = p.w / 2, cy = p.h / 2;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  const double r0 = side * 0.24, r1 = side * 0.4;
  cairo_pattern_t* beam = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  for (int i = 0; i <= 8; ++i) {
    const double t = i / 8.0, smooth = t * t * (3 - 2 * t);
    cairo_pattern_add_color_stop_rgba(beam, t, 0, 0, 0, 1 - smooth);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source(cr, beam);
  circle(cr, cx, cy, r1);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pattern_destroy(beam);
}

}  // namespace

void registerEarArt(ArtRegistry& r) {
  r.add("ear_inner_back.png", earBack);
  r.add("ear_inner_red_spot.png", redSpot);
  r.add("ear_inner_top.png", earRim);
  r.add("ear_spotlight_black_square.png", spotlight);
}

}  // namespace assetgen::art
