// The toys and treats of the reward trays: the icon set's pictures where it has them, and Cairo
// drawings in the same style for a dog's bowl, a tin, a biscuit, a sausage, a rope toy, a rubber
// duck, a ring toy and a tennis ball.
#include <algorithm>
#include <cmath>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/RewardShapes.h"

namespace assetgen::art {
namespace {

// Fills the current path over a stroke twice the outline's weight, so that overlapping parts
// (a bone's knobs, a duck's head and body) show one outline around the whole shape.
void fillUnion(cairo_t* cr, std::uint32_t fill, double y0, double y1) {
  // Under the winding rule every overlapping subpath counts as inside, so the knobs and the shaft,
  // or the head and the body, fill as one shape with no seam where they cross.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, outlineOf(fill));
  cairo_set_line_width(cr, 2 * kLine);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The stroke goes down first at twice kLine; the fill that follows covers its inner half, so
  // only a kLine-wide outline is left, and only along the outside edge of the whole union.
  cairo_stroke_preserve(cr);
  fillSoft(cr, fill, y0, y1);
  // Clears whatever path remains after the fill, so the next shape does not join this one.
  cairo_new_path(cr);
}

void drawTennisBall(cairo_t* cr, double x, double y, double w, double h) {
  // Works in a square of side s, the shorter of w and h, so the ball stays round in any box; for a
  // 100 x 80 box, s = 80 and r = 33.6.
  const double s = std::min(w, h), cx = x + w / 2, cy = y + h / 2, r = s * 0.42;
  softShadow(cr, cx, cy + r * 0.95, r * 0.8, r * 0.16);
  circle(cr, cx, cy, r);
  fillAndOutline(cr, blend(palette::kLemon, palette::kLeaf, 0.45), cy - r, cy + r);
  // The white seam: two curves that bend towards each other.
  cairo_save(cr);
  // The clip lies half a line inside the ball's edge, so the seam ends under the outline rather
  // than on top of it.
  circle(cr, cx, cy, r - kLine / 2);
  cairo_clip(cr);
  setColour(cr, palette::kWhite);
  cairo_set_line_width(cr, s * 0.06);
  // Each seam is an arc of radius r whose centre lies 1.35 r outside the ball's centre, so it
  // reaches 0.35 r into the ball at the middle; its ends, at ±60 degrees, lie about 1.21 r from
  // the ball's centre and fall outside the clip.
  cairo_arc(cr, cx - r * 1.35, cy, r * 1.0, -kPi / 3, kPi / 3);
  // Without a new sub-path Cairo would draw a straight line from the end of the left arc to the
  // start of the right one.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx + r * 1.35, cy, r * 1.0, kPi - kPi / 3, kPi + kPi / 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  shine(cr, cx, cy, r, r);
}

}  // namespace

void drawDogBowl(cairo_t* cr, double x, double y, double w, double h) {
  // rimY lies 46% down the box and bottom 90%; rx and ry are the rim ellipse's radii.
  const double cx = x + w / 2, rimY = y + h * 0.46, rx = w * 0.45, ry = h * 0.11;
  const double bottom = y + h * 0.9;
  softShadow(cr, cx, bottom, rx * 0.95, h * 0.06);
  // Kibble heaped above the rim.
  Scatter s("kibble");
  // The kibble is drawn before the bowl, so the body painted over it hides the lower part of the
  // heap and leaves only what rises above the rim.
  for (int i = 0; i < 14; ++i) {
    // The spread narrows as i grows: piece 0 may land up to 0.8 rx from the middle, piece 13 only
    // 0.8 × 0.35 = 0.28 rx, so the pieces drawn last, on top, gather in the middle.
    const double kx = cx + s.between(-0.8, 0.8) * rx * (1 - i / 20.0);
    // The rise above the rim, at most 0.2 h, shrinks with the distance from the middle, so the
    // heap peaks at cx; a piece 0.8 rx out rises at most 0.04 h.
    const double ky = rimY - s.between(0.0, 1.0) * h * 0.2 * (1 - std::abs(kx - cx) / rx);
    ellipse(cr, kx, ky, w * 0.075, h * 0.06);
    // Pieces 0, 3, 6, 9 and 12, five of the fourteen, are brown; the rest are tan.
    fillAndOutline(cr, i % 3 ? palette::kTan : palette::kBrown, ky - h * 0.06, ky + h * 0.06, kThinLine);
  }
  // The bowl: a rim and a body that widens to its foot.
  cairo_new_path(cr);
  // The outline runs from the rim's left end down the side to a foot flared to 1.06 rx, across the
  // bottom, up the right side, and back along the front lip, whose control points dip 1.3 ry below
  // the rim line.
  cairo_move_to(cr, cx - rx, rimY);
  cairo_curve_to(cr, cx - rx, rimY + h * 0.2, cx - rx * 1.05, bottom - h * 0.06, cx - rx * 1.06, bottom - h * 0.02);
  cairo_curve_to(cr, cx - rx * 0.6, bottom + h * 0.02, cx + rx * 0.6, bottom + h * 0.02, cx + rx * 1.06, bottom - h * 0.02);
  cairo_curve_to(cr, cx + rx * 1.05, bottom - h * 0.06, cx + rx, rimY + h * 0.2, cx + rx, rimY);
  cairo_curve_to(cr, cx + rx * 0.6, rimY + ry * 1.3, cx - rx * 0.6, rimY + ry * 1.3, cx - rx, rimY);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kRed, rimY, bottom);
  // The rim ellipse is stroked over the body so its back half shows as the bowl's far edge.
  ellipse(cr, cx, rimY, rx, ry);
  setColour(cr, outlineOf(palette::kRed));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  // A white paw print on its side.
  pawPrintPath(cr, cx, rimY + (bottom - rimY) * 0.52, h * 0.2);
  setColour(cr, palette::kWhite);
  cairo_fill(cr);
}

