// The ear game's pictures: the pink inside of the ear, the red spot that wanders over it, the ear's
// front rim (thin, so the spot shows wherever it wanders) and the darkness square with its soft
// round torch beam.
#include <algorithm>
#include <cmath>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/RoomParts.h"

namespace assetgen::art {
namespace {

// The inside of an ear: soft pink skin with folds round the dark canal and a few fine veins.
void earBack(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, cx = w * 0.5, cy = h * 0.46;
  Scatter s(p.entry.name + std::to_string(int(w)));
  cairo_rectangle(cr, 0, 0, w, h);
  fillSoft(cr, hexOf(lighter(palette::kPink, 0.3)), 0, h);
  cairo_new_path(cr);

  // Folds: soft shadows with a light ridge beside each, curving round the canal.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    const double rx = w * (0.3 + 0.13 * i), ry = h * (0.24 + 0.11 * i);
    const double a0 = s.between(0.55, 1.0) * kPi, a1 = a0 + s.between(0.8, 1.15) * kPi;
    for (int pass = 0; pass < 2; ++pass) {
      const bool ridge = pass == 1;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, rx * (ridge ? 0.94 : 1), ry * (ridge ? 0.94 : 1));
      cairo_arc(cr, 0, 0, 1, a0, a1);
      cairo_restore(cr);
      for (const double width : {0.09, 0.06, 0.035}) {
        cairo_set_line_width(cr, w * width * (ridge ? 0.6 : 1));
        if (ridge)
          setColour(cr, palette::kWhite, 0.09);
        else
          setColour(cr, darker(palette::kPink, 0.25), 0.07);
        cairo_stroke_preserve(cr);
      }
      cairo_new_path(cr);
    }
  }
  cairo_restore(cr);

  // A few fine veins winding in from the edges.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, kThinLine);
  setColour(cr, palette::kPinkRed, 0.2);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * kPi / 5 + s.between(-0.3, 0.3);
    const double x0 = cx + std::cos(a) * w * 0.6, y0 = cy + std::sin(a) * h * 0.58;
    const double x1 = cx + std::cos(a) * w * 0.3, y1 = cy + std::sin(a) * h * 0.3;
    const double wob = s.between(-1, 1) * w * 0.06;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3 + wob, y0 + (y1 - y0) * 0.3 - wob, x1 - wob, y1 + wob, x1, y1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  // The canal: a soft deeper pink hollow, never so dark that the red spot is lost in it.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, w * 0.2, h * 0.15);
  cairo_pattern_t* canal = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  const Colour deep = darker(palette::kPink, 0.38);
  cairo_pattern_add_color_stop_rgba(canal, 0, deep.r, deep.g, deep.b, 0.85);
  cairo_pattern_add_color_stop_rgba(canal, 0.55, deep.r, deep.g, deep.b, 0.45);
  cairo_pattern_add_color_stop_rgba(canal, 1, deep.r, deep.g, deep.b, 0);
  cairo_set_source(cr, canal);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(canal);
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
