// The treatment room's pictures: the room, the close-ups, problems on the body, the x-ray, the
// ear game, the neck cone, tissue, heart and particle textures. The room itself and the small
// things are drawn here; the larger groups have files of their own (RoomParts.h).
#include <algorithm>
#include <cmath>

#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/Flea.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/RoomParts.h"

namespace assetgen::art {
namespace {

// ---- The room -----------------------------------------------------------------------------------

// A window onto a sunny sky, with a cloud and a green hill.
void window(cairo_t* cr, double x, double y, double w, double h) {
  const double frame = std::min(w, h) * 0.09;
  softShadow(cr, x + w / 2, y + h + frame * 0.6, w * 0.55, frame, 0.18);
  roundedRect(cr, x, y, w, h, frame * 1.4);
  fillAndOutline(cr, palette::kCream, y, y + h);
  cairo_save(cr);
  roundedRect(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, frame * 0.6);
  cairo_clip_preserve(cr);
  fillSoft(cr, palette::kSky, y, y + h);
  cairo_new_path(cr);
  drawIcon(cr, "sun", x + w * 0.62, y + h * 0.08, w * 0.3, h * 0.36);
  // A cloud of three puffs.
  const double cx = x + w * 0.32, cy = y + h * 0.36, u = w * 0.08;
  ellipse(cr, cx - u, cy + u * 0.2, u * 1.1, u * 0.8);
  ellipse(cr, cx + u * 0.2, cy - u * 0.3, u * 1.3, u * 1.1);
  ellipse(cr, cx + u * 1.4, cy + u * 0.2, u, u * 0.75);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, palette::kWhite);
  cairo_fill(cr);
  ellipse(cr, x + w * 0.5, y + h * 1.02, w * 0.7, h * 0.32);
  fillAndOutline(cr, palette::kGrass, y + h * 0.7, y + h, 0);
  cairo_restore(cr);
  roundedRect(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, frame * 0.6);
  setColour(cr, outlineOf(palette::kCream));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  // The crossbars and the sill.
  cairo_rectangle(cr, x + w / 2 - frame * 0.35, y + frame, frame * 0.7, h - 2 * frame);
  cairo_rectangle(cr, x + frame, y + h / 2 - frame * 0.35, w - 2 * frame, frame * 0.7);
  fillAndOutline(cr, palette::kCream, y, y + h, kThinLine);
  roundedRect(cr, x - frame * 0.8, y + h - frame * 0.6, w + frame * 1.6, frame * 1.3, frame * 0.5);
  fillAndOutline(cr, palette::kCream, y + h, y + h + frame);
}

// A wooden shelf with a few things of the clinic on it.
void shelf(cairo_t* cr, double x, double y, double w, double unit) {
  const char* const things[3] = {"lotion-bottle", "teddy-bear", "potted-plant"};
  for (int i = 0; i < 3; ++i) {
    const double size = unit * (i == 1 ? 0.95 : 1.1);
    drawIcon(cr, things[i], x + w * (0.05 + 0.31 * i), y - size, size, size);
  }
  softShadow(cr, x + w / 2, y + unit * 0.3, w * 0.5, unit * 0.12, 0.2);
  roundedRect(cr, x, y - 1, w, unit * 0.2, unit * 0.06);
  fillAndOutline(cr, palette::kTan, y, y + unit * 0.2);
  for (const double bx : {0.15, 0.85}) {
    cairo_move_to(cr, x + w * bx - unit * 0.08, y + unit * 0.18);
    cairo_line_to(cr, x + w * bx + unit * 0.08, y + unit * 0.18);
    cairo_line_to(cr, x + w * bx - unit * 0.08, y + unit * 0.45);
    cairo_close_path(cr);
    fillAndOutline(cr, palette::kTan, y, y + unit * 0.45, kThinLine);
  }
}

// The treatment room behind the dog: a tiled wall with a window and a shelf, a blue border of
// tiles, a skirting board and a wooden floor. The picture is the phone's screen, or in "ipad" the
// tablet's and the tall phone's together (their screens show its middle), so the window and the
// shelf keep away from that picture's outer 32 points.
void tiles(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, floorY = h * 0.7, tile = 32;
  const std::uint32_t grout = hexOf(lighter(palette::kTeal, 0.66)), face = hexOf(lighter(palette::kTeal, 0.8));
  const std::uint32_t border = hexOf(lighter(palette::kBlue, 0.45));
  cairo_rectangle(cr, 0, 0, w, floorY);
  setColour(cr, grout);
  cairo_fill(cr);
  const double left = std::fmod(w / 2, tile) - tile;  // tiles centred on the picture
  for (double ty = floorY - tile, row = 0; ty > -tile; ty -= tile, ++row) {
    for (double tx = left; tx < w; tx += tile) {
      roundedRect(cr, tx + 1, ty + 1, tile - 2, tile - 2, 4);
      fillSoft(cr, row == 1 ? border : face, ty, ty + tile);
      cairo_new_path(cr);
      ellipse(cr, tx + tile * 0.3, ty + tile * 0.22, tile * 0.14, tile * 0.05);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
      cairo_fill(cr);
    }
  }
  // The floor: warm boards of two tones.
  for (int i = 0; floorY + i * 18 < h; ++i) {
    cairo_rectangle(cr, 0, floorY + i * 18, w, 18);
    setColour(cr, i % 2 ? lighter(palette::kTan, 0.3) : lighter(palette::kTan, 0.38));
    cairo_fill(cr);
  }
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, floorY, 0, h);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.12);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
  cairo_set_source(cr, shade);
  cairo_rectangle(cr, 0, floorY, w, h - floorY);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_rectangle(cr, -kLine, floorY - 4, w + 2 * kLine, 9);
  fillAndOutline(cr, palette::kCream, floorY - 4, floorY + 5);

  const bool phone = h <= 480;
  const double margin = phone ? 0 : 32;
  const double inner = w - 2 * margin;
  window(cr, margin + inner * 0.3, h * 0.1, inner * 0.34, h * 0.16);
  shelf(cr, margin + inner * 0.7, h * 0.27, inner * 0.26, h * 0.07);
}