void drawDogFoodTin(cairo_t* cr, double x, double y, double w, double h) {
  const double cx = x + w / 2, rx = w * 0.3, ry = h * 0.07;
  const double top = y + h * 0.16, bottom = y + h * 0.88;
  softShadow(cr, cx, bottom + ry * 0.6, rx * 1.1, ry * 1.2);
  cairo_new_path(cr);
  // The body's flat top is covered by the lid drawn last; only the bottom edge curves, its control
  // points 1.3 ry below it.
  cairo_move_to(cr, cx - rx, top);
  cairo_line_to(cr, cx - rx, bottom);
  cairo_curve_to(cr, cx - rx, bottom + ry * 1.3, cx + rx, bottom + ry * 1.3, cx + rx, bottom);
  cairo_line_to(cr, cx + rx, top);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kSilver, top, bottom);
  // The label, with a paw print on a white disc.
  const double l0 = top + (bottom - top) * 0.18, l1 = bottom - (bottom - top) * 0.12;
  // Inset by half a line on each side so the label lies inside the body's outline.
  cairo_rectangle(cr, cx - rx + kLine / 2, l0, 2 * rx - kLine, l1 - l0);
  fillAndOutline(cr, palette::kOrange, l0, l1, 0);
  circle(cr, cx, (l0 + l1) / 2, (l1 - l0) * 0.32);
  fillFlat(cr, rgb(palette::kWhite), outlineOf(palette::kOrange), kThinLine);
  pawPrintPath(cr, cx, (l0 + l1) / 2, (l1 - l0) * 0.42);
  setColour(cr, palette::kBrown);
  cairo_fill(cr);
  // The lid.
  ellipse(cr, cx, top, rx, ry);
  fillAndOutline(cr, palette::kWhite, top - ry, top + ry);
  // An inner ring at 72% of the lid's width and 60% of its height, stroked at 60% opacity, gives
  // the lid its rim.
  ellipse(cr, cx, top, rx * 0.72, ry * 0.6);
  setColour(cr, outlineOf(palette::kSilver), 0.6);
  cairo_set_line_width(cr, kThinLine);
  cairo_stroke(cr);
  shine(cr, cx - rx * 0.3, (top + bottom) / 2, rx * 0.5, (bottom - top) * 0.4);
}

