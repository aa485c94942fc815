// The x-ray: the backdrop (the sitting dog's skeleton glowing on dark blue film, where the dog sits
// in the treatment room), the hand-held screen whose window shows it, the brush that is that
// window, the broken bones and the swallowed toys the screen can find.
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/RoomParts.h"

namespace assetgen::art {
namespace {

const std::uint32_t kFilm = 0x101a40;  // the film's deep blue (the palette's deep blue, darkened)
const std::uint32_t kBone = 0xe6f2ff;  // bones glow a bluish white

// The bone look: a soft glow, a pale outline round the whole shape (not between its overlapping
// parts) and a bluish white fill. Clears the path.
void glowBone(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgba(cr, 0.75, 0.88, 1, 0.18);
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  setColour(cr, lighter(palette::kSky, 0.1));
  cairo_set_line_width(cr, kThinLine * 3);
  cairo_stroke_preserve(cr);
  setColour(cr, kBone);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A long bone along its axis from (0, 0) to (len, 0): a shaft with two knobs at each end.
void longBone(cairo_t* cr, double len, double thick) {
  const double knob = thick * 0.62;
  roundedRect(cr, knob * 0.6, -thick / 2, len - knob * 1.2, thick, thick / 2);
  for (const double x : {knob * 0.6, len - knob * 0.6})
    for (const double y : {-thick * 0.42, thick * 0.42}) circle(cr, x, y, knob);
}

// ---- The backdrop -------------------------------------------------------------------------------

void skull(cairo_t* cr) {
  cairo_new_path(cr);
  ellipse(cr, 0, -12, 56, 44);   // the cranium
  ellipse(cr, 0, 22, 30, 26);    // the snout
  for (const double side : {-1.0, 1.0}) ellipse(cr, side * 44, 12, 16, 12);  // the cheekbones
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  glowBone(cr);
  // Eye sockets and the nose's hollow, in the film's dark.
  for (const double side : {-1.0, 1.0}) ellipse(cr, side * 23, -6, 14, 15);
  cairo_move_to(cr, -8, 26);
  cairo_curve_to(cr, -8, 20, 8, 20, 8, 26);
  cairo_line_to(cr, 0, 36);
  cairo_close_path(cr);
  setColour(cr, kFilm, 0.9);
  cairo_fill(cr);
  // The teeth along the jaw.
  for (int i = 0; i < 6; ++i) {
    roundedRect(cr, -15 + i * 5, 42, 4, 6, 2);
  }
  glowBone(cr);
}

void ribsAndSpine(cairo_t* cr) {
  // Ribs curve out from the spine and round the chest.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 5; ++i) {
    const double y = -128 + i * 13, reach = 50 - i * 3.5 - (i == 0 ? 8 : 0);
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, 0, y);
      cairo_curve_to(cr, side * reach * 0.7, y - 8, side * reach * 1.05, y + 6, side * reach * 0.9, y + 22);
    }
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0.75, 0.88, 1, 0.18);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setColour(cr, kBone, 0.85);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The spine: a stack of small round-cornered bones from the neck to the tail.
  for (int i = 0; i < 11; ++i) roundedRect(cr, -6.5, -142 + i * 11.5, 13, 9, 3.5);
  glowBone(cr);
}

void hips(cairo_t* cr) {
  for (const double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, side * 17, -22);
    cairo_rotate(cr, side * 0.5);
    ellipse(cr, 0, 0, 16, 10);
    cairo_restore(cr);
  }
  glowBone(cr);
  // Thigh bones folded down to the feet, then the toe bones fanning out.
  for (const double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, side * 24, -30);
    cairo_rotate(cr, side > 0 ? 1.25 : kPi - 1.25);
    longBone(cr, 26, 8);
    cairo_restore(cr);
    glowBone(cr);
    for (int t = 0; t < 4; ++t) {
      cairo_save(cr);
      cairo_translate(cr, side * (26 + t * 6), -14);
      cairo_rotate(cr, kPi / 2 + side * (0.35 - t * 0.25));
      roundedRect(cr, 0, -2.5, 13, 5, 2.5);
      cairo_restore(cr);
    }
    glowBone(cr);
  }
}

void tail(cairo_t* cr) {
  for (int i = 0; i < 8; ++i) {
    const double t = i / 7.0;
    const double x = 38 + 34 * std::sin(t * 1.4), y = -34 - 92 * t;
    circle(cr, x, y, 5.2 - t * 2.2);
  }
  glowBone(cr);
}

// The sitting dog's outline, faint, as soft tissue shows on a film.
void flesh(cairo_t* cr) {
  cairo_new_path(cr);
  ellipse(cr, 0, -193, 74, 66);
  ellipse(cr, 0, -75, 62, 68);
  for (const double side : {-1.0, 1.0}) {
    ellipse(cr, side * 80, -170, 18, 40);
    ellipse(cr, side * 35, -20, 26, 16);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, lighter(kFilm, 0.14), 0.9);
  cairo_fill(cr);
}

