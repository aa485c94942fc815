// Paths and holders shared by the reward, checklist, dressing and promotion pictures.
#include "assetgen/art/RewardShapes.h"

#include <algorithm>
#include <cmath>

#include "assetgen/art/ArtKit.h"

namespace assetgen::art {
namespace {

// Packs a colour with channels in 0..1 as 0xRRGGBB; each channel is clamped first, so a result
// past the range cannot spill into the next byte, then scaled to 255 and rounded half away from
// zero (0.5 gives 128).
std::uint32_t hexOf(const Colour& c) {
  auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

}  // namespace

std::uint32_t tint(std::uint32_t hex, double amount) {
  // A negative amount becomes a positive one for darker: tint(c, −0.2) is darker(c, 0.2), as the
  // ribbon's tails use.
  return hexOf(amount >= 0 ? lighter(hex, amount) : darker(hex, -amount));
}

std::uint32_t blend(std::uint32_t a, std::uint32_t b, double t) {
  const Colour x = rgb(a), y = rgb(b);
  // A straight per-channel mix: t = 0.45, as the tennis ball uses, keeps 55% of a and takes 45% of
  // b; t outside 0..1 extrapolates and hexOf clamps the result.
  return hexOf(Colour{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t});
}

void starPath(cairo_t* cr, double cx, double cy, double r, double inner, double turn) {
  // After a new sub-path there is no current point, so the first line_to acts as a move_to and the
  // star does not join an earlier shape.
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double radius = (i % 2 == 0) ? r : r * inner;
    // Ten vertices 36 degrees apart alternate between the outer and inner radius; with turn = 0
    // the first is an outer point straight above the centre.
    const double a = -kPi / 2 + turn + i * kPi / 5;
    cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
  const double w = s / 2;
  cairo_new_sub_path(cr);
  // The heart starts at its bottom tip, 0.42 size below the centre, climbs the left lobe to the
  // cleft 0.24 size above it and returns down the right lobe; its sides reach half the size either
  // way.
  cairo_move_to(cr, cx, cy + 0.42 * s);
  cairo_curve_to(cr, cx - 0.12 * s, cy + 0.3 * s, cx - w, cy + 0.08 * s, cx - w, cy - 0.14 * s);
  cairo_curve_to(cr, cx - w, cy - 0.4 * s, cx - 0.12 * s, cy - 0.52 * s, cx, cy - 0.24 * s);
  cairo_curve_to(cr, cx + 0.12 * s, cy - 0.52 * s, cx + w, cy - 0.4 * s, cx + w, cy - 0.14 * s);
  cairo_curve_to(cr, cx + w, cy + 0.08 * s, cx + 0.12 * s, cy + 0.3 * s, cx, cy + 0.42 * s);
  cairo_close_path(cr);
}

void pawPrintPath(cairo_t* cr, double cx, double cy, double s) {
  // The pad sits below the centre; the toes are placed in mirror pairs, the outer pair lower and
  // farther out than the inner pair.
  ellipse(cr, cx, cy + 0.16 * s, 0.25 * s, 0.21 * s);
  ellipse(cr, cx - 0.33 * s, cy - 0.08 * s, 0.1 * s, 0.13 * s);
  ellipse(cr, cx - 0.12 * s, cy - 0.3 * s, 0.1 * s, 0.13 * s);
  ellipse(cr, cx + 0.12 * s, cy - 0.3 * s, 0.1 * s, 0.13 * s);
  ellipse(cr, cx + 0.33 * s, cy - 0.08 * s, 0.1 * s, 0.13 * s);
}

void bonePath(cairo_t* cr, double x, double y, double w, double h) {
  // The knobs' radius is 27% of the height; centred one radius from the top and bottom they just
  // touch those edges, and they sit 2% of the width in from the sides. The overlapping subpaths
  // need the winding rule to fill as one.
  const double knob = h * 0.27;
  roundedRect(cr, x + w * 0.16, y + h * 0.3, w * 0.68, h * 0.4, h * 0.08);
  circle(cr, x + knob + w * 0.02, y + knob, knob);
  circle(cr, x + knob + w * 0.02, y + h - knob, knob);
  circle(cr, x + w - knob - w * 0.02, y + knob, knob);
  circle(cr, x + w - knob - w * 0.02, y + h - knob, knob);
}

void tile(cairo_t* cr, double x, double y, double w, double h, std::uint32_t fill) {
  // The corner radius is 22% of the shorter side; the half-line inset keeps the outline inside the
  // box.
  const double in = kLine / 2, r = std::min(w, h) * 0.22;
  roundedRect(cr, x + in, y + in, w - kLine, h - kLine, r);
  fillAndOutline(cr, fill, y, y + h);
  // The shine stops 0.7 r short of each side to clear the corners; for a 100 x 100 tile, r = 22
  // and it runs from x 15.4 to 84.6 and y 7 to 23.
  roundedRect(cr, x + r * 0.7, y + h * 0.07, w - r * 1.4, h * 0.16, h * 0.08);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

void plate(cairo_t* cr, double x, double y, double w, double h) {
  // The radius leaves half a line free so the outline fits the box; the well is 72% of it.
  const double cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2 - kLine / 2;
  softShadow(cr, cx, cy + r * 0.12, r, r * 0.95, 0.2);
  circle(cr, cx, cy, r);
  fillFlat(cr, rgb(palette::kWhite), outlineOf(palette::kSilver));
  circle(cr, cx, cy, r * 0.72);
  fillFlat(cr, rgb(palette::kCream), lighter(palette::kSilver, 0.2), kThinLine);
}

void wordButton(cairo_t* cr, double w, double h, std::uint32_t fill, const std::string& icon,
                const std::string& word) {
  pillButton(cr, 0, 0, w, h, fill);
  const double pad = h * 0.2, iconSize = h * 0.62;
  // With no icon the text starts where the icon would; otherwise it starts after the icon plus a
  // small gap. For h = 60: pad = 12, the icon is 37.2 square at x = 15.6, and the text runs from
  // 57.6 to w − 15.6.
  double textLeft = pad * 1.3;
  if (!icon.empty()) {
    drawIconSticker(cr, icon, pad * 1.3, (h - iconSize) / 2 - h * 0.03, iconSize, iconSize, kThinLine);
    textLeft = pad * 1.3 + iconSize + pad * 0.4;
  }
  const double textRight = w - pad * 1.3;
  if (!word.empty())
    drawText(cr, word, (textLeft + textRight) / 2, h * 0.47, textRight - textLeft, h * 0.42);
}

void card(cairo_t* cr, double x, double y, double w, double h, std::uint32_t bandColour, double band) {
  const double in = kLine / 2, r = std::min(w, h) * 0.1;
  roundedRect(cr, x + in, y + in, w - kLine, h - kLine, r);
  fillSoft(cr, palette::kWhite, y, y + h);
  cairo_save(cr);
  // The clip keeps the band inside the card's rounded corners; new_path then drops the card shape
  // that was preserved.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, band);
  fillAndOutline(cr, bandColour, y, y + band, 0);
  cairo_move_to(cr, x, y + band);
  cairo_line_to(cr, x + w, y + band);
  setColour(cr, outlineOf(bandColour));
  cairo_set_line_width(cr, kThinLine);
  cairo_stroke(cr);
  cairo_restore(cr);
  // After the restore the card's outline is stroked again, so the band cannot cover its top edge.
  roundedRect(cr, x + in, y + in, w - kLine, h - kLine, r);
  setColour(cr, outlineOf(palette::kSilver));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
}

void ribbonBanner(cairo_t* cr, double w, double h, std::uint32_t fill, const std::string& word) {
  const double tail = w * 0.1, bandTop = h * 0.06, bandBottom = h * 0.8;
  const double tailTop = h * 0.26, tailBottom = h - kLine, mid = (tailTop + tailBottom) / 2;
  // The tails go down first so the band covers their inner ends; for w = 200, tail = 20, the left
  // tail runs from kLine to 36 with its notch at 12, and the band starts at 20.
  for (int side = 0; side < 2; ++side) {
    const double outer = side ? w - kLine : kLine, inner = side ? w - tail * 1.8 : tail * 1.8;
    const double notch = side ? w - tail * 0.6 : tail * 0.6;
    cairo_move_to(cr, inner, tailTop);
    cairo_line_to(cr, outer, tailTop);
    cairo_line_to(cr, notch, mid);
    cairo_line_to(cr, outer, tailBottom);
    cairo_line_to(cr, inner, tailBottom);
    cairo_close_path(cr);
    fillAndOutline(cr, tint(fill, -0.2), tailTop, tailBottom);
  }
  roundedRect(cr, tail, bandTop, w - 2 * tail, bandBottom - bandTop, h * 0.16);
  fillAndOutline(cr, fill, bandTop, bandBottom);
  drawText(cr, word, w / 2, (bandTop + bandBottom) / 2, w - 2.6 * tail, (bandBottom - bandTop) * 0.6);
}

void drawBin(cairo_t* cr, double x, double y, double w, double h, std::uint32_t fill) {
  const double top = y + h * 0.24, bottom = y + h - kLine;
  softShadow(cr, x + w / 2, bottom - h * 0.02, w * 0.42, h * 0.05);
  // The body narrows a little towards the floor.
  const double tl = x + w * 0.1, tr = x + w * 0.9, bl = x + w * 0.18, br = x + w * 0.82, r = w * 0.08;
  cairo_new_path(cr);
  cairo_move_to(cr, tl, top);
  cairo_line_to(cr, tr, top);
  cairo_line_to(cr, br, bottom - r);
  // Only the bottom corners are rounded, by r; the top corners lie under the lid, which spans 0.12
  // h to 0.26 h while the body starts at 0.24 h.
  cairo_curve_to(cr, br, bottom, br - r, bottom, br - r, bottom);
  cairo_line_to(cr, bl + r, bottom);
  cairo_curve_to(cr, bl, bottom, bl, bottom - r, bl, bottom - r);
  cairo_close_path(cr);
  fillAndOutline(cr, fill, top, bottom);
  // Ribs.
  setColour(cr, lighter(fill, 0.35));
  cairo_set_line_width(cr, w * 0.06);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 1; i <= 3; ++i) {
    const double t = i / 4.0;
    // Ribs sit at a quarter, a half and three quarters across and follow the taper; the (0.5 − t)
    // × 0.04 w term moves the outer ribs' top ends 0.01 w towards the middle, and each rib stops
    // 0.1 h short of the top and bottom.
    cairo_move_to(cr, tl + (tr - tl) * t + (0.5 - t) * w * 0.04, top + h * 0.1);
    cairo_line_to(cr, bl + (br - bl) * t, bottom - h * 0.1);
  }
  cairo_stroke(cr);
  // Lid and handle.
  const double lidY = y + h * 0.12, lidH = h * 0.14;
  cairo_new_path(cr);
  // The handle comes before the lid, and the lid, starting at 0.12 h, covers the handle's lowest
  // kLine.
  roundedRect(cr, x + w * 0.38, y + kLine, w * 0.24, h * 0.12, h * 0.05);
  fillAndOutline(cr, fill, y, lidY);
  roundedRect(cr, x + w * 0.04, lidY, w * 0.92, lidH, lidH * 0.45);
  fillAndOutline(cr, fill, lidY, lidY + lidH);
  shine(cr, x + w / 2, lidY + lidH / 2, w * 0.4, lidH * 0.6);
}

}  // namespace assetgen::art
