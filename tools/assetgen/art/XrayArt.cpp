// The x-ray: the backdrop (the lying dog's skeleton glowing on dark blue film, where the dog lies
// in the treatment room), the hand-held screen whose window shows it, the brush that is that
// window, the broken bones and the swallowed toys the screen can find, and the film with one bone
// that stands for the x-ray on its tray button, in the checklist and on its card.
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/RoomParts.h"
#include "assetgen/art/ToolDrawings.h"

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

// The backdrop is drawn in the lying dog's own points, y up, from the origin between its front paws
// (where the treatment scene stands the skeleton, which it draws at half its units). The head is
// taken where it rests while the dog breathes sleepily, 10 points below its set-up place.
constexpr double kHeadY = 287;

// A long bone from one joint to the other.
void boneBetween(cairo_t* cr, double x0, double y0, double x1, double y1, double thick) {
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
  longBone(cr, std::hypot(x1 - x0, y1 - y0), thick);
  cairo_restore(cr);
}

// The front legs' joints. The upper arms carry the breaks the game finds, so each passes through
// its markers as they fall on this picture: 64 points left of the dog's middle, or 58 to 59 right,
// at 172 points up on the phone and 152 on the others.
struct Foreleg {
  double shoulderX, elbowX, wristX;
};
constexpr double kShoulderY = 200, kElbowY = 110, kWristY = 26;
constexpr Foreleg kRightLeg{-65, -62, -46.5}, kLeftLeg{61.5, 57, 46.5};  // the dog's own right and left
constexpr Foreleg kForelegs[] = {kRightLeg, kLeftLeg};

void skull(cairo_t* cr) {
  const double y = kHeadY;
  cairo_new_path(cr);
  // The cranium, the cheekbones, the snout and the jaw.
  ellipse(cr, 0, y + 18, 56, 48);
  for (const double side : {-1.0, 1.0}) ellipse(cr, side * 46, y + 2, 20, 12);
  ellipse(cr, 0, y - 28, 30, 30);
  ellipse(cr, 0, y - 46, 26, 14);
  glowBone(cr);
  // Eye sockets round the eyes, the nose's hollow and the mouth's slit, in the film's dark.
  for (const double side : {-1.0, 1.0}) ellipse(cr, side * 27, y + 13, 13, 14);
  cairo_move_to(cr, -6, y - 16);
  cairo_curve_to(cr, -6, y - 10, 6, y - 10, 6, y - 16);
  cairo_line_to(cr, 0, y - 26);
  cairo_close_path(cr);
  roundedRect(cr, -20, y - 47, 40, 4, 2);
  setColour(cr, kFilm, 0.9);
  cairo_fill(cr);
  // The teeth along the slit.
  for (int i = 0; i < 6; ++i) roundedRect(cr, -16 + i * 5.6, y - 45, 4, 5, 1.5);
  glowBone(cr);
}

void ribsAndSpine(cairo_t* cr) {
  // Ribs curve out from the spine and down round the chest.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 7; ++i) {
    const double y = 205 - i * 16, reach = 88 - std::abs(i - 2.5) * 5;
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, 0, y);
      cairo_curve_to(cr, side * reach * 0.6, y + 10, side * reach * 1.05, y - 2, side * reach, y - 30);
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
  // The spine: a stack of small round-cornered bones from under the jaw to the hips.
  for (double y = 222; y > 40; y -= 11.5) roundedRect(cr, -6.5, y - 9, 13, 9, 3.5);
  glowBone(cr);
}

void forelegs(cairo_t* cr) {
  for (const Foreleg& leg : kForelegs) {
    const double side = leg.shoulderX < 0 ? -1 : 1;
    // The shoulder blade above the upper arm.
    cairo_save(cr);
    cairo_translate(cr, leg.shoulderX + side * 6, kShoulderY + 10);
    cairo_rotate(cr, -side * 0.35);
    ellipse(cr, 0, 0, 9, 17);
    cairo_restore(cr);
    glowBone(cr);
    boneBetween(cr, leg.shoulderX, kShoulderY, leg.elbowX, kElbowY, 11);
    glowBone(cr);
    // The forearm's two bones side by side, touching down the middle.
    for (const double off : {-3.2, 3.2})
      boneBetween(cr, leg.elbowX + off, kElbowY - 4, leg.wristX + off * 0.8, kWristY, 6.5);
    glowBone(cr);
    // The wrist, then the four long bones of the paw and its toes.
    ellipse(cr, leg.wristX + side * 1.5, kWristY - 2, 10, 6);
    glowBone(cr);
    for (int t = 0; t < 4; ++t) {
      const double x = leg.wristX + side * 2 + (t - 1.5) * 7.5;
      boneBetween(cr, leg.wristX + side * 1.5 + (t - 1.5) * 4, kWristY - 6, x + (t - 1.5) * 1.5, 2, 4.2);
      roundedRect(cr, x + (t - 1.5) * 1.5 - 2.5, -10, 5, 9, 2.5);
    }
    glowBone(cr);
  }
}

void hindLegsAndHips(cairo_t* cr) {
  for (const double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, side * 20, 38);
    cairo_rotate(cr, side * 0.4);
    ellipse(cr, 0, 0, 20, 11);
    cairo_restore(cr);
  }
  glowBone(cr);
  // Folded at the sides: the thigh out to the knee, the shin down to the hock, the foot forward
  // to the toes.
  for (const double side : {-1.0, 1.0}) {
    boneBetween(cr, side * 34, 42, side * 84, 72, 10);
    boneBetween(cr, side * 84, 72, side * 97, 6, 8);
    glowBone(cr);
    for (int t = 0; t < 4; ++t) {
      const double x = side * 84 + (t - 1.5) * 8;
      boneBetween(cr, side * 95, 4, x, -14, 4);
      roundedRect(cr, x - 2.5, -26, 5, 9, 2.5);
    }
    glowBone(cr);
  }
}

