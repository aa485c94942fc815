// The magnifier's close-ups and what the game places in them: the open mouth with its teeth,
// stains and plaque; the paws with long, clipped and falling nails, the sore spot and its cream;
// the patch of coat with its cut, purple swab, tufts and fleas. The game puts the details at
// fixed fractions of the 200-point magnifier, so the drawings below keep to those places.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/Flea.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/RoomParts.h"

namespace assetgen::art {
namespace {

std::uint32_t coatOf(const ArtPiece& p) { return p.entry.coat ? p.entry.coat : palette::kTan; }

bool isDalmatian(const ArtPiece& p) { return p.entry.name.find("dalmatian") != std::string::npos; }

// Round black spots scattered away from the middle of a picture (for the dalmatian's coat).
void coatSpots(cairo_t* cr, double cx, double cy, double r, Scatter& s, int count) {
  for (int i = 0; i < count; ++i) {
    const double a = s.between(0, 2 * kPi), d = r * s.between(0.55, 0.85);
    ellipse(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * s.between(0.08, 0.13), r * s.between(0.07, 0.11));
    setColour(cr, palette::kInk, 0.9);
    cairo_fill(cr);
  }
}

// The coat filling the glass, with fur running the given way.
void coatGlass(cairo_t* cr, const ArtPiece& p, double cx, double cy, double r, int hairs, double angle) {
  const std::uint32_t coat = coatOf(p);
  Scatter s(p.entry.name);
  circle(cr, cx, cy, r + 1);
  fillSoft(cr, coat, cy - r, cy + r);
  cairo_new_path(cr);
  if (isDalmatian(p)) coatSpots(cr, cx, cy, r, s, 4);
  furStrokes(cr, coat, s, cx - r, cy - r, 2 * r, 2 * r, hairs, r * 0.1, angle);
}

// ---- The mouth ----------------------------------------------------------------------------------

// The mouth's opening, in the magnifier's points: the teeth picture sits at (40..160, 60..110).
void mouthOpening(cairo_t* cr) {
  cairo_move_to(cr, 24, 80);
  cairo_curve_to(cr, 36, 50, 78, 44, 100, 54);
  cairo_curve_to(cr, 122, 44, 164, 50, 176, 80);
  cairo_curve_to(cr, 184, 132, 148, 176, 100, 178);
  cairo_curve_to(cr, 52, 176, 16, 132, 24, 80);
  cairo_close_path(cr);
}

void mouthView(cairo_t* cr, const ArtPiece& p) {
  magnifierLens(cr, p, [&](cairo_t* cr, double cx, double cy, double r) {
    coatGlass(cr, p, cx, cy, r, 260, kPi / 2);
    cairo_save(cr);
    cairo_scale(cr, p.w / 200, p.h / 200);
    // The nose peeping in at the top, and the line from it to the lip.
    setColour(cr, outlineOf(coatOf(p)));
    cairo_set_line_width(cr, kLine);
    cairo_move_to(cr, 100, 30);
    cairo_line_to(cr, 100, 52);
    cairo_stroke(cr);
    ellipse(cr, 100, 16, 34, 20);
    fillAndOutline(cr, hexOf(lighter(palette::kInk, 0.12)), -4, 36);
    ellipse(cr, 88, 10, 10, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);

    // Inside the mouth: dark at the back, pink gums above, the tongue below.
    mouthOpening(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillSoft(cr, hexOf(darker(palette::kPinkRed, 0.55)), 50, 178);
    cairo_new_path(cr);
    roundedRect(cr, 10, 30, 180, 38, 18);
    fillAndOutline(cr, hexOf(darker(palette::kPink, 0.05)), 30, 68, 0);
    ellipse(cr, 100, 150, 56, 34);
    fillAndOutline(cr, palette::kPink, 116, 184);
    setColour(cr, darker(palette::kPink, 0.25), 0.8);
    cairo_set_line_width(cr, kLine);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 100, 126);
    cairo_curve_to(cr, 98, 140, 101, 152, 100, 164);
    cairo_stroke(cr);
    shine(cr, 100, 150, 40, 26);
    cairo_restore(cr);
    // Dark lips round the opening.
    mouthOpening(cr);
    setColour(cr, lighter(palette::kInk, 0.1));
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, outlineOf(coatOf(p)));
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    cairo_restore(cr);
  });
}

// The teeth, in the teeth picture's own 120 x 50 points: a gum with six small teeth and two fangs
// above, and the same smaller below. Plaque lands on the lower teeth (their middle is near y 38).
void upperTeeth(cairo_t* cr) {
  for (const double x : {4.0, 100.0}) {
    const double m = x + 8;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, 6);
    cairo_line_to(cr, x + 16, 6);
    cairo_curve_to(cr, x + 16, 18, m + 4, 27, m, 31);
    cairo_curve_to(cr, m - 4, 27, x, 18, x, 6);
    cairo_close_path(cr);
  }
  for (int i = 0; i < 6; ++i) roundedRect(cr, 23 + i * 12.4, 4, 11.6, 18, 5);
}

