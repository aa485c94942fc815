// The treatment room's trays: the steel dish that takes the splinters and glass away, the plate
// with the meat the pill is hidden in, the cream pot of the rash opening, the tool rack and its
// places, and the box that holds the plasters and bandages. Where the game reaches into a tray at
// a fixed point (the cream at 0.3 across, the pill onto the meat at 0.3 from the top, the
// tweezers' drop at the lower left), that is where the thing is drawn.
#include <algorithm>
#include <cmath>

#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen::art {
namespace {

// ---- The collect dish ---------------------------------------------------------------------------

// A kidney dish seen from a little above: two lobes with a dent in the middle of the far edge.
void kidneyPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - rx, cy);
  cairo_curve_to(cr, cx - rx, cy - ry * 1.15, cx - rx * 0.3, cy - ry * 1.1, cx, cy - ry * 0.6);
  cairo_curve_to(cr, cx + rx * 0.3, cy - ry * 1.1, cx + rx, cy - ry * 1.15, cx + rx, cy);
  cairo_curve_to(cr, cx + rx, cy + ry * 1.3, cx - rx, cy + ry * 1.3, cx - rx, cy);
  cairo_close_path(cr);
}

void kidneyDish(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h * 0.5, rx = w / 2 - kLine, ry = h * 0.4;
  softShadow(cr, cx, h * 0.8, rx * 0.9, h * 0.14, 0.22);
  kidneyPath(cr, cx, cy, rx, ry);
  fillAndOutline(cr, palette::kSilver, cy - ry, cy + ry);
  // The hollow: darker where the far wall shades it.
  kidneyPath(cr, cx, cy + h * 0.04, rx * 0.8, ry * 0.72);
  cairo_pattern_t* hollow = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
  const Colour far = darker(palette::kSilver, 0.18), near = lighter(palette::kSilver, 0.45);
  cairo_pattern_add_color_stop_rgb(hollow, 0, far.r, far.g, far.b);
  cairo_pattern_add_color_stop_rgb(hollow, 1, near.r, near.g, near.b);
  cairo_set_source(cr, hollow);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(hollow);
  setColour(cr, outlineOf(palette::kSilver), 0.6);
  cairo_set_line_width(cr, kThinLine);
  cairo_stroke(cr);
  // A shine along the near rim.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_set_line_width(cr, kLine);
  cairo_move_to(cr, cx - rx * 0.55, cy + ry * 0.78);
  cairo_curve_to(cr, cx - rx * 0.2, cy + ry * 0.95, cx + rx * 0.2, cy + ry * 0.95, cx + rx * 0.5, cy + ry * 0.8);
  cairo_stroke(cr);
}

// A splinter lying in the dish: a pale wooden sliver, thick at one end and sharp at the other.
void lyingSplinter(cairo_t* cr, double x0, double y0, double x1, double y1, double thick) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  const double nx = -dy / len * thick / 2, ny = dx / len * thick / 2;
  cairo_move_to(cr, x0 + nx, y0 + ny);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x0 - nx, y0 - ny);
  cairo_curve_to(cr, x0 - nx - dx * 0.06, y0 - ny - dy * 0.06, x0 + nx - dx * 0.06, y0 + ny - dy * 0.06, x0 + nx,
                 y0 + ny);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kTan, std::min(y0, y1) - thick, std::max(y0, y1) + thick, kThinLine);
  setColour(cr, darker(palette::kTan, 0.3), 0.6);
  cairo_set_line_width(cr, kThinLine * 0.8);
  cairo_move_to(cr, x0 + dx * 0.1, y0 + dy * 0.1);
  cairo_line_to(cr, x0 + dx * 0.7, y0 + dy * 0.7);
  cairo_stroke(cr);
}

