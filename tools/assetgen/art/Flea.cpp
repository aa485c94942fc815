// The flea drawing; see Flea.h.
#include "assetgen/art/Flea.h"

#include <algorithm>

#include "assetgen/art/ArtKit.h"

namespace assetgen::art {

void drawFlea(cairo_t* cr, double x, double y, double w, double h) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, x + (w - s) / 2, y + (h - s) / 2);
  cairo_scale(cr, s, s);
  // In the unit square from here on; lines thick enough to read at 16 points.
  constexpr std::uint32_t kBody = 0x8a5225;
  const Colour outline = darker(kBody, 0.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Legs: (hip, knee, foot) for the left side; the right side mirrors them.
  const double legs[3][6] = {{0.4, 0.42, 0.2, 0.34, 0.12, 0.18},    // front, reaching forward
                             {0.36, 0.56, 0.12, 0.52, 0.08, 0.66},  // middle, out to the side
                             {0.38, 0.72, 0.1, 0.66, 0.16, 0.94}};  // hind: long, bent to jump
  for (const auto& l : legs)
    for (const double side : {1.0, -1.0}) {
      auto px = [&](double v) { return 0.5 + side * (v - 0.5); };
      cairo_move_to(cr, px(l[0]), l[1]);
      cairo_line_to(cr, px(l[2]), l[3]);
      cairo_line_to(cr, px(l[4]), l[5]);
    }
  setColour(cr, outline);
  cairo_set_line_width(cr, 0.075);
  cairo_stroke(cr);
  // Two short feelers.
  for (const double side : {1.0, -1.0}) {
    cairo_move_to(cr, 0.5 + side * 0.05, 0.18);
    cairo_curve_to(cr, 0.5 + side * 0.08, 0.08, 0.5 + side * 0.14, 0.06, 0.5 + side * 0.18, 0.05);
  }
  cairo_set_line_width(cr, 0.04);
  cairo_stroke(cr);
  // The round body and the small head, with one outline round both.
  ellipse(cr, 0.5, 0.58, 0.24, 0.26);
  circle(cr, 0.5, 0.27, 0.11);
  cairo_save(cr);
  cairo_scale(cr, 1.0 / s, 1.0 / s);  // the kit's fills take their line widths in points
  fillAndOutlineMerged(cr, kBody, 0.15 * s, 0.84 * s, std::max(kThinLine, 0.05 * s));
  cairo_restore(cr);
  // Bands across the body, a shine and two bright eyes.
  for (const double by : {0.5, 0.62, 0.74}) {
    cairo_move_to(cr, 0.33, by);
    cairo_curve_to(cr, 0.42, by + 0.04, 0.58, by + 0.04, 0.67, by);
  }
  setColour(cr, darker(kBody, 0.25));
  cairo_set_line_width(cr, 0.03);
  cairo_stroke(cr);
  ellipse(cr, 0.42, 0.46, 0.06, 0.09);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_fill(cr);
  for (const double side : {1.0, -1.0}) {
    circle(cr, 0.5 + side * 0.045, 0.25, 0.03);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace assetgen::art