void lowerTeeth(cairo_t* cr) {
  for (const double x : {18.0, 90.0}) {
    const double m = x + 6;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, 46);
    cairo_curve_to(cr, x, 36, m - 3, 27, m, 24);
    cairo_curve_to(cr, m + 3, 27, x + 12, 36, x + 12, 46);
    cairo_close_path(cr);
  }
  for (int i = 0; i < 6; ++i) roundedRect(cr, 31 + i * 9.8, 30, 9.2, 17, 4);
}

void teethClean(cairo_t* cr, const ArtPiece& p) {
  cairo_scale(cr, p.w / 120, p.h / 50);
  roundedRect(cr, 2, 0, 116, 10, 5);
  fillAndOutline(cr, hexOf(darker(palette::kPink, 0.05)), 0, 10, 0);
  roundedRect(cr, 14, 42, 92, 8, 4);
  fillAndOutline(cr, hexOf(darker(palette::kPink, 0.05)), 42, 50, 0);
  upperTeeth(cr);
  fillAndOutline(cr, palette::kWhite, 0, 31, kThinLine * 1.5);
  lowerTeeth(cr);
  fillAndOutline(cr, palette::kWhite, 24, 47, kThinLine * 1.5);
  // A little shine on each front tooth.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  for (int i = 0; i < 6; ++i) {
    ellipse(cr, 26.5 + i * 12.4, 10, 1.4, 3.5);
    cairo_fill(cr);
  }
}

// A film over the teeth in a colour, with darker smudges, drawn `dy` points lower than the teeth
// picture's own place (the stains picture stands 10 points lower than the teeth). Brushing fades
// each stain a step at a time, so they are drawn strong and dark: what is left of one still
// shows on the white teeth until it is gone.
constexpr std::uint32_t kTartar = 0xd19a1f;  // a deep ochre, far from the teeth's white

void toothFilm(cairo_t* cr, const ArtPiece& p, double dy, double alpha, bool gumLines) {
  Scatter s(p.entry.name);
  cairo_scale(cr, p.w / 120, p.h / 50);
  cairo_translate(cr, 0, -dy);
  upperTeeth(cr);
  lowerTeeth(cr);
  cairo_clip(cr);
  if (alpha > 0) {
    setColour(cr, kTartar, alpha);
    cairo_paint(cr);
  }
  const Colour brown = darker(palette::kTan, 0.5);
  for (int i = 0; i < (gumLines ? 16 : 10); ++i) {
    const bool upper = i % 2 == 0;
    const double x = s.between(8, 112);
    const double y = gumLines ? (upper ? s.between(14, 22) : s.between(38, 45)) : s.between(6, 44);
    ellipse(cr, x, y, s.between(2.5, 5), s.between(1.5, 3));
    setColour(cr, brown, gumLines ? 1.0 : 0.8);
    cairo_fill(cr);
  }
}

