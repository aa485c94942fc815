// Problems on the dog's body: a splinter, shards of glass, a cut, rash spots, mud, wet fur, messy
// hair (its fading is the brushing) and the long tufts to snip. None carries text: the splinters
// and the left-hand tufts are drawn mirrored by the game.
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/RoomParts.h"

namespace assetgen::art {
namespace {

// A closed smooth blob through points round a centre, radius varying by the scatter.
void blobPath(cairo_t* cr, Scatter& s, double cx, double cy, double rx, double ry, int n, double wobble) {
  double px[16], py[16];
  n = std::min(n, 16);
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * kPi / n, d = 1 - wobble * s.next();
    px[i] = cx + std::cos(a) * rx * d;
    py[i] = cy + std::sin(a) * ry * d;
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, (px[n - 1] + px[0]) / 2, (py[n - 1] + py[0]) / 2);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    cairo_curve_to(cr, px[i], py[i], px[i], py[i], (px[i] + px[j]) / 2, (py[i] + py[j]) / 2);
  }
  cairo_close_path(cr);
}

// A wooden splinter stuck in at a slant, a little sore where it went in.
void splinter(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  cairo_pattern_t* sore = cairo_pattern_create_radial(w * 0.3, h * 0.72, 0, w * 0.3, h * 0.72, w * 0.3);
  const Colour pink = rgb(palette::kPinkRed);
  cairo_pattern_add_color_stop_rgba(sore, 0, pink.r, pink.g, pink.b, 0.55);
  cairo_pattern_add_color_stop_rgba(sore, 1, pink.r, pink.g, pink.b, 0);
  cairo_set_source(cr, sore);
  cairo_paint(cr);
  cairo_pattern_destroy(sore);
  // The sliver: thick at the skin, sharp at the free end.
  cairo_move_to(cr, w * 0.24, h * 0.8);
  cairo_line_to(cr, w * 0.36, h * 0.66);
  cairo_line_to(cr, w * 0.88, h * 0.12);
  cairo_line_to(cr, w * 0.7, h * 0.42);
  cairo_line_to(cr, w * 0.32, h * 0.86);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kTan, 0, h, kThinLine * 1.5);
  setColour(cr, darker(palette::kTan, 0.3), 0.7);
  cairo_set_line_width(cr, kThinLine);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w * 0.34, h * 0.76);
  cairo_line_to(cr, w * 0.72, h * 0.34);
  cairo_stroke(cr);
  ellipse(cr, w * 0.28, h * 0.82, w * 0.09, h * 0.05);
  setColour(cr, darker(palette::kPinkRed, 0.2), 0.7);
  cairo_fill(cr);
}