// A plump cushion the dog sits against, with piping and two buttons.
void cushion(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, in = kLine;
  const std::uint32_t cloth = hexOf(lighter(palette::kDeepBlue, 0.45));
  auto pillow = [&](double inset) {
    const double l = in + inset, t = in + inset, r = w - in - inset, b = h - in - inset, dip = h * 0.05;
    cairo_move_to(cr, l + w * 0.08, t);
    cairo_curve_to(cr, w * 0.35, t + dip, w * 0.65, t + dip, r - w * 0.08, t);
    cairo_curve_to(cr, r, t, r, t, r, t + h * 0.12);
    cairo_curve_to(cr, r - dip, h * 0.35, r - dip, h * 0.65, r, b - h * 0.12);
    cairo_curve_to(cr, r, b, r, b, r - w * 0.08, b);
    cairo_curve_to(cr, w * 0.65, b - dip, w * 0.35, b - dip, l + w * 0.08, b);
    cairo_curve_to(cr, l, b, l, b, l, b - h * 0.12);
    cairo_curve_to(cr, l + dip, h * 0.65, l + dip, h * 0.35, l, t + h * 0.12);
    cairo_curve_to(cr, l, t, l, t, l + w * 0.08, t);
    cairo_close_path(cr);
  };
  pillow(0);
  fillAndOutline(cr, cloth, 0, h);
  pillow(h * 0.06);
  setColour(cr, lighter(palette::kDeepBlue, 0.7));
  cairo_set_line_width(cr, kLine);
  const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (const double bx : {0.33, 0.67}) {
    circle(cr, w * bx, h * 0.32, h * 0.035);
    fillAndOutline(cr, hexOf(darker(palette::kDeepBlue, 0.1)), h * 0.28, h * 0.36, kThinLine);
  }
  shine(cr, w * 0.5, h * 0.45, w * 0.4, h * 0.4);
}