void teethDirty(cairo_t* cr, const ArtPiece& p) { toothFilm(cr, p, 0, 0.85, false); }
void teethStains(cairo_t* cr, const ArtPiece& p) { toothFilm(cr, p, 10, 0, true); }

// A lumpy yellow-brown crust of plaque with a dark rim.
void plaque(cairo_t* cr, const ArtPiece& p) {
  Scatter s(p.entry.name);
  const double w = p.w, h = p.h;
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i)
    ellipse(cr, w * s.between(0.3, 0.7), h * s.between(0.38, 0.62), w * s.between(0.13, 0.2), h * s.between(0.2, 0.3));
  // One rim round the merged lumps: stroked wide, then the fill covers its inner half.
  setColour(cr, darker(palette::kTan, 0.55));
  cairo_set_line_width(cr, kLine * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setColour(cr, kTartar);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    circle(cr, w * s.between(0.3, 0.7), h * s.between(0.35, 0.65), w * 0.04);
    setColour(cr, darker(palette::kTan, 0.45));
    cairo_fill(cr);
  }
}

// ---- The paws -----------------------------------------------------------------------------------

// Where the toes end, in the magnifier's points. The game puts the long nails' roots a little
// above these ends, so the claws come out of the toes' tips.
struct Toe {
  double x, bottom, rx;
};
constexpr Toe kLeftToes[3] = {{40, 66, 12}, {65, 62, 13}, {89, 58, 11.5}};

// One front paw with its leg coming down from above; mirror 1 or -1 about the middle.
void pawShape(cairo_t* cr, double mirror) {
  auto x = [mirror](double v) { return 100 + (v - 100) * mirror; };
  roundedRect(cr, std::min(x(40), x(88)), -20, 48, 56, 20);
  ellipse(cr, x(64), 36, 37, 18);
  for (const Toe& t : kLeftToes) ellipse(cr, x(t.x), t.bottom - 14, t.rx, 15);
}

void pawsView(cairo_t* cr, const ArtPiece& p) {
  const std::uint32_t coat = coatOf(p);
  magnifierLens(cr, p, [&](cairo_t* cr, double, double, double) {
    Scatter s(p.entry.name);
    cairo_save(cr);
    cairo_scale(cr, p.w / 200, p.h / 200);
    // The room's wall behind the legs and the cushion the paws stand on, with its piping.
    cairo_rectangle(cr, 0, 0, 200, 60);
    fillSoft(cr, hexOf(lighter(palette::kTeal, 0.8)), 0, 60);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 54, 200, 146);
    fillSoft(cr, hexOf(lighter(palette::kDeepBlue, 0.5)), 54, 200);
    cairo_new_path(cr);
    const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 0, 150);
    cairo_curve_to(cr, 60, 142, 140, 142, 200, 150);
    setColour(cr, lighter(palette::kDeepBlue, 0.75));
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Faint paw prints on the cushion, where the paws have been.
    for (const auto& at : {std::array<double, 3>{40, 110, 0.3}, std::array<double, 3>{130, 120, -0.2},
                           std::array<double, 3>{80, 160, 0.1}, std::array<double, 3>{160, 170, -0.4}}) {
      cairo_save(cr);
      cairo_translate(cr, at[0], at[1]);
      cairo_rotate(cr, at[2]);
      cairo_push_group(cr);
      drawIcon(cr, "paw-prints", -14, -14, 28, 28);
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 0.18);
      cairo_restore(cr);
    }
    softShadow(cr, 64, 68, 46, 12, 0.3);
    softShadow(cr, 136, 68, 46, 12, 0.3);
    for (const double mirror : {1.0, -1.0}) {
      cairo_new_path(cr);
      pawShape(cr, mirror);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      setColour(cr, outlineOf(coat));
      cairo_set_line_width(cr, kLine * 2);
      cairo_stroke_preserve(cr);
      fillSoft(cr, coat, -20, 68);
      cairo_save(cr);
      cairo_clip(cr);
      if (isDalmatian(p)) coatSpots(cr, 100 - 36 * mirror, 10, 40, s, 2);
      furStrokes(cr, coat, s, mirror > 0 ? 26 : 102, -20, 72, 80, 90, 7, kPi / 2);
      cairo_restore(cr);
      // The lines between the toes.
      setColour(cr, outlineOf(coat));
      cairo_set_line_width(cr, kLine);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (int i = 0; i < 2; ++i) {
        const double gx = 100 + ((kLeftToes[i].x + kLeftToes[i + 1].x) / 2 - 100) * mirror;
        const double gy = (kLeftToes[i].bottom + kLeftToes[i + 1].bottom) / 2;
        cairo_move_to(cr, gx, gy - 3);
        cairo_line_to(cr, gx, gy - 18);
        cairo_stroke(cr);
      }
    }
    cairo_restore(cr);
  });
}

