// Dog parts as soft ellipses with outlines; markings drawn onto the body and head.
#include "assetgen/DogPainter.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void paintDogPart(cairo_t* cr, const Dog& dog, Part part, double w, double h) {
  const Colour coat = Colour::fromHex(dog.coat);
  const Colour line = coat.darker(0.55);
  const double lw = std::max(2.0, std::min(w, h) * 0.04);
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
      cairo_rectangle(cr, lw, h * 0.2, w - 2 * lw, h * 0.5);
      fill(cr, Colour::fromHex(0xd03040));
      outline(cr, Colour::fromHex(0x701020), lw * 0.6);
      ellipse(cr, cx, h * 0.75, h * 0.2, h * 0.2);
      fill(cr, Colour::fromHex(0xf0c030));
      outline(cr, Colour::fromHex(0x806010), lw * 0.5);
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