void xrayBackdrop(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  // The film: deep blue, a little lighter round the middle.
  cairo_pattern_t* film = cairo_pattern_create_radial(w * 0.55, h * 0.5, 0, w * 0.55, h * 0.5, std::max(w, h) * 0.7);
  const Colour mid = lighter(kFilm, 0.1), edge = darker(kFilm, 0.35);
  cairo_pattern_add_color_stop_rgb(film, 0, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(film, 1, edge.r, edge.g, edge.b);
  cairo_set_source(cr, film);
  cairo_paint(cr);
  cairo_pattern_destroy(film);
  // The dog stands at 0.575 of the screen's width; the phone picture is its screen, the tablet
  // picture is centred on the tablet's and the tall phone's screens alike.
  const bool phone = h <= 480;
  cairo_save(cr);
  cairo_translate(cr, phone ? 184 : 218, phone ? 422 : 448);
  flesh(cr);
  hips(cr);
  tail(cr);
  ribsAndSpine(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, -200);
  skull(cr);
  cairo_restore(cr);
  cairo_restore(cr);
}

// ---- The screen and its window ------------------------------------------------------------------

// A hand-held viewer: a rounded metal frame round a clear window. The window is a little smaller
// than the brush (104 x 72 in the middle), so the edge of what the brush reveals stays under the
// frame.
void xrayScreen(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, rim = 9, in = kLine / 2;
  roundedRect(cr, in, in, w - kLine, h - kLine, 14);
  roundedRect(cr, rim, rim, w - 2 * rim, h - 2 * rim, 5);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillAndOutline(cr, palette::kSteel, 0, h);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // A light bevel on the frame's top and a dark lip round the window.
  roundedRect(cr, in + 3, in + 2, w - kLine - 6, 4, 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
  roundedRect(cr, rim, rim, w - 2 * rim, h - 2 * rim, 5);
  setColour(cr, palette::kInk);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  // The "on" light.
  circle(cr, w - rim - 4, rim / 2 + 0.5, 2.2);
  fillAndOutline(cr, palette::kGreen, 0, rim, 0);
}

// The brush's alpha is the window the x-ray shows through: plain opaque white.
void xrayBrush(cairo_t* cr, const ArtPiece&) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
}

// ---- What the screen finds ----------------------------------------------------------------------

// A broken leg bone, in two pieces with a jagged crack, glowing red round the break. The game
// draws this picture at (0.5 W, 0.482 H) and the finding's marker (where the screen must go and
// the cast goes on) 38 points to the left (the "right" break, the cast turned 25 degrees) or 84
// to the right ("left", -15 degrees), both 2 points lower.
void brokenBone(cairo_t* cr, const ArtPiece& p, double dx, double degrees) {
  cairo_translate(cr, p.w / 2 + dx, p.h / 2 + 2);
  cairo_rotate(cr, degrees * kPi / 180);
  softGlow(cr, 0, 0, 30, 30, rgb(palette::kRed), 0.75);
  const double len = 64, half = len / 2, thick = 10;
  for (const double side : {-1.0, 1.0}) {
    cairo_save(cr);
    // Each piece is the whole bone cut by a zig-zag, pulled a little away from the break.
    cairo_translate(cr, side * 3, side * 1.5);
    cairo_rotate(cr, side * 0.06);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -thick);
    for (int k = 0; k <= 4; ++k) cairo_line_to(cr, (k % 2 ? 3.5 : -2.5), -thick + k * thick / 2);
    cairo_line_to(cr, side * (half + 10), thick);
    cairo_line_to(cr, side * (half + 10), -thick);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_translate(cr, -half, 0);
    longBone(cr, len, thick);
    glowBone(cr);
    cairo_restore(cr);
  }
}

void breakRight(cairo_t* cr, const ArtPiece& p) { brokenBone(cr, p, -38, 25); }
void breakLeft(cairo_t* cr, const ArtPiece& p) { brokenBone(cr, p, 84, -15); }

// A swallowed toy, ghostly on the film: the icon set's picture in grey, lit bluish white.
void xrayToy(cairo_t* cr, const ArtPiece& p) {
  static const char* const kToys[6] = {"teddy-bear", "duck", "old-key", "soccer-ball", "socks", "puzzle-piece"};
  const int n = std::clamp(p.number(), 1, 6);
  const double w = p.w, h = p.h;
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.75, 0.88, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.75, 0.88, 1, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_push_group(cr);
  drawGreyIcon(cr, kToys[n - 1], w * 0.1, h * 0.1, w * 0.8, h * 0.8, 0.35);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  setColour(cr, palette::kSky, 0.3);
  cairo_paint(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.9);
}

}  // namespace

void registerXrayArt(ArtRegistry& r) {
  r.add("pc_work_xray_bg_merged.png", xrayBackdrop);
  r.add("pc_work_xray_screen.png", xrayScreen);
  r.add("zu_work_xray_screen_brush.png", xrayBrush);
  r.add("pc_xray_cross_break_full_right.png", breakRight);
  r.add("pc_xray_cross_break_full_left.png", breakLeft);
  r.addPattern("pc_xray_toy_*.png", xrayToy);
}

}  // namespace assetgen::art