// A nail, in the nail picture's 30 x 40 points: its root at the top, curving down to a point.
void nailPath(cairo_t* cr) {
  cairo_move_to(cr, 8, 5);
  cairo_curve_to(cr, 7, 18, 12, 30, 18, 37);
  cairo_curve_to(cr, 21, 28, 22, 15, 21, 5);
  cairo_curve_to(cr, 18, 1, 11, 1, 8, 5);
  cairo_close_path(cr);
}

const std::uint32_t kNail = 0x6b5e60;  // dark horn: claws, not teeth

void nailFill(cairo_t* cr, double y0, double y1) {
  fillAndOutline(cr, kNail, y0, y1, kThinLine * 1.5);
}

void nailFull(cairo_t* cr, const ArtPiece& p) {
  cairo_scale(cr, p.w / 30, p.h / 40);
  nailPath(cr);
  nailFill(cr, 0, 40);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_set_line_width(cr, kThinLine * 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 11, 9);
  cairo_curve_to(cr, 11, 17, 13, 24, 15, 28);
  cairo_stroke(cr);
}

// The clipped nail stands 7.4 points higher than the long one in the game: drawn that much
// lower, its root meets the long nail's.
void nailChopped(cairo_t* cr, const ArtPiece& p) {
  cairo_scale(cr, p.w / 30, p.h / 40);
  cairo_translate(cr, 0, 7.4);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 30, 17);
  cairo_clip(cr);
  nailPath(cr);
  fillSoft(cr, kNail, 0, 17);
  cairo_new_path(cr);
  cairo_restore(cr);
  // Outline of the stub, flat where it was cut.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 30, 17);
  cairo_clip(cr);
  nailPath(cr);
  setColour(cr, outlineOf(kNail));
  cairo_set_line_width(cr, kThinLine * 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_move_to(cr, 8.6, 17);
  cairo_line_to(cr, 21.6, 17);
  setColour(cr, outlineOf(kNail));
  cairo_set_line_width(cr, kThinLine * 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The cut-off tip that falls away: the long nail's lower part, in the middle of its picture.
void nailTop(cairo_t* cr, const ArtPiece& p) {
  cairo_scale(cr, p.w / 30, p.h / 40);
  cairo_translate(cr, -1, -6);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 17, 30, 30);
  cairo_clip(cr);
  nailPath(cr);
  nailFill(cr, 17, 40);
  cairo_restore(cr);
  cairo_move_to(cr, 9.2, 17);
  cairo_line_to(cr, 21.8, 17);
  setColour(cr, outlineOf(kNail));
  cairo_set_line_width(cr, kThinLine * 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The sore spot: an angry red patch with a soft halo, kept well inside its picture so that it sits
// on the paw and not on the magnifier's rim.
void soreSpot(cairo_t* cr, const ArtPiece& p) {
  Scatter s(p.entry.name);
  const double cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) * 0.3;
  const Colour red = rgb(palette::kRed);
  softGlow(cr, cx, cy, r * 1.15, r * 1.15, red, 0.55, 0.4 / 1.15);
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * kPi / 7;
    cairo_line_to(cr, cx + std::cos(a) * r * s.between(0.5, 0.68), cy + std::sin(a) * r * s.between(0.5, 0.68));
  }
  cairo_close_path(cr);
  setColour(cr, darker(palette::kRed, 0.1));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, r * 0.3);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    const double a = s.between(0, 2 * kPi), d = r * s.between(0.75, 1.0);
    circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.1);
    setColour(cr, palette::kRed, 0.8);
    cairo_fill(cr);
  }
  ellipse(cr, cx - r * 0.2, cy - r * 0.25, r * 0.2, r * 0.1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_fill(cr);
}

