// Helpers shared by the treatment room's pictures: fur, hair locks, grey icons and the magnifier.
#include "assetgen/art/RoomParts.h"

#include <algorithm>
#include <cmath>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen::art {
namespace {

}  // namespace

// Packs a colour as 0xRRGGBB with no alpha: each channel is clamped to 0..1, scaled to 255 and
// rounded, so r=1, g=0.5, b=0 gives 255, 128 (127.5 rounds up) and 0, which is 0xff8000.
std::uint32_t hexOf(const Colour& c) {
  auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

bool darkCoat(std::uint32_t coat) {
  const Colour c = rgb(coat);
  // A weighted brightness, with green counting most and blue least, compared against a fixed
  // cut-off of 0.35.
  return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b < 0.35;
}

void furStrokes(cairo_t* cr, std::uint32_t coat, Scatter& s, double x, double y, double w, double h, int count,
                double length, double angle) {
  // On a dark coat both tones are lighter than the coat. On a light coat the highlight is lighter
  // and the shade darker.
  const bool dark = darkCoat(coat);
  const Colour light = lighter(coat, dark ? 0.28 : 0.35);
  const Colour shade = dark ? lighter(coat, 0.12) : darker(coat, 0.16);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, kThinLine * 1.3);
  for (int i = 0; i < count; ++i) {
    // Each stroke takes exactly five values from `s` in a fixed order, so the same Scatter state
    // always gives the same fur.
    const double px = x + s.next() * w, py = y + s.next() * h;
    const double a = angle + s.between(-0.45, 0.45), len = length * s.between(0.6, 1.2);
    const double bend = s.between(-0.25, 0.25) * len;
    const double ex = px + std::cos(a) * len, ey = py + std::sin(a) * len;
    cairo_move_to(cr, px, py);
    // The control points sit at 0.4 and 0.7 of the stroke's length. Both are pushed sideways by
    // `bend` along the normal (-sin a, cos a), so the stroke bows to one side.
    cairo_curve_to(cr, px + std::cos(a) * len * 0.4 - std::sin(a) * bend, py + std::sin(a) * len * 0.4 + std::cos(a) * bend,
                   ex - std::cos(a) * len * 0.3 - std::sin(a) * bend, ey - std::sin(a) * len * 0.3 + std::cos(a) * bend,
                   ex, ey);
    // Every third stroke (i = 0, 3, 6, …) is a stronger highlight; the rest are fainter shade.
    setColour(cr, i % 3 == 0 ? light : shade, i % 3 == 0 ? 0.55 : 0.45);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void hairLock(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, double width) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  // A zero-length lock would divide by zero below, so nothing is added.
  if (len <= 0) return;
  const double nx = dy / len, ny = -dx / len;  // to the left of the way from root to tip
  const double mx = (x0 + x1) / 2 + nx * bend, my = (y0 + y1) / 2 + ny * bend;
  const double half = width / 2;
  // A new sub-path keeps this lock from joining onto any path already built, so callers can add
  // several locks and then fill them once.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0 + nx * half, y0 + ny * half);
  cairo_curve_to(cr, mx + nx * half * 0.6, my + ny * half * 0.6, mx + nx * half * 0.3 + dx * 0.2,
                 my + ny * half * 0.3 + dy * 0.2, x1, y1);
  cairo_curve_to(cr, mx - nx * half * 0.3 + dx * 0.2, my - ny * half * 0.3 + dy * 0.2, mx - nx * half * 0.6,
                 my - ny * half * 0.6, x0 - nx * half, y0 - ny * half);
  // A half circle of the root's half-width joins the right edge back to the left, rounding off the
  // root end.
  cairo_arc(cr, x0, y0, half, std::atan2(-ny, -nx), std::atan2(-ny, -nx) + kPi);
  cairo_close_path(cr);
}

void drawGreyIcon(cairo_t* cr, const std::string& icon, double x, double y, double w, double h, double lift) {
  drawGrey(cr, lift, [&] { drawIcon(cr, icon, x, y, w, h); });
}

// The drawing is recorded into a group, a copy of it is greyed in a second group, and the result
// is painted onto the target.
void drawGrey(cairo_t* cr, double lift, const std::function<void()>& draw) {
  cairo_push_group(cr);
  draw();
  cairo_pattern_t* art = cairo_pop_group(cr);
  cairo_push_group(cr);
  cairo_set_source(cr, art);
  cairo_paint(cr);
  // Saturation from a grey source is none: the icon keeps its light and dark, not its colours.
  cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  // Masking with the art itself changes only pixels the drawing covered; transparent areas stay
  // transparent.
  cairo_mask(cr, art);
  if (lift > 0) {
    // ATOP adds white only where something is already painted, so `lift` lightens the drawing
    // without filling its background.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 1, 1, 1, lift);
    cairo_paint(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // The pattern from cairo_pop_group belongs to the caller and must be destroyed here.
  cairo_pattern_destroy(art);
}

void magnifierLens(cairo_t* cr, const ArtPiece& p,
                   const std::function<void(cairo_t*, double cx, double cy, double r)>& inside) {
  const double cx = p.w / 2, cy = p.h / 2;
  const double outer = std::min(p.w, p.h) / 2 - kLine / 2 - 0.5;
  // The rim takes 8.5% of the radius: an outer radius of 100 leaves 8.5 for the rim and 91.5 for
  // the glass.
  const double rim = outer * 0.085, glass = outer - rim;

  cairo_save(cr);
  // The clip reaches half a point past the glass, so the view runs under the rim's inner outline
  // with no gap.
  circle(cr, cx, cy, glass + 0.5);
  cairo_clip(cr);
  inside(cr, cx, cy, glass);
  cairo_restore(cr);

  // The glass's shine: a soft arc on the upper left, over whatever the lens shows.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, glass * 0.07);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  // With y pointing down, angles from 1.08π to 1.38π lie on the upper left.
  cairo_arc(cr, cx, cy, glass * 0.84, kPi * 1.08, kPi * 1.38);
  cairo_stroke(cr);
  circle(cr, cx + std::cos(kPi * 1.47) * glass * 0.84, cy + std::sin(kPi * 1.47) * glass * 0.84, glass * 0.035);
  cairo_fill(cr);
  cairo_restore(cr);

  // The metal rim.
  circle(cr, cx, cy, outer);
  circle(cr, cx, cy, glass);
  // Even-odd filling of the two circles paints only the ring between them.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillSoft(cr, palette::kSilver, cy - outer, cy + outer);
  cairo_new_path(cr);
  // Fill rule is not saved by cairo_save, so it is reset by hand for later drawing.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_save(cr);
  cairo_set_line_width(cr, rim * 0.35);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_arc(cr, cx, cy, outer - rim * 0.45, kPi * 1.05, kPi * 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);
  setColour(cr, outlineOf(palette::kSilver));
  cairo_set_line_width(cr, kLine);
  circle(cr, cx, cy, outer);
  cairo_stroke(cr);
  circle(cr, cx, cy, glass);
  cairo_stroke(cr);
}

}  // namespace assetgen::art