void drawBiscuit(cairo_t* cr, double x, double y, double w, double h) {
  // The bone takes 86% of the width and 46% of the height, centred in the box.
  const double bw = w * 0.86, bh = h * 0.46, bx = x + (w - bw) / 2, by = y + (h - bh) / 2;
  // The shadow is cast before the rotation, so it stays level under the tilted biscuit.
  softShadow(cr, x + w / 2, by + bh + h * 0.05, bw * 0.45, h * 0.06);
  cairo_save(cr);
  // Translating to the box's centre, rotating and translating back tilts the biscuit about that
  // centre by 0.35 radians, about 20 degrees; with Cairo's y axis pointing down, the negative
  // angle turns it anticlockwise on screen.
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_rotate(cr, -0.35);
  cairo_translate(cr, -(x + w / 2), -(y + h / 2));
  bonePath(cr, bx, by, bw, bh);
  fillUnion(cr, tint(palette::kTan, 0.25), by, by + bh);
  // Docking holes.
  for (int i = 0; i < 3; ++i) circle(cr, bx + bw * (0.38 + 0.12 * i), by + bh * 0.5, bh * 0.06);
  setColour(cr, outlineOf(palette::kTan));
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawSausage(cairo_t* cr, double x, double y, double w, double h) {
  // The sausage is an arc of a circle centred near the box's top; its lowest point lies r below
  // that centre, at y + 0.2 h + 0.42 w.
  const double cx = x + w / 2, cy = y + h * 0.2, r = w * 0.42, thick = h * 0.26;
  softShadow(cr, cx, y + h * 0.78, w * 0.36, h * 0.06);
  // Angles grow clockwise on screen in Cairo, so 0.22π to 0.78π is the lower part of the circle, a
  // curve bowed downward.
  const double a0 = kPi * 0.22, a1 = kPi * 0.78;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, a0, a1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, outlineOf(palette::kPinkRed));
  // The outline colour is stroked kLine wider on each side than the body stroke laid over it,
  // leaving an edge of kLine; the round caps give both ends rounded tips.
  cairo_set_line_width(cr, thick + 2 * kLine);
  cairo_stroke_preserve(cr);
  setColour(cr, darker(palette::kPinkRed, 0.12));
  cairo_set_line_width(cr, thick);
  cairo_stroke_preserve(cr);
  cairo_new_path(cr);
  // The highlight runs along the inner side of the curve and is shortened by 0.12 radians at each
  // end so it stays clear of the tips.
  cairo_arc(cr, cx, cy, r - thick * 0.22, a0 + 0.12, a1 - 0.12);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, thick * 0.22);
  cairo_stroke(cr);
  // Tied ends.
  for (double a : {a0, a1}) {
    const double ex = cx + (r) * std::cos(a), ey = cy + r * std::sin(a);
    // a − π/2 at the start and a + π/2 at the end point along the tangent away from the arc, so
    // each tie sticks out past its tip, from 0.45 to 0.8 of the thickness beyond the end point.
    const double dx = std::cos(a + (a == a0 ? -kPi / 2 : kPi / 2)), dy = std::sin(a + (a == a0 ? -kPi / 2 : kPi / 2));
    cairo_move_to(cr, ex + dx * thick * 0.45, ey + dy * thick * 0.45);
    cairo_line_to(cr, ex + dx * thick * 0.8, ey + dy * thick * 0.8);
  }
  setColour(cr, outlineOf(palette::kPinkRed));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
}

void drawRopeToy(cairo_t* cr, double x, double y, double w, double h) {
  // The band, widened by 0.04 w past left and right, runs from 0.2 w to 0.8 w, exactly where the
  // knots below are centred.
  const double cy = y + h * 0.5, thick = h * 0.2, left = x + w * 0.24, right = x + w * 0.76;
  softShadow(cr, x + w / 2, y + h * 0.72, w * 0.42, h * 0.06);
  // Tassels.
  setColour(cr, lighter(palette::kTan, 0.3));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, kLine * 1.1);
  // side is −1 for the left tassel and +1 for the right, so each fans outward; the five strands, k
  // from −2 to 2, end up to 0.12 h above and below the middle and are all stroked at once.
  for (int side = -1; side <= 1; side += 2) {
    const double ex = side < 0 ? x + w * 0.14 : x + w * 0.86;
    for (int k = -2; k <= 2; ++k) {
      cairo_move_to(cr, ex, cy);
      cairo_line_to(cr, ex + side * w * 0.12, cy + k * h * 0.06);
    }
  }
  cairo_stroke(cr);
  // The twisted rope: a band with diagonal stripes in two colours.
  roundedRect(cr, left - w * 0.04, cy - thick / 2, right - left + w * 0.08, thick, thick * 0.3);
  cairo_save(cr);
  // Preserving the path lets fillSoft fill the band, while the clip trims the stripes to it.
  cairo_clip_preserve(cr);
  fillSoft(cr, palette::kWhite, cy - thick / 2, cy + thick / 2);
  cairo_new_path(cr);
  // Each stripe is a slanted parallelogram 0.45 thick wide on a 0.9 thick pitch, so blue and white
  // take half each; the stripes are twice the band's height and start and end beyond it, so the
  // clip leaves no gaps at its edges.
  for (double sx = left - w * 0.1; sx < right + w * 0.1; sx += thick * 0.9) {
    cairo_move_to(cr, sx, cy + thick);
    cairo_line_to(cr, sx + thick * 0.45, cy + thick);
    cairo_line_to(cr, sx + thick * 1.45, cy - thick);
    cairo_line_to(cr, sx + thick, cy - thick);
    cairo_close_path(cr);
  }
  setColour(cr, palette::kBlue);
  cairo_fill(cr);
  cairo_restore(cr);
  // The fill used up the band's path and the restore removed the clip, so the path is built again
  // to stroke its outline over the stripes.
  roundedRect(cr, left - w * 0.04, cy - thick / 2, right - left + w * 0.08, thick, thick * 0.3);
  setColour(cr, outlineOf(palette::kBlue));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  // The knots.
  for (double kx : {x + w * 0.2, x + w * 0.8}) {
    ellipse(cr, kx, cy, w * 0.09, h * 0.17);
    fillAndOutline(cr, palette::kRed, cy - h * 0.17, cy + h * 0.17);
  }
}