// A dollop of white cream with a swirl on top.
void creamDollop(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, u = std::min(w / 50, h / 40);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, u, u);
  cairo_new_path(cr);
  ellipse(cr, 0, 3, 13, 9);
  ellipse(cr, -8, 3, 7, 6);
  ellipse(cr, 8, 3, 7, 6);
  ellipse(cr, -1, -4, 8, 7);
  ellipse(cr, 2, -9, 4, 4);
  fillAndOutlineMerged(cr, palette::kWhite, -13, 12, kLine * 0.75);
  setColour(cr, lighter(palette::kSteel, 0.55));
  cairo_set_line_width(cr, kThinLine);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, 0, 2, 6, kPi * 0.1, kPi * 0.9);
  cairo_stroke(cr);
  ellipse(cr, -4, -5, 3, 1.6);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
}

// ---- The patch of coat --------------------------------------------------------------------------

void spotView(cairo_t* cr, const ArtPiece& p) {
  magnifierLens(cr, p, [&](cairo_t* cr, double cx, double cy, double r) {
    coatGlass(cr, p, cx, cy, r, 520, kPi * 0.4);
  });
}

// A red scratch with swollen pink skin round it.
void cut(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, cx = w / 2, cy = h / 2;
  softGlow(cr, cx, cy, w * 0.46, h * 0.42, rgb(palette::kPink), 0.95, 0.3);
  cairo_move_to(cr, w * 0.14, cy + h * 0.08);
  cairo_curve_to(cr, w * 0.35, cy - h * 0.14, w * 0.65, cy - h * 0.12, w * 0.86, cy - h * 0.04);
  cairo_curve_to(cr, w * 0.65, cy + h * 0.08, w * 0.35, cy + h * 0.14, w * 0.14, cy + h * 0.08);
  cairo_close_path(cr);
  fillAndOutline(cr, hexOf(darker(palette::kRed, 0.1)), cy - h * 0.14, cy + h * 0.14, kThinLine * 1.5);
}

// The purple of the disinfectant swab, painted over the cut.
void swabOverlay(cairo_t* cr, const ArtPiece& p) {
  Scatter s(p.entry.name);
  const double cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) * 0.4;
  cairo_new_path(cr);
  const int n = 10;
  double px[n], py[n];
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * kPi / n, d = r * s.between(0.82, 1.0);
    px[i] = cx + std::cos(a) * d * 1.1;
    py[i] = cy + std::sin(a) * d * 0.8;
  }
  // A smooth closed curve through the points.
  cairo_move_to(cr, (px[n - 1] + px[0]) / 2, (py[n - 1] + py[0]) / 2);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    cairo_curve_to(cr, px[i], py[i], px[i], py[i], (px[i] + px[j]) / 2, (py[i] + py[j]) / 2);
  }
  cairo_close_path(cr);
  setColour(cr, palette::kPurple, 0.72);
  cairo_fill_preserve(cr);
  setColour(cr, darker(palette::kPurple, 0.2), 0.8);
  cairo_set_line_width(cr, kThinLine * 1.5);
  cairo_stroke(cr);
  ellipse(cr, cx - r * 0.25, cy - r * 0.3, r * 0.35, r * 0.15);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_fill(cr);
}