// A shard of glass: a pale blue triangle with a white glint along one edge.
void shard(cairo_t* cr, double ax, double ay, double bx, double by, double qx, double qy) {
  cairo_move_to(cr, ax, ay);
  cairo_line_to(cr, bx, by);
  cairo_line_to(cr, qx, qy);
  cairo_close_path(cr);
  setColour(cr, lighter(palette::kSky, 0.25), 0.9);
  cairo_fill_preserve(cr);
  setColour(cr, darker(palette::kSky, 0.35));
  cairo_set_line_width(cr, kThinLine);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, ax * 0.75 + bx * 0.25, ay * 0.75 + by * 0.25);
  cairo_line_to(cr, ax * 0.3 + bx * 0.7, ay * 0.3 + by * 0.7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void collectDishEmpty(cairo_t* cr, const ArtPiece& p) { kidneyDish(cr, p.w, p.h); }

void collectDishSplinter(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  kidneyDish(cr, w, h);
  lyingSplinter(cr, w * 0.2, h * 0.66, w * 0.62, h * 0.5, h * 0.12);
  lyingSplinter(cr, w * 0.7, h * 0.68, w * 0.44, h * 0.7, h * 0.08);
}

void collectDishGlass(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  kidneyDish(cr, w, h);
  shard(cr, w * 0.18, h * 0.64, w * 0.34, h * 0.4, w * 0.42, h * 0.7);
  shard(cr, w * 0.46, h * 0.72, w * 0.6, h * 0.46, w * 0.7, h * 0.7);
  shard(cr, w * 0.34, h * 0.78, w * 0.4, h * 0.64, w * 0.52, h * 0.8);
}

// ---- The meat plate -----------------------------------------------------------------------------

// A white plate seen at a slant, filling the lower part of the picture.
void slantedPlate(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h * 0.66, rx = w / 2 - kLine, ry = h * 0.3;
  softShadow(cr, cx, cy + ry * 0.35, rx, ry * 0.9, 0.22);
  ellipse(cr, cx, cy, rx, ry);
  fillFlat(cr, rgb(palette::kWhite), outlineOf(palette::kSilver));
  ellipse(cr, cx, cy + ry * 0.06, rx * 0.7, ry * 0.64);
  fillFlat(cr, rgb(palette::kCream), lighter(palette::kSilver, 0.1), kThinLine);
}

void meatPlate(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  slantedPlate(cr, w, h);
  // The meat rests on the plate; the pill goes in at its middle (0.3 of the height from the top).
  drawIcon(cr, "cut-of-meat", w * 0.24, h * 0.02, w * 0.52, h * 0.7);
}

void emptyPlate(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  slantedPlate(cr, w, h);
  // A little juice where the meat lay.
  ellipse(cr, w * 0.5, h * 0.66, w * 0.18, h * 0.08);
  setColour(cr, palette::kPink, 0.35);
  cairo_fill(cr);
}

// ---- The cream tray -----------------------------------------------------------------------------

constexpr std::uint32_t kTrayTeal = 0x59c5c5;  // the teal lightened by a third
constexpr std::uint32_t kPotRim = 0xe681a6;    // the pink a tenth darker

// An open pot of cream (the finger dips in at 0.3 across, half-way up) and the lotion bottle it
// came from, on a small tray.
void creamTray(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  softShadow(cr, w / 2, h * 0.88, w * 0.48, h * 0.1, 0.22);
  roundedRect(cr, kLine / 2, h * 0.56, w - kLine, h * 0.4, h * 0.14);
  fillAndOutline(cr, kTrayTeal, h * 0.56, h * 0.96);
  roundedRect(cr, kLine * 2.5, h * 0.62, w - kLine * 5, h * 0.2, h * 0.08);
  setColour(cr, palette::kWhite, 0.3);
  cairo_fill(cr);
  // The bottle behind, on the right.
  drawIcon(cr, "lotion-bottle", w * 0.52, h * 0.02, w * 0.42, h * 0.8);
  // The pot: a short pink jar, its cream heaped above the rim.
  const double px = w * 0.3, pw = w * 0.36, top = h * 0.5, bottom = h * 0.84;
  roundedRect(cr, px - pw / 2, top, pw, bottom - top, pw * 0.14);
  fillAndOutline(cr, palette::kPink, top, bottom);
  roundedRect(cr, px - pw / 2, top + (bottom - top) * 0.35, pw, (bottom - top) * 0.3, 0);
  setColour(cr, palette::kWhite, 0.55);
  cairo_fill(cr);
  ellipse(cr, px, top, pw / 2, h * 0.06);
  fillAndOutline(cr, kPotRim, top - h * 0.06, top + h * 0.06, kThinLine);
  ellipse(cr, px, top - h * 0.02, pw * 0.42, h * 0.07);
  ellipse(cr, px - pw * 0.08, top - h * 0.09, pw * 0.26, h * 0.07);
  ellipse(cr, px + pw * 0.02, top - h * 0.15, pw * 0.12, h * 0.05);
  fillAndOutlineMerged(cr, palette::kWhite, top - h * 0.2, top + h * 0.05, kThinLine);
  ellipse(cr, px - pw * 0.14, top - h * 0.1, pw * 0.08, h * 0.025);
  setColour(cr, 0xdde8f0);
  cairo_fill(cr);
}

// ---- The tool rack ------------------------------------------------------------------------------

// The rack the tool buttons stand in: a light blue frame, six shelves high. The places are lit
// over the buttons when a task is done, so a place is only the frame round its shelf and leaves
// the button in the middle to show; the full rack behind the tray is the frame with its board.
constexpr std::uint32_t kRack = 0x7fc8ea;
constexpr double kRail = 7;

// One shelf of the rack in (0, y, w, h): the two side rails, the ledge along its bottom, and a
// rounded cap at the top (top) or the bottom (bottom) of the whole rack.
void rackShelf(cairo_t* cr, double w, double y, double h, bool top, bool bottom) {
  const double in = kLine / 2, r = 12;
  const double y0 = top ? y + in : y, y1 = bottom ? y + h - in : y + h;
  cairo_new_path(cr);
  // The frame's outside, with the inner window cut out (even-odd).
  if (top && bottom)
    roundedRect(cr, in, y0, w - kLine, y1 - y0, r);
  else {
    cairo_new_sub_path(cr);
    if (top) {
      cairo_arc(cr, in + r, y0 + r, r, kPi, 1.5 * kPi);
      cairo_arc(cr, w - in - r, y0 + r, r, 1.5 * kPi, 2 * kPi);
    } else {
      cairo_move_to(cr, in, y0);
      cairo_line_to(cr, w - in, y0);
    }
    if (bottom) {
      cairo_arc(cr, w - in - r, y1 - r, r, 0, 0.5 * kPi);
      cairo_arc(cr, in + r, y1 - r, r, 0.5 * kPi, kPi);
    } else {
      cairo_line_to(cr, w - in, y1);
      cairo_line_to(cr, in, y1);
    }
    cairo_close_path(cr);
  }
  const double ledge = 5;
  roundedRect(cr, kRail, top ? y0 + kRail : y0, w - 2 * kRail, (y1 - ledge) - (top ? y0 + kRail : y0), 4);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_path_t* frame = cairo_copy_path(cr);
  fillSoft(cr, kRack, y0, y1);
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Outline only where the frame meets the outside and the window (not across shelf joins).
  cairo_save(cr);
  cairo_rectangle(cr, -kLine, y + (top ? -kLine : 0.5), w + 2 * kLine, h + (top ? kLine : -0.5) + (bottom ? kLine : -0.5));
  cairo_clip(cr);
  cairo_append_path(cr, frame);
  setColour(cr, outlineOf(kRack));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_path_destroy(frame);
  // A white shine down the left rail and along the ledge.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, kRail * 0.45, y0 + (top ? r : 2));
  cairo_line_to(cr, kRail * 0.45, y1 - (bottom ? r : 2));
  cairo_move_to(cr, kRail + 4, y1 - ledge + 1.5);
  cairo_line_to(cr, w - kRail - 4, y1 - ledge + 1.5);
  cairo_stroke(cr);
}

Drawing rackPlace(bool top, bool bottom) {
  return [top, bottom](cairo_t* cr, const ArtPiece& p) { rackShelf(cr, p.w, 0, p.h, top, bottom); };
}

// The whole rack: the board behind and six shelves.
void wholeRack(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, shelf = h / 6;
  roundedRect(cr, kRail - 1, kRail, w - 2 * kRail + 2, h - 2 * kRail, 6);
  fillSoft(cr, 0xeef7fc, 0, h);
  for (int i = 0; i < 6; ++i) rackShelf(cr, w, i * shelf, shelf, i == 0, i == 5);
}

// ---- The plaster box ----------------------------------------------------------------------------

// The open box the plasters and bandages are chosen from: a teal frame round a white board with
// faint crosses; the buttons cover the upper three quarters, so the box's badge sits at the foot.
void plasterBox(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, in = kLine / 2, m = 10;
  softShadow(cr, w / 2, h * 0.55, w * 0.5, h * 0.48, 0.2);
  roundedRect(cr, in, in, w - kLine, h - kLine, 24);
  fillAndOutline(cr, palette::kTeal, 0, h);
  roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 16);
  fillFlat(cr, lighter(palette::kSky, 0.8), outlineOf(palette::kTeal), kThinLine * 1.5);
  cairo_save(cr);
  roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 16);
  cairo_clip(cr);
  for (double y = m + 18; y < h; y += 36)
    for (double x = m + 16 + (int((y - m) / 36) % 2) * 18; x < w; x += 36) {
      cairo_rectangle(cr, x - 1.5, y - 5, 3, 10);
      cairo_rectangle(cr, x - 5, y - 1.5, 10, 3);
    }
  setColour(cr, palette::kTeal, 0.1);
  cairo_fill(cr);
  cairo_restore(cr);
  roundedRect(cr, 30, 3, w - 60, 4.5, 2.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_fill(cr);
  // The badge: a plaster on a white disc.
  const double r = 17, cy = h - m - r - 4;
  circle(cr, w / 2, cy, r);
  fillAndOutline(cr, palette::kWhite, cy - r, cy + r);
  drawIcon(cr, "adhesive-bandage", w / 2 - r * 0.75, cy - r * 0.75, r * 1.5, r * 1.5);
}

}  // namespace

void registerTrayArt(ArtRegistry& r) {
  r.add("jm_work_tray_empty.png", collectDishEmpty);
  r.add("pc_work_tray_thorn.png", collectDishSplinter);
  r.add("jm_work_tray_glass.png", collectDishGlass);
  r.add("pc_work_meat_tray.png", meatPlate);
  r.add("pc_work_tablet_tray_empty.png", emptyPlate);
  r.add("pc_diagnosis_tray_cream.png", creamTray);
  // Places counted from the top: 1 is the rack's top shelf, 3 its bottom one.
  r.add("doc_work_tray_place_1.png", rackPlace(true, false));
  r.add("doc_work_tray_place_2.png", rackPlace(false, false));
  r.add("doc_work_tray_place_3.png", rackPlace(false, true));
  r.add("pc_dummy_tray.png", wholeRack);
  r.add("jm_selection_tray.png", plasterBox);
}

}  // namespace assetgen::art