void drawRubberDuck(cairo_t* cr, double x, double y, double w, double h) {
  // Works in a square of side s centred in the box, so the duck keeps its proportions whatever the
  // box's shape.
  const double s = std::min(w, h), ox = x + (w - s) / 2, oy = y + (h - s) / 2;
  softShadow(cr, ox + s * 0.52, oy + s * 0.86, s * 0.4, s * 0.06);
  cairo_new_path(cr);
  // Body with its tail tipped up on the right, and the head on the left.
  cairo_move_to(cr, ox + s * 0.12, oy + s * 0.62);
  cairo_curve_to(cr, ox + s * 0.12, oy + s * 0.86, ox + s * 0.78, oy + s * 0.9, ox + s * 0.88, oy + s * 0.66);
  cairo_curve_to(cr, ox + s * 0.94, oy + s * 0.52, ox + s * 0.94, oy + s * 0.4, ox + s * 0.9, oy + s * 0.36);
  cairo_curve_to(cr, ox + s * 0.82, oy + s * 0.48, ox + s * 0.6, oy + s * 0.48, ox + s * 0.4, oy + s * 0.5);
  cairo_curve_to(cr, ox + s * 0.22, oy + s * 0.5, ox + s * 0.12, oy + s * 0.54, ox + s * 0.12, oy + s * 0.62);
  cairo_close_path(cr);
  // The head circle joins the body in one path so fillUnion outlines both as one shape; the fill's
  // range starts at the head's top, 0.34 − 0.2 = 0.14 s down.
  circle(cr, ox + s * 0.36, oy + s * 0.34, s * 0.2);
  fillUnion(cr, palette::kLemon, oy + s * 0.14, oy + s * 0.9);
  // Beak, eye, wing.
  cairo_new_path(cr);
  cairo_move_to(cr, ox + s * 0.2, oy + s * 0.36);
  cairo_curve_to(cr, ox + s * 0.08, oy + s * 0.33, ox + s * 0.04, oy + s * 0.4, ox + s * 0.08, oy + s * 0.44);
  cairo_curve_to(cr, ox + s * 0.12, oy + s * 0.47, ox + s * 0.2, oy + s * 0.45, ox + s * 0.22, oy + s * 0.42);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kOrange, oy + s * 0.33, oy + s * 0.47, kThinLine);
  // An ink eye with a smaller white glint set up and to its left.
  circle(cr, ox + s * 0.33, oy + s * 0.29, s * 0.04);
  setColour(cr, palette::kInk);
  cairo_fill(cr);
  circle(cr, ox + s * 0.32, oy + s * 0.28, s * 0.013);
  setColour(cr, palette::kWhite);
  cairo_fill(cr);
  // The wing is an open curve, stroked in the body's outline colour rather than filled.
  cairo_move_to(cr, ox + s * 0.5, oy + s * 0.6);
  cairo_curve_to(cr, ox + s * 0.56, oy + s * 0.74, ox + s * 0.72, oy + s * 0.72, ox + s * 0.76, oy + s * 0.58);
  setColour(cr, outlineOf(palette::kLemon));
  cairo_set_line_width(cr, kLine);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  shine(cr, ox + s * 0.38, oy + s * 0.34, s * 0.16, s * 0.16);
}