// The tail comes out low on the right and curls up beside the body.
void tail(cairo_t* cr) {
  for (int i = 0; i < 8; ++i) {
    const double t = 0.08 + 0.1 * i;
    circle(cr, 92 + 61 * t, 16 + 73 * t, 5 - t * 2.5);
  }
  glowBone(cr);
}

// The dog's outline, faint, as soft tissue shows on a film.
void flesh(cairo_t* cr) {
  cairo_new_path(cr);
  ellipse(cr, 0, 115, 106, 150);
  ellipse(cr, 0, kHeadY + 2, 80, 72);
  for (const double side : {-1.0, 1.0}) {
    ellipse(cr, side * 82, 35, 31, 55);
    ellipse(cr, side * 84, -16, 24, 14);
    ellipse(cr, side * 45, 7, 31, 21);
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
  // The dog lies at 0.575 of the screen's width: the phone picture is its screen; the tablet
  // picture is centred on the tablet's and the tall phone's screens alike, which put the dog
  // within 3 points of the same place on it.
  const bool phone = h <= 480;
  cairo_save(cr);
  cairo_translate(cr, phone ? 184 : 218, phone ? 422 : 448);
  cairo_scale(cr, 1, -1);
  flesh(cr);
  tail(cr);
  hindLegsAndHips(cr);
  ribsAndSpine(cr);
  forelegs(cr);
  skull(cr);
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

// The upper arm broken in two, glowing red round the crack, drawn over the backdrop's own upper arm.
// The game draws this picture at (0.5 W, 0.482 H) and the finding's marker (where the screen must go
// and the cast goes on) 36 to 40 points to the left (the "right" break) or 83 to 85 to the right
// ("left"), both 2 points lower, whichever the screen.
void brokenBone(cairo_t* cr, const ArtPiece& p, double dx, const Foreleg& leg) {
  cairo_translate(cr, p.w / 2 + dx, p.h / 2 + 2);
  const Colour red = rgb(palette::kRed);
  softGlow(cr, 0, 0, 30, 30, red, 0.9);
  // Along the bone, from the elbow up to the shoulder (the picture's y runs down).
  cairo_rotate(cr, std::atan2(-(kShoulderY - kElbowY), leg.shoulderX - leg.elbowX));
  const double half = 26, thick = 11, jag = 2.5;
  auto crack = [&](double shift) {
    cairo_move_to(cr, shift, -thick);
    for (int k = 0; k <= 4; ++k) cairo_line_to(cr, shift + (k % 2 ? jag : -jag), -thick + k * thick / 2);
  };
  // The crack in the film's dark, then each piece up to its side of it, pulled apart and turned a
  // little.
  crack(-4);
  for (int k = 4; k >= 0; --k) cairo_line_to(cr, 4 + (k % 2 ? jag : -jag), -thick + k * thick / 2);
  cairo_close_path(cr);
  setColour(cr, kFilm);
  cairo_fill(cr);
  for (const double side : {-1.0, 1.0}) {
    cairo_save(cr);
    crack(side * 1.2);
    cairo_line_to(cr, side * (half + 4), thick);
    cairo_line_to(cr, side * (half + 4), -thick);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_translate(cr, side * 2.5, side * 1.2);
    cairo_rotate(cr, side * 0.05);
    roundedRect(cr, -half, -thick / 2, 2 * half, thick, thick / 2);
    glowBone(cr);
    cairo_restore(cr);
  }
  // The ends at the crack glow red too.
  softGlow(cr, 0, 0, 14, 14, red, 0.55);
}

void breakRight(cairo_t* cr, const ArtPiece& p) { brokenBone(cr, p, -38, kRightLeg); }
void breakLeft(cairo_t* cr, const ArtPiece& p) { brokenBone(cr, p, 84, kLeftLeg); }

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

void drawXrayFilm(cairo_t* cr, double w, double h) {
  // The film: deep blue, lit a little in its middle as on the light box, with a pale rim.
  const double in = kLine / 2, r = std::min(w, h) * 0.14;
  roundedRect(cr, in, in, w - kLine, h - kLine, r);
  cairo_pattern_t* film = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::max(w, h) * 0.6);
  const Colour mid = lighter(kFilm, 0.18), edge = darker(kFilm, 0.2), line = darker(kFilm, 0.3);
  cairo_pattern_add_color_stop_rgb(film, 0, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(film, 1, edge.r, edge.g, edge.b);
  cairo_set_source(cr, film);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(film);
  setColour(cr, line);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  roundedRect(cr, w * 0.08, h * 0.08, w * 0.84, h * 0.84, r * 0.6);
  setColour(cr, palette::kSky, 0.35);
  cairo_set_line_width(cr, kThinLine);
  cairo_stroke(cr);
  // One big bone across it, glowing as the x-ray's bones glow.
  cairo_save(cr);
  const double thick = std::min(w, h) * 0.17, len = std::hypot(w, h) * 0.62;
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, -std::atan2(h, w));
  cairo_translate(cr, -len / 2, 0);
  longBone(cr, len, thick);
  glowBone(cr);
  cairo_restore(cr);
}

void registerXrayArt(ArtRegistry& r) {
  r.add("pc_work_xray_bg_merged.png", xrayBackdrop);
  r.add("pc_work_xray_screen.png", xrayScreen);
  r.add("zu_work_xray_screen_brush.png", xrayBrush);
  r.add("pc_xray_cross_break_full_right.png", breakRight);
  r.add("pc_xray_cross_break_full_left.png", breakLeft);
  r.addPattern("pc_xray_toy_*.png", xrayToy);
}

}  // namespace assetgen::art