// A soft fold across the cushion: a shadowed dent with a light edge below it.
void cushionCrease(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const double width : {h * 0.35, h * 0.2, h * 0.1}) {
    cairo_move_to(cr, w * 0.08, h * 0.6);
    cairo_curve_to(cr, w * 0.35, h * 0.3, w * 0.65, h * 0.3, w * 0.92, h * 0.6);
    setColour(cr, darker(palette::kDeepBlue, 0.3), 0.12);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, w * 0.15, h * 0.72);
  cairo_curve_to(cr, w * 0.4, h * 0.5, w * 0.6, h * 0.5, w * 0.85, h * 0.72);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, h * 0.08);
  cairo_stroke(cr);
}

// ---- The neck cone ------------------------------------------------------------------------------

// The cone is seen from the front: a wide see-through lampshade round the dog's head, its rim a
// band round head and ears, its inside (pleats running in to the neck) showing round them. The
// back picture, behind the dog, holds the inside and the whole rim; the front picture, over the
// dog, holds the rim's lower half, which passes in front of the ears and under the chin.
//
// The game stands the back's middle below the dog's head and the front's middle a quarter of the
// front's height lower still. The head's middle is 39 points above the back's middle on the small
// phone, 45 on the tall one and 54 on the tablet, 5 to the right; the rim is centred between them,
// which the transparent margin under the drawings sets. The head with its ears is about 242 points
// wide and 146 high, its muzzle ending 61 points under its middle: the band lies just outside the
// ears at the sides, at least 35 points above the crown, and its lower half passes some 30 points
// under the muzzle.
constexpr double kConeRx = 136, kConeRy = 115, kConeBand = 14;
constexpr double kConeAboveBack = 46.5, kConeRight = 5;

// The rim's middle in a picture whose middle stands `above` points under it.
void coneCentre(const ArtPiece& p, double above, double& cx, double& cy) {
  cx = p.w / 2 + kConeRight;
  cy = p.h / 2 - above;
}

// The rim band between two angles (0 at the right, growing clockwise as drawn), filled, with its
// outer and inner edges outlined (the ends are left open, so the halves join without a seam).
void coneRim(cairo_t* cr, double cx, double cy, double from, double to) {
  auto arc = [&](double rx, double ry, double a0, double a1, bool reverse) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (reverse)
      cairo_arc_negative(cr, 0, 0, 1, a1, a0);
    else
      cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
  };
  const double inRx = kConeRx - kConeBand, inRy = kConeRy - kConeBand;
  cairo_new_path(cr);
  arc(kConeRx, kConeRy, from, to, false);
  arc(inRx, inRy, from, to, true);
  cairo_close_path(cr);
  setColour(cr, lighter(palette::kSky, 0.35), 0.9);
  cairo_fill(cr);
  setColour(cr, outlineOf(palette::kSky));
  cairo_set_line_width(cr, kLine);
  cairo_new_path(cr);
  arc(kConeRx, kConeRy, from, to, false);
  cairo_stroke(cr);
  arc(inRx, inRy, from, to, false);
  cairo_stroke(cr);
}

