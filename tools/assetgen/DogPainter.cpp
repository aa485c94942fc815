// Dog parts as soft ellipses and rounded shapes with outlines; markings drawn onto the body and head.
#include "assetgen/DogPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "assetgen/Colour.h"
#include "assetgen/art/ArtKit.h"

namespace assetgen {
namespace {

using art::ellipse;
using art::kPi;

void fill(cairo_t* cr, const Colour& c, double alpha = 1) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
  cairo_fill_preserve(cr);
}

void outline(cairo_t* cr, const Colour& c, double width) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Spots, a saddle or patches, clipped to the current path (which this uses up).
void markings(cairo_t* cr, const Dog& dog, double w, double h, bool head) {
  if (dog.markings == Markings::None) return;
  const Colour m = Colour::fromHex(dog.markingColour);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, m.r, m.g, m.b);
  switch (dog.markings) {
    case Markings::Spots: {
      const double spots[][3] = {{0.25, 0.3, 0.06}, {0.7, 0.25, 0.05}, {0.55, 0.6, 0.07},
                                 {0.3, 0.7, 0.05}, {0.8, 0.65, 0.04}, {0.45, 0.15, 0.04}};
      for (const auto& p : spots) {
        ellipse(cr, p[0] * w, p[1] * h, p[2] * w, p[2] * w);
        cairo_fill(cr);
      }
      break;
    }
    case Markings::Saddle:
      if (!head) {
        ellipse(cr, w * 0.5, h * 0.2, w * 0.45, h * 0.25);
        cairo_fill(cr);
      }
      break;
    case Markings::Patches:
      // A light blaze down the face, a light chest.
      if (head)
        cairo_rectangle(cr, w * 0.42, 0, w * 0.16, h);
      else
        ellipse(cr, w * 0.5, h * 0.35, w * 0.25, h * 0.3);
      cairo_fill(cr);
      break;
    default:
      break;
  }
  cairo_restore(cr);
}