// A tuft of long coat standing up from the patch, to be shaved off.
void tuft(cairo_t* cr, const ArtPiece& p) {
  const std::uint32_t coat = coatOf(p);
  const double w = p.w, h = p.h;
  Scatter s(p.entry.name);
  cairo_new_path(cr);
  const int locks = 8;
  for (int i = 0; i < locks; ++i) {
    const double t = (i + 0.5) / locks;
    const double rootX = w * (0.32 + 0.36 * t), tipX = w * (0.08 + 0.84 * t) + s.between(-3, 3);
    hairLock(cr, rootX, h * 0.86, tipX, h * s.between(0.08, 0.22), (t - 0.5) * w * 0.12 + s.between(-3, 3), w * 0.13);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, outlineOf(coat));
  cairo_set_line_width(cr, kLine * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  fillSoft(cr, coat, 0, h);
  cairo_save(cr);
  cairo_clip(cr);
  if (isDalmatian(p)) {
    ellipse(cr, w * 0.62, h * 0.45, w * 0.1, h * 0.13);
    setColour(cr, palette::kInk, 0.9);
    cairo_fill(cr);
  }
  furStrokes(cr, coat, s, 0, 0, w, h, 40, h * 0.3, -kPi / 2);
  cairo_restore(cr);
}

// A flea, as the child swats it.
void flea(cairo_t* cr, const ArtPiece& p) { drawFlea(cr, 0, 0, p.w, p.h); }

// The mark a swatted flea leaves: a small dark splat with flecks.
void fleaSplat(cairo_t* cr, const ArtPiece& p) {
  Scatter s(p.entry.name);
  const double cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) * 0.3;
  cairo_new_path(cr);
  const int spikes = 9;
  for (int i = 0; i < spikes * 2; ++i) {
    const double a = i * kPi / spikes, d = i % 2 ? r * s.between(0.55, 0.7) : r * s.between(0.9, 1.15);
    cairo_line_to(cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
  }
  cairo_close_path(cr);
  const std::uint32_t splat = hexOf(darker(palette::kBrown, 0.1));
  setColour(cr, splat, 0.85);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, r * 0.25);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    const double a = s.between(0, 2 * kPi), d = r * s.between(1.3, 1.55);
    circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * s.between(0.1, 0.16));
    setColour(cr, splat, 0.85);
    cairo_fill(cr);
  }
}

}  // namespace

void registerCloseUpArt(ArtRegistry& r) {
  // The coats by name: a pattern would also catch the tools that share the names' start.
  for (const std::string coat : {"doggy", "dalmatian", "basset", "grey_doggy", "black"}) {
    r.add("pc_work_mag_mouth_" + coat + ".png", mouthView);
    r.add("pc_work_mag_paws_" + coat + ".png", pawsView);
    r.add("pc_work_mag_spot_" + coat + ".png", spotView);
    r.add("pc_work_mag_spot_tuft_" + coat + ".png", tuft);
  }
  r.add("pc_work_mag_paws_white.png", pawsView);
  r.add("pc_work_mag_mouth_teeth_clean.png", teethClean);
  r.add("pc_work_mag_mouth_teeth_dirty.png", teethDirty);
  r.add("pc_work_mag_mouth_teeth_stains.png", teethStains);
  r.addPattern("pc_work_mag_mouth_plaque_*.png", plaque);
  r.add("pc_work_mag_paws_nail_full_right.png", nailFull);
  r.add("pc_work_mag_paw_nail_chopped_right.png", nailChopped);
  r.add("pc_work_mag_paw_nail_top_right.png", nailTop);
  r.add("pc_work_mag_paws_sore_spot.png", soreSpot);
  r.add("pc_work_mag_paws_cream_splodge.png", creamDollop);
  r.add("pc_work_cream_slodge.png", creamDollop);
  r.add("pc_work_mag_spot_cut.png", cut);
  r.add("pc_purple_swab_overlay.png", swabOverlay);
  r.add("pc_work_mag_spot_flea.png", flea);
  r.add("pc_work_flea_splat.png", fleaSplat);
}

}  // namespace assetgen::art