void drawRingToy(cairo_t* cr, double x, double y, double w, double h) {
  // thick is the ring's width about a centre line of radius r; for s = 100 the ring spans radii 23
  // to 43.
  const double s = std::min(w, h), cx = x + w / 2, cy = y + h / 2, r = s * 0.33, thick = s * 0.2;
  softShadow(cr, cx, cy + r + thick * 0.4, r * 1.1, s * 0.06);
  cairo_new_path(cr);
  circle(cr, cx, cy, r + thick / 2);
  cairo_new_sub_path(cr);
  // The inner edge is traced with cairo_arc_negative, the opposite direction to cairo_arc, so it
  // cuts a hole instead of adding to the fill.
  cairo_arc_negative(cr, cx, cy, r - thick / 2, 2 * kPi, 0);
  fillAndOutline(cr, palette::kPurple, cy - r - thick, cy + r + thick);
  // Squeaky bumps around the ring.
  for (int i = 0; i < 8; ++i) {
    // The bumps sit on the ring's centre line every 45 degrees, offset by 22.5, so none falls
    // straight above, below or beside the centre.
    const double a = i * kPi / 4 + kPi / 8;
    circle(cr, cx + r * std::cos(a), cy + r * std::sin(a), thick * 0.18);
  }
  setColour(cr, lighter(palette::kPurple, 0.45));
  cairo_fill(cr);
  cairo_new_path(cr);
  // 1.1π to 1.45π is the upper left in Cairo's angles; the highlight lies just outside the centre
  // line.
  cairo_arc(cr, cx, cy, r + thick * 0.2, kPi * 1.1, kPi * 1.45);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_set_line_width(cr, thick * 0.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void drawToy(cairo_t* cr, int n, double x, double y, double w, double h) {
  // Four toys have their own drawings; every other number goes to the icon table.
  switch (n) {
    case 1: drawTennisBall(cr, x, y, w, h); return;
    case 6: drawRopeToy(cr, x, y, w, h); return;
    case 7: drawRubberDuck(cr, x, y, w, h); return;
    case 10: drawRingToy(cr, x, y, w, h); return;
    default: break;
  }
  // Indexed by n directly, so entry 0 is unused; the entries for 1, 6, 7 and 10, handled by the
  // switch, are empty.
  static const char* const kIcons[13] = {"",     "",           "teddy-bear", "bone",        "flying-disc",
                                         "soccer-ball", "",     "",           "yarn",        "basketball",
                                         "",     "socks",      "octopus"};
  const char* icon = (n >= 1 && n <= 12) ? kIcons[n] : "";
  // Empty entries and numbers outside 1..12, such as 0, 13 or negatives, fall back to the teddy
  // bear.
  if (!*icon) icon = "teddy-bear";
  // The icon is inset by 6% of the shorter side: a 100 x 100 box gets an 88 x 88 icon at (6, 6),
  // with the shadow centred 7.2 above the box's bottom.
  const double in = std::min(w, h) * 0.06;
  softShadow(cr, x + w / 2, y + h - in * 1.2, w * 0.36, h * 0.06);
  drawIcon(cr, icon, x + in, y + in, w - 2 * in, h - 2 * in);
}

void drawTreat(cairo_t* cr, int n, double x, double y, double w, double h) {
  // Same scheme as drawToy: four treats are drawn here and the rest come from the icon table.
  switch (n) {
    case 1: drawDogBowl(cr, x, y, w, h); return;
    case 3: drawDogFoodTin(cr, x, y, w, h); return;
    case 4: drawBiscuit(cr, x, y, w, h); return;
    case 9: drawSausage(cr, x, y, w, h); return;
    default: break;
  }
  static const char* const kIcons[13] = {"",     "",       "cut-of-meat", "",            "",
                                         "meat-on-bone", "poultry-leg", "fish", "cookie", "",
                                         "cheese-wedge", "carrot", "bacon"};
  const char* icon = (n >= 1 && n <= 12) ? kIcons[n] : "";
  // Empty entries, including 1, 3, 4 and 9, and numbers outside 1..12 fall back to the cut of
  // meat.
  if (!*icon) icon = "cut-of-meat";
  const double in = std::min(w, h) * 0.06;
  softShadow(cr, x + w / 2, y + h - in * 1.2, w * 0.36, h * 0.06);
  drawIcon(cr, icon, x + in, y + in, w - 2 * in, h - 2 * in);
}

}  // namespace assetgen::art