// A few shards of glass, pale blue and shiny.
void glass(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  const double shards[3][6] = {{0.18, 0.62, 0.42, 0.12, 0.56, 0.66},
                               {0.5, 0.7, 0.86, 0.3, 0.84, 0.78},
                               {0.2, 0.88, 0.36, 0.68, 0.5, 0.9}};
  for (const auto& t : shards) {
    cairo_move_to(cr, w * t[0], h * t[1]);
    cairo_line_to(cr, w * t[2], h * t[3]);
    cairo_line_to(cr, w * t[4], h * t[5]);
    cairo_close_path(cr);
    setColour(cr, lighter(palette::kSky, 0.2), 0.85);
    cairo_fill_preserve(cr);
    setColour(cr, darker(palette::kSky, 0.35));
    cairo_set_line_width(cr, kThinLine * 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // A white glint along one edge.
    cairo_move_to(cr, w * (t[0] * 0.7 + t[2] * 0.3), h * (t[1] * 0.7 + t[3] * 0.3));
    cairo_line_to(cr, w * (t[0] * 0.3 + t[2] * 0.7), h * (t[1] * 0.3 + t[3] * 0.7));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// A cut: a short red line with sore pink skin round it.
void bodyCut(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  softGlow(cr, w / 2, h / 2, w * 0.48, h * 0.46, rgb(palette::kPink), 0.95, 0.2);
  cairo_move_to(cr, w * 0.14, h * 0.62);
  cairo_curve_to(cr, w * 0.4, h * 0.3, w * 0.62, h * 0.32, w * 0.86, h * 0.42);
  setColour(cr, darker(palette::kRed, 0.15));
  cairo_set_line_width(cr, h * 0.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Rash: a blotchy patch of sore pink skin covered in small flat red bumps.
void rash(cairo_t* cr, const ArtPiece& p) {
  Scatter s(p.entry.name);
  const double w = p.w, h = p.h, u = std::min(w, h);
  cairo_new_path(cr);
  blobPath(cr, s, w / 2, h / 2, w * 0.46, h * 0.44, 11, 0.25);
  cairo_pattern_t* patch = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.5);
  const Colour pink = rgb(palette::kPink);
  cairo_pattern_add_color_stop_rgba(patch, 0, pink.r, pink.g, pink.b, 0.75);
  cairo_pattern_add_color_stop_rgba(patch, 1, pink.r, pink.g, pink.b, 0.15);
  cairo_set_source(cr, patch);
  cairo_fill(cr);
  cairo_pattern_destroy(patch);
  for (int i = 0; i < 22; ++i) {
    const double a = s.between(0, 2 * kPi), d = std::sqrt(s.next()) * 0.8;
    const double x = w / 2 + std::cos(a) * w * 0.42 * d, y = h / 2 + std::sin(a) * h * 0.4 * d;
    const double r = u * s.between(0.035, 0.075);
    circle(cr, x, y, r);
    setColour(cr, darker(palette::kRed, 0.05), 0.9);
    cairo_fill(cr);
    circle(cr, x, y, r * 1.6);
    setColour(cr, palette::kPinkRed, 0.25);
    cairo_fill(cr);
  }
}

// Mud over the dog's chest and belly: big dark splats with runs and flecks thrown round them,
// each with a thick darker rim and a wet shine, so that they stand out on a brown coat too.
void muck(cairo_t* cr, const ArtPiece& p) {
  Scatter s(p.entry.name);
  const double w = p.w, h = p.h;
  // A dark, wet earth brown: darker than any coat, so it never looks like fur.
  const std::uint32_t mud = 0x5c3a22;
  const Colour rim = darker(mud, 0.45);
  // Splats: (x, y, radius) as shares of the picture.
  const double splats[][3] = {{0.3, 0.26, 0.16}, {0.62, 0.22, 0.13}, {0.74, 0.5, 0.17}, {0.42, 0.55, 0.18},
                              {0.17, 0.6, 0.11}, {0.58, 0.8, 0.12}, {0.27, 0.85, 0.09}, {0.87, 0.8, 0.08}};
  cairo_new_path(cr);
  for (const auto& sp : splats) {
    const double cx = w * sp[0], cy = h * sp[1], r = std::min(w, h) * sp[2];
    blobPath(cr, s, cx, cy, r, r * 0.85, 13, 0.4);
    // A run dripping down from the splat, with a drop at its end.
    const double x = cx + s.between(-0.4, 0.4) * r, len = r * s.between(0.5, 0.9);
    roundedRect(cr, x - r * 0.13, cy, r * 0.26, r * 0.6 + len, r * 0.13);
    circle(cr, x, cy + r * 0.6 + len, r * 0.19);
  }
  setColour(cr, rim);
  cairo_set_line_width(cr, kLine * 2);
  cairo_stroke_preserve(cr);
  fillSoft(cr, mud, 0, h);
  cairo_new_path(cr);
  // Flecks thrown round the splats.
  for (int i = 0; i < 14; ++i) {
    const double x = s.between(0.05, 0.95) * w, y = s.between(0.08, 0.92) * h, r = std::min(w, h) * s.between(0.015, 0.035);
    circle(cr, x, y, r);
    fillFlat(cr, rgb(mud), rim, kThinLine);
  }
  // Grit in the splats, and a wet shine on the big ones.
  for (const auto& sp : splats) {
    const double r = std::min(w, h) * sp[2];
    for (int i = 0; i < 4; ++i) {
      circle(cr, w * sp[0] + s.between(-0.5, 0.5) * r, h * sp[1] + s.between(-0.3, 0.5) * r, r * s.between(0.06, 0.1));
      setColour(cr, rim, 0.6);
      cairo_fill(cr);
    }
  }
  for (const auto& sp : splats) {
    if (sp[2] < 0.12) continue;
    const double r = std::min(w, h) * sp[2];
    ellipse(cr, w * sp[0] - r * 0.3, h * sp[1] - r * 0.35, r * 0.3, r * 0.14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
  }
}

// Wet fur: a soft blue sheen with drops of water on it.
void water(cairo_t* cr, const ArtPiece& p) {
  Scatter s(p.entry.name);
  const double w = p.w, h = p.h;
  cairo_new_path(cr);
  blobPath(cr, s, w * 0.5, h * 0.5, w * 0.44, h * 0.4, 10, 0.2);
  setColour(cr, palette::kSky, 0.45);
  cairo_fill(cr);
  const double drops[5][3] = {{0.28, 0.32, 0.26}, {0.62, 0.26, 0.3}, {0.46, 0.62, 0.28}, {0.76, 0.62, 0.22},
                              {0.2, 0.66, 0.18}};
  for (const auto& d : drops) {
    const double size = std::min(w, h) * d[2];
    drawIcon(cr, "droplet", w * d[0] - size / 2, h * d[1] - size / 2, size, size);
  }
}

// Messy hair: a tangle of loose curly strands, thinner in the middle so the face shows through.
void messyHair(cairo_t* cr, const ArtPiece& p) {
  Scatter s(p.entry.name);
  const double w = p.w, h = p.h;
  const std::uint32_t hair = p.entry.coat ? p.entry.coat : palette::kBrown;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 70; ++i) {
    // Loops round the edge of an oval, with a few across it.
    const double a = s.between(0, 2 * kPi), d = i % 7 == 0 ? s.between(0, 0.6) : s.between(0.6, 0.95);
    const double x = w / 2 + std::cos(a) * w * 0.44 * d, y = h / 2 + std::sin(a) * h * 0.42 * d;
    const double r = s.between(3, 7), turn = s.between(1.2, 2.2) * kPi, start = s.between(0, 2 * kPi);
    cairo_new_path(cr);
    for (int k = 0; k <= 16; ++k) {
      const double t = start + turn * k / 16, rr = r * (0.6 + 0.4 * k / 16);
      cairo_line_to(cr, x + std::cos(t) * rr + k * 0.6 * std::cos(a + kPi / 2),
                    y + std::sin(t) * rr + k * 0.6 * std::sin(a + kPi / 2));
    }
    setColour(cr, i % 3 == 0 ? lighter(hair, 0.3) : rgb(hair), 0.95);
    cairo_set_line_width(cr, i % 3 == 0 ? kThinLine : kThinLine * 1.6);
    cairo_stroke(cr);
  }
}

// A long tuft sticking out from the dog's side, to the right (the game mirrors the left ones).
void longTuft(cairo_t* cr, const ArtPiece& p) {
  const std::uint32_t coat = p.entry.coat ? p.entry.coat : palette::kTan;
  const double w = p.w, h = p.h;
  Scatter s(p.entry.name);
  cairo_new_path(cr);
  const double tips[5][2] = {{0.92, 0.12}, {0.96, 0.34}, {0.94, 0.56}, {0.86, 0.76}, {0.7, 0.92}};
  for (int i = 0; i < 5; ++i)
    hairLock(cr, w * 0.12, h * (0.38 + 0.07 * i), w * tips[i][0], h * tips[i][1], h * (0.1 - 0.04 * i), h * 0.2);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, outlineOf(coat));
  cairo_set_line_width(cr, kLine * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  fillSoft(cr, coat, 0, h);
  cairo_save(cr);
  cairo_clip(cr);
  furStrokes(cr, coat, s, 0, 0, w, h, 24, w * 0.35, -0.2);
  cairo_restore(cr);
}

}  // namespace

void registerBodyProblemArt(ArtRegistry& r) {
  r.add("doc_work_body_splinter.png", splinter);
  r.add("pc_work_body_glass.png", glass);
  r.add("pc_work_body_cut.png", bodyCut);
  r.add("pc_work_body_rash.png", rash);
  r.add("pc_work_body_muck.png", muck);
  r.add("pc_work_body_water.png", water);
  r.add("pc_work_messy_hair.png", messyHair);
  for (const std::string coat : {"doggy", "dalmatian", "basset", "grey_doggy", "black"})
    r.add("pc_long_tuft_" + coat + ".png", longTuft);
}

}  // namespace assetgen::art