// Strokes the current path (using it up) twice as wide as the outline: with the same shapes filled
// over it, overlapping shapes merge into one silhouette outlined outside, with no lines inside.
void strokeUnder(cairo_t* cr, const Colour& line, double width) {
  cairo_set_source_rgb(cr, line.r, line.g, line.b);
  cairo_set_line_width(cr, 2 * width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The lying dog's body seen from the front, in (w, h) with the body's own units mapped onto it: a
// broad loaf (shoulders at the top, haunches at the bottom corners) with the folded hind legs and
// their paws, a light chest, and the dog's markings.
void lyingBody(cairo_t* cr, const Dog& dog, double w, double h, double lw) {
  const Colour coat = Colour::fromHex(dog.coat), line = coat.darker(0.55);
  const double sx = w / 460, sy = h / 600;
  auto to = [&](double x, double y) { return std::pair<double, double>(w / 2 + x * sx, h / 2 - y * sy); };
  auto oval = [&](double x, double y, double rx, double ry) {
    const auto [px, py] = to(x, y);
    ellipse(cr, px, py, rx * sx, ry * sy);
  };
  // A superellipse, a little wider at the bottom, plus the two haunches.
  auto silhouette = [&] {
    const double b = 292, n = 4;
    for (int i = 0; i < 160; ++i) {
      // Turning the same way as the ovals, so that where they overlap the fill stays whole.
      const double t = -2 * kPi * i / 160, c = std::cos(t), s = std::sin(t);
      const double y = b * (s < 0 ? -1 : 1) * std::pow(std::fabs(s), 2 / n);
      const double a = 213 - 7 * y / b;
      const auto [px, py] = to(a * (c < 0 ? -1 : 1) * std::pow(std::fabs(c), 2 / n), y);
      i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    for (int side : {-1, 1}) oval(side * 165, -160, 62, 110);
  };
  silhouette();
  strokeUnder(cr, line, lw);
  silhouette();
  fill(cr, coat);
  cairo_new_path(cr);

  // Markings and the chest stay inside the silhouette; the chest fits between the front legs, whose
  // tops fade into the body.
  cairo_save(cr);
  silhouette();
  cairo_clip(cr);
  const Colour m = Colour::fromHex(dog.markingColour);
  switch (dog.markings) {
    case Markings::Spots: {
      // None where the front legs fade in over the body (x 55 to 165 either side, y -20 to 80).
      const double spots[][3] = {{-150, 180, 22},  {-60, 250, 18}, {70, 210, 24},  {180, 120, 19},
                                 {-185, 10, 21},   {-30, 130, 16}, {195, -30, 20}, {30, -90, 19},
                                 {-120, -150, 21}, {150, -200, 17}};
      cairo_set_source_rgb(cr, m.r, m.g, m.b);
      for (const auto& p : spots) {
        oval(p[0], p[1], p[2], p[2]);
        cairo_fill(cr);
      }
      break;
    }
    case Markings::Saddle:
      // The back shows above the shoulders and down the sides; the chest stays light.
      cairo_set_source_rgb(cr, m.r, m.g, m.b);
      oval(0, 300, 250, 190);
      cairo_fill(cr);
      break;
    case Markings::Patches:
      // One patch high on a shoulder, one low on the other flank.
      cairo_set_source_rgb(cr, m.r, m.g, m.b);
      oval(-175, 190, 95, 110);
      cairo_fill(cr);
      oval(195, -120, 75, 100);
      cairo_fill(cr);
      break;
    default:
      break;
  }
  if (dog.markings != Markings::Spots) {
    const Colour chest = Colour::fromHex(dog.muzzle);
    cairo_set_source_rgb(cr, chest.r, chest.g, chest.b);
    oval(0, 60, 56, 200);
    cairo_fill(cr);
  }
  cairo_restore(cr);

  // The folded hind legs: the front edge of each thigh, and a hind paw in front of it.
  cairo_set_source_rgb(cr, line.r, line.g, line.b);
  cairo_set_line_width(cr, lw * 0.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int side : {-1, 1}) {
    const auto [ax, ay] = to(side * 212, 130);
    const auto [b1x, b1y] = to(side * 130, 90);
    const auto [b2x, b2y] = to(side * 118, -150);
    const auto [cx, cy] = to(side * 150, -245);
    cairo_move_to(cr, ax, ay);
    cairo_curve_to(cr, b1x, b1y, b2x, b2y, cx, cy);
    cairo_stroke(cr);
  }
  for (int side : {-1, 1}) {
    oval(side * 168, -262, 48, 28);
    fill(cr, coat.lighter(0.1));
    outline(cr, line, lw * 0.8);
    cairo_set_source_rgb(cr, line.r, line.g, line.b);
    cairo_set_line_width(cr, lw * 0.6);
    for (double dx : {-14.0, 14.0}) {
      const auto [ax, ay] = to(side * 168 + dx, -244);
      const auto [bx, by] = to(side * 168 + dx, -262);
      cairo_move_to(cr, ax, ay);
      cairo_line_to(cr, bx, by);
    }
    cairo_stroke(cr);
  }
}

// A front leg coming out from under the chest with its paw on the ground, fading into the body at
// the top.
void foreleg(cairo_t* cr, const Dog& dog, double w, double h, double lw, bool bandaged) {
  const Colour coat = Colour::fromHex(dog.coat).lighter(0.06), line = Colour::fromHex(dog.coat).darker(0.55);
  const double pawY = h * 0.86, pawRx = w / 2 - lw, pawRy = h * 0.13 - lw;
  auto leg = [&] {
    cairo_rectangle(cr, w * 0.2, -lw * 3, w * 0.6, pawY + lw * 3);
    ellipse(cr, w / 2, pawY, pawRx, pawRy);
  };
  cairo_push_group(cr);
  leg();
  strokeUnder(cr, line, lw);
  leg();
  fill(cr, coat);
  cairo_new_path(cr);
  cairo_set_source_rgb(cr, line.r, line.g, line.b);
  cairo_set_line_width(cr, lw * 0.7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x : {0.36, 0.5, 0.64}) {
    cairo_move_to(cr, w * x, pawY + pawRy * 0.2);
    cairo_line_to(cr, w * x, pawY + pawRy * 0.85);
  }
  cairo_stroke(cr);
  if (bandaged) {
    for (double y : {0.66, 0.76}) {
      cairo_rectangle(cr, w * 0.1, h * y, w * 0.8, h * 0.07);
      fill(cr, Colour::fromHex(0xffffff), 0.95);
      outline(cr, Colour::fromHex(0xc0c0c0), lw * 0.5);
    }
  }
  cairo_pop_group_to_source(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h * 0.22);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

// A long soft ear hanging from the top of the head: narrow where it joins, round at the tip.
void floppyEar(cairo_t* cr, const Dog& dog, double w, double h, double lw) {
  const Colour ear = Colour::fromHex(dog.ears);
  cairo_move_to(cr, w * 0.5, lw);
  cairo_curve_to(cr, w * 0.88, lw, w - lw, h * 0.3, w - lw, h * 0.62);
  cairo_curve_to(cr, w - lw, h * 0.9, w * 0.75, h - lw, w * 0.5, h - lw);
  cairo_curve_to(cr, w * 0.25, h - lw, lw, h * 0.9, lw, h * 0.62);
  cairo_curve_to(cr, lw, h * 0.3, w * 0.12, lw, w * 0.5, lw);
  cairo_close_path(cr);
  fill(cr, ear);
  outline(cr, ear.darker(0.5), lw);
}

// A red collar with its gold tag: a straight band, or one that dips under the chin with the tag at
// its lowest point.
void collar(cairo_t* cr, double w, double h, double lw, bool curved) {
  if (curved) {
    const double t = h * 0.36;
    cairo_move_to(cr, lw, h * 0.08);
    cairo_curve_to(cr, w * 0.3, h * 0.5, w * 0.7, h * 0.5, w - lw, h * 0.08);
    cairo_line_to(cr, w - lw, h * 0.08 + t);
    cairo_curve_to(cr, w * 0.7, h * 0.5 + t, w * 0.3, h * 0.5 + t, lw, h * 0.08 + t);
    cairo_close_path(cr);
  } else {
    cairo_rectangle(cr, lw, h * 0.2, w - 2 * lw, h * 0.5);
  }
  fill(cr, Colour::fromHex(0xd03040));
  outline(cr, Colour::fromHex(0x701020), lw * 0.6);
  ellipse(cr, w / 2, h * (curved ? 0.72 : 0.75), h * 0.2, h * 0.2);
  fill(cr, Colour::fromHex(0xf0c030));
  outline(cr, Colour::fromHex(0x806010), lw * 0.5);
}

}  // namespace

void paintDogPart(cairo_t* cr, const Dog& dog, Part part, double w, double h) {
  const Colour coat = Colour::fromHex(dog.coat);
  const Colour line = coat.darker(0.55);
  // The outline grows with the part up to the width the big parts share.
  const double lw = std::min(12.0, std::max(2.0, std::min(w, h) * 0.04));
  const double cx = w / 2, cy = h / 2, rx = w / 2 - lw, ry = h / 2 - lw;
  switch (part) {
    case Part::Body:
    case Part::Head:
      ellipse(cr, cx, cy, rx, ry);
      fill(cr, coat);
      markings(cr, dog, w, h, part == Part::Head);
      cairo_new_path(cr);
      ellipse(cr, cx, cy, rx, ry);
      outline(cr, line, lw);
      break;
    case Part::Muzzle:
      ellipse(cr, cx, cy, rx, ry);
      fill(cr, Colour::fromHex(dog.muzzle));
      outline(cr, line, lw * 0.6);
      break;
    case Part::Ear:
      ellipse(cr, cx, cy, rx, ry);
      fill(cr, Colour::fromHex(dog.ears));
      outline(cr, Colour::fromHex(dog.ears).darker(0.5), lw);
      break;
    case Part::Paw:
    case Part::PawBandaged: {
      ellipse(cr, cx, cy, rx, ry);
      fill(cr, coat.lighter(0.1));
      outline(cr, line, lw);
      cairo_set_source_rgb(cr, line.r, line.g, line.b);
      cairo_set_line_width(cr, lw * 0.8);
      for (double x : {0.38, 0.62}) {
        cairo_move_to(cr, w * x, h * 0.15);
        cairo_line_to(cr, w * x, h * 0.45);
      }
      cairo_stroke(cr);
      if (part == Part::PawBandaged) {
        for (double y : {0.3, 0.6}) {
          cairo_rectangle(cr, w * 0.05, h * y, w * 0.9, h * 0.2);
          fill(cr, Colour::fromHex(0xffffff), 0.95);
          outline(cr, Colour::fromHex(0xc0c0c0), lw * 0.5);
        }
      }
      break;
    }
    case Part::Tail:
      cairo_move_to(cr, cx, h - lw * 2);
      cairo_curve_to(cr, w * 0.9, h * 0.6, w * 0.1, h * 0.3, cx, lw * 2);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_source_rgb(cr, line.r, line.g, line.b);
      cairo_set_line_width(cr, w * 0.55);
      cairo_stroke_preserve(cr);
      cairo_set_source_rgb(cr, coat.r, coat.g, coat.b);
      cairo_set_line_width(cr, w * 0.4);
      cairo_stroke(cr);
      break;
    case Part::EyeWhite:
    case Part::EyeWhiteSick: {
      const bool sick = part == Part::EyeWhiteSick;
      ellipse(cr, cx, cy, rx, ry);
      fill(cr, Colour::fromHex(sick ? 0xffc0c0 : 0xffffff));
      outline(cr, Colour::fromHex(0x303030), lw);
      if (sick) {
        cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
        cairo_set_line_width(cr, lw * 0.5);
        for (int i = 0; i < 4; ++i) {
          const double a = i * kPi / 2 + 0.4;
          cairo_move_to(cr, cx + std::cos(a) * rx * 0.95, cy + std::sin(a) * ry * 0.95);
          cairo_line_to(cr, cx + std::cos(a + 0.3) * rx * 0.5, cy + std::sin(a + 0.3) * ry * 0.5);
        }
        cairo_stroke(cr);
      }
      break;
    }
    case Part::Pupil:
      ellipse(cr, cx, cy, rx, ry);
      fill(cr, Colour::fromHex(0x1a1410));
      cairo_new_path(cr);
      ellipse(cr, cx - rx * 0.3, cy - ry * 0.3, rx * 0.3, ry * 0.3);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
      break;
    case Part::Nose:
      ellipse(cr, cx, cy, rx, ry);
      fill(cr, Colour::fromHex(0x201818));
      cairo_new_path(cr);
      break;
    case Part::Mouth:
      cairo_move_to(cr, w * 0.1, h * 0.3);
      cairo_curve_to(cr, w * 0.3, h * 0.9, w * 0.45, h * 0.9, cx, h * 0.35);
      cairo_curve_to(cr, w * 0.55, h * 0.9, w * 0.7, h * 0.9, w * 0.9, h * 0.3);
      outline(cr, Colour::fromHex(0x201818), lw * 1.2);
      break;
    case Part::MouthOpen:
      ellipse(cr, cx, cy, rx, ry);
      fill(cr, Colour::fromHex(0x5a1a1a));
      outline(cr, Colour::fromHex(0x201818), lw);
      ellipse(cr, cx, h * 0.7, rx * 0.6, ry * 0.35);
      cairo_set_source_rgb(cr, 0.95, 0.45, 0.55);
      cairo_fill(cr);
      break;
    case Part::Tongue:
      ellipse(cr, cx, cy, rx, ry);
      fill(cr, Colour::fromHex(0xf07890));
      outline(cr, Colour::fromHex(0xb04050), lw);
      cairo_move_to(cr, cx, h * 0.15);
      cairo_line_to(cr, cx, h * 0.6);
      outline(cr, Colour::fromHex(0xb04050), lw * 0.6);
      break;
    case Part::Collar:
    case Part::CollarCurved:
      collar(cr, w, h, lw, part == Part::CollarCurved);
      break;
    case Part::LyingBody:
      lyingBody(cr, dog, w, h, lw);
      break;
    case Part::FloppyEar:
      floppyEar(cr, dog, w, h, lw);
      break;
    case Part::Foreleg:
    case Part::ForelegBandaged:
      foreleg(cr, dog, w, h, lw, part == Part::ForelegBandaged);
      break;
    case Part::NeckCone:
      cairo_move_to(cr, w * 0.02, lw);
      cairo_line_to(cr, w * 0.98, lw);
      cairo_line_to(cr, w * 0.7, h - lw);
      cairo_line_to(cr, w * 0.3, h - lw);
      cairo_close_path(cr);
      fill(cr, Colour::fromHex(0xc8e8ff), 0.75);
      outline(cr, Colour::fromHex(0x6090c0), lw);
      break;
  }
  cairo_new_path(cr);
}

}  // namespace assetgen