// Pleats of the plastic from the rim in towards the neck, between two fractions of the rim.
void conePleats(cairo_t* cr, double cx, double cy, double inner, double outer, double from, double to,
                double alpha) {
  cairo_save(cr);
  setColour(cr, palette::kBlue, alpha);
  cairo_set_line_width(cr, kLine);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double rx = kConeRx - kConeBand, ry = kConeRy - kConeBand;
  for (int i = 0; i < 20; ++i) {
    const double a = (i + 0.5) * 2 * kPi / 20;
    if (a < from || a > to) continue;
    cairo_move_to(cr, cx + std::cos(a) * rx * inner, cy + std::sin(a) * ry * inner);
    cairo_line_to(cr, cx + std::cos(a) * rx * outer, cy + std::sin(a) * ry * outer);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void coneBack(cairo_t* cr, const ArtPiece& p) {
  double cx, cy;
  coneCentre(p, kConeAboveBack, cx, cy);
  // The inside: deeper blue towards the neck, pale by the rim.
  cairo_pattern_t* inside = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  const Colour deep = rgb(palette::kSky), pale = lighter(palette::kSky, 0.4);
  cairo_pattern_add_color_stop_rgba(inside, 0.4, deep.r, deep.g, deep.b, 0.75);
  cairo_pattern_add_color_stop_rgba(inside, 1, pale.r, pale.g, pale.b, 0.7);
  cairo_matrix_t toUnit;  // the rim's ellipse onto the unit circle
  cairo_matrix_init_scale(&toUnit, 1 / kConeRx, 1 / kConeRy);
  cairo_matrix_translate(&toUnit, -cx, -cy);
  cairo_pattern_set_matrix(inside, &toUnit);
  cairo_set_source(cr, inside);
  ellipse(cr, cx, cy, kConeRx, kConeRy);
  cairo_fill(cr);
  cairo_pattern_destroy(inside);
  conePleats(cr, cx, cy, 0.3, 1, 0, 2 * kPi, 0.55);
  coneRim(cr, cx, cy, 0, 2 * kPi);
}

void coneFront(cairo_t* cr, const ArtPiece& p) {
  double cx, cy;
  // The front stands a quarter of its height lower than the back.
  coneCentre(p, kConeAboveBack + p.h * 0.25, cx, cy);
  // The plastic in front of the neck, faint, a strip inside the rim's lower half only, well
  // under the chin.
  const double inRx = kConeRx - kConeBand, inRy = kConeRy - kConeBand;
  cairo_save(cr);
  cairo_rectangle(cr, 0, cy, p.w, p.h);
  cairo_clip(cr);
  ellipse(cr, cx, cy, inRx, inRy);
  ellipse(cr, cx, cy, inRx * 0.82, inRy * 0.82);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColour(cr, palette::kSky, 0.3);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_restore(cr);
  conePleats(cr, cx, cy, 0.82, 1, 0, kPi, 0.3);
  coneRim(cr, cx, cy, 0, kPi);
  // The plastic's shine along the lower left of the rim.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, kConeRx - kConeBand / 2, kConeRy - kConeBand / 2);
  cairo_arc(cr, 0, 0, 1, kPi * 0.6, kPi * 0.85);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, kConeBand * 0.3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// ---- Small things -------------------------------------------------------------------------------

// A soft paper tissue with a folded corner.
void tissue(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  softShadow(cr, w * 0.52, h * 0.86, w * 0.4, h * 0.08, 0.2);
  cairo_move_to(cr, w * 0.12, h * 0.2);
  cairo_curve_to(cr, w * 0.35, h * 0.1, w * 0.6, h * 0.22, w * 0.88, h * 0.12);
  cairo_curve_to(cr, w * 0.82, h * 0.4, w * 0.92, h * 0.6, w * 0.86, h * 0.82);
  cairo_curve_to(cr, w * 0.6, h * 0.9, w * 0.4, h * 0.78, w * 0.14, h * 0.86);
  cairo_curve_to(cr, w * 0.2, h * 0.6, w * 0.06, h * 0.42, w * 0.12, h * 0.2);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kWhite, 0, h);
  // The folded corner and a soft fold line.
  cairo_move_to(cr, w * 0.62, h * 0.17);
  cairo_line_to(cr, w * 0.88, h * 0.12);
  cairo_line_to(cr, w * 0.84, h * 0.4);
  cairo_close_path(cr);
  fillAndOutline(cr, hexOf(lighter(palette::kSky, 0.7)), 0, h * 0.4, kThinLine);
  cairo_move_to(cr, w * 0.2, h * 0.55);
  cairo_curve_to(cr, w * 0.4, h * 0.48, w * 0.6, h * 0.6, w * 0.8, h * 0.52);
  setColour(cr, lighter(palette::kSteel, 0.6));
  cairo_set_line_width(cr, kThinLine);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void heart(cairo_t* cr, const ArtPiece& p) { drawIcon(cr, "red-heart", 0, 0, p.w, p.h); }

// The heart monitor's ring: a blue ring round a pale disc the heart beats on.
void heartRing(cairo_t* cr, const ArtPiece& p) {
  const double cx = p.w / 2, cy = p.h / 2, outer = std::min(p.w, p.h) / 2 - kLine / 2, inner = outer * 0.76;
  circle(cr, cx, cy, inner);
  setColour(cr, palette::kWhite, 0.85);
  cairo_fill(cr);
  circle(cr, cx, cy, outer);
  circle(cr, cx, cy, inner);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillAndOutline(cr, palette::kBlue, cy - outer, cy + outer);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_arc(cr, cx, cy, (outer + inner) / 2, kPi * 1.1, kPi * 1.45);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, (outer - inner) * 0.35);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Particle textures are tinted by their emitters: they are drawn white or grey.
void bubble(cairo_t* cr, const ArtPiece& p) {
  const double cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) / 2 - kLine;
  circle(cr, cx, cy, r);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, kThinLine * 1.5);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.68, kPi * 1.1, kPi * 1.45);
  cairo_set_line_width(cr, r * 0.18);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void foam(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  const double puffs[5][3] = {{0.5, 0.42, 0.24}, {0.3, 0.58, 0.2}, {0.7, 0.6, 0.2}, {0.5, 0.7, 0.18}, {0.34, 0.34, 0.14}};
  cairo_new_path(cr);
  for (const auto& f : puffs) circle(cr, w * f[0], h * f[1], w * f[2]);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, lighter(palette::kSteel, 0.55));
  cairo_set_line_width(cr, kThinLine * 2);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

// The fleas hopping on the dog: the card's flea in its own colours (fleas.plist leaves them
// untinted).
void particleFlea(cairo_t* cr, const ArtPiece& p) { drawFlea(cr, 0, 0, p.w, p.h); }

// Loose hairs flying off the brush.
void hairParticle(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, kThinLine * 1.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  const double hairs[3][4] = {{0.15, 0.7, 0.85, 0.3}, {0.2, 0.35, 0.8, 0.65}, {0.3, 0.85, 0.7, 0.15}};
  for (const auto& hr : hairs) {
    cairo_move_to(cr, w * hr[0], h * hr[1]);
    cairo_curve_to(cr, w * 0.45, h * 0.2, w * 0.55, h * 0.8, w * hr[2], h * hr[3]);
    cairo_stroke(cr);
  }
}

}  // namespace

void registerRoomArt(ArtRegistry& r) {
  r.add("pc_work_tiles.png", tiles);
  r.add("pc_work_cushion.png", cushion);
  r.add("pc_work_cushion_crease.png", cushionCrease);
  r.add("pc_work_neck_cone_back.png", coneBack);
  r.add("pc_work_neck_cone_front.png", coneFront);
  r.add("pc_work_tissue.png", tissue);
  r.add("jm_work_heart.png", heart);
  r.add("jm_work_heart_ring_blue.png", heartRing);
  r.add("particle_bubble.png", bubble);
  r.add("particle_foam.png", foam);
  r.add("particle_flea.png", particleFlea);
  r.add("pc_hairbrush_particle.png", hairParticle);
  registerCloseUpArt(r);
  registerBodyProblemArt(r);
  registerXrayArt(r);
  registerEarArt(r);
}

}  // namespace assetgen::art
