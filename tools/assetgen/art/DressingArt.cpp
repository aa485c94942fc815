// Sticking plasters and bandage wraps: twenty plasters and sixteen casts in bright patterns, each
// as it sits on the dog and as its button in the choice tray. The game turns plasters and casts
// at any angle, so none of them carries words.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/RewardGroups.h"
#include "assetgen/art/RewardShapes.h"

namespace assetgen::art {
namespace {

enum class Pattern { Plain, Dots, Stripes, Hearts, Stars, Zigzag, Checks, Paws, Rainbow, Spots, Tiger, Confetti, Flowers };

struct Design {
  std::uint32_t base;
  Pattern pattern;
  std::uint32_t ink;  // the pattern's colour
};

// Plasters are looked up from 1, so entry 0 here is plaster 1. Entries whose pattern is Plain,
// Rainbow or Confetti carry ink 0 because those cases never draw in the design's ink.
const Design kPlasters[20] = {
    {0xf0c89a, Pattern::Plain, 0},                       {palette::kPink, Pattern::Hearts, palette::kWhite},
    {palette::kSky, Pattern::Stars, palette::kWhite},    {palette::kLeaf, Pattern::Dots, palette::kWhite},
    {palette::kLemon, Pattern::Zigzag, palette::kOrange}, {palette::kPurple, Pattern::Stars, palette::kLemon},
    {palette::kOrange, Pattern::Stripes, palette::kWhite}, {palette::kTeal, Pattern::Paws, palette::kWhite},
    {palette::kWhite, Pattern::Rainbow, 0},              {palette::kRed, Pattern::Dots, palette::kWhite},
    {palette::kLemon, Pattern::Flowers, palette::kPinkRed}, {palette::kBlue, Pattern::Hearts, palette::kPink},
    {palette::kGreen, Pattern::Checks, palette::kWhite}, {palette::kPinkRed, Pattern::Stripes, palette::kWhite},
    {palette::kDeepBlue, Pattern::Stars, palette::kYellow}, {palette::kWhite, Pattern::Spots, palette::kInk},
    {palette::kOrange, Pattern::Tiger, palette::kInk},   {palette::kWhite, Pattern::Confetti, 0},
    {palette::kGrass, Pattern::Zigzag, palette::kLemon}, {palette::kPurple, Pattern::Hearts, palette::kPink},
};

// Design 1 is the plain white cast the x-ray's broken leg gets before a design is chosen.
const Design kBandages[16] = {
    {palette::kWhite, Pattern::Plain, 0},                {palette::kPink, Pattern::Hearts, palette::kWhite},
    {palette::kBlue, Pattern::Stars, palette::kLemon},   {palette::kLeaf, Pattern::Dots, palette::kWhite},
    {palette::kOrange, Pattern::Stripes, palette::kWhite}, {palette::kPurple, Pattern::Confetti, 0},
    {palette::kLemon, Pattern::Paws, palette::kBrown},   {palette::kRed, Pattern::Dots, palette::kWhite},
    {palette::kWhite, Pattern::Rainbow, 0},              {palette::kTeal, Pattern::Zigzag, palette::kWhite},
    {palette::kSky, Pattern::Flowers, palette::kWhite},  {palette::kGreen, Pattern::Checks, palette::kWhite},
    {palette::kWhite, Pattern::Spots, palette::kInk},    {palette::kPinkRed, Pattern::Hearts, palette::kWhite},
    {palette::kDeepBlue, Pattern::Stars, palette::kWhite}, {palette::kOrange, Pattern::Tiger, palette::kInk},
};

// The outline of a design: white ones get the outline of metal grey so they show on pale coats.
Colour edgeOf(const Design& d) { return outlineOf(d.base == palette::kWhite ? palette::kSilver : d.base); }

// Out-of-range numbers go to the nearest end before the step down to a zero-based index: 0 or a
// negative gives design 1, and 25 gives design 20. The same holds for bandages with 16.
const Design& plasterDesign(int n) { return kPlasters[std::clamp(n, 1, 20) - 1]; }
const Design& bandageDesign(int n) { return kBandages[std::clamp(n, 1, 16) - 1]; }

// Paints a design's pattern over the box (the caller clips to the shape); step is the pattern's
// spacing in points.
void paintPattern(cairo_t* cr, const Design& d, double x, double y, double w, double h, double step) {
  // One spare column and row let the staggered rows and half-step offsets still reach the box's
  // right and bottom edges. For example, w 60 and step 20 give ceil(3) + 1 = 4 columns.
  const double cols = std::ceil(w / step) + 1, rows = std::ceil(h / step) + 1;
  // The ink is set once before the switch. Plain returns without drawing, so the plaster shows
  // only its base colour.
  setColour(cr, d.ink);
  switch (d.pattern) {
    case Pattern::Plain:
      return;
    case Pattern::Dots:
    case Pattern::Hearts:
    case Pattern::Stars:
    case Pattern::Paws:
    case Pattern::Flowers:
      // The motifs are laid on a grid whose odd rows shift half a step right and whose rows sit
      // 0.9 step apart. For example, step 10, i 0 and j 1 give a centre at (x + 5, y + 13.5).
      for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
          const double cx = x + (i + (j % 2) * 0.5) * step, cy = y + (j + 0.5) * step * 0.9;
          const double s = step * 0.5;
          if (d.pattern == Pattern::Dots) circle(cr, cx, cy, s * 0.36);
          if (d.pattern == Pattern::Hearts) heartPath(cr, cx, cy, s);
          // The turn grows with i + j, so neighbouring stars do not point the same way.
          if (d.pattern == Pattern::Stars) starPath(cr, cx, cy, s * 0.55, 0.45, (i + j) * 0.3);
          if (d.pattern == Pattern::Paws) pawPrintPath(cr, cx, cy, s);
          // Each flower is filled on its own because its yellow centre needs a second colour. The
          // ink is set again afterwards so the next flower's petals are right.
          if (d.pattern == Pattern::Flowers) {
            for (int k = 0; k < 5; ++k)
              circle(cr, cx + s * 0.26 * std::cos(k * 2 * kPi / 5), cy + s * 0.26 * std::sin(k * 2 * kPi / 5), s * 0.2);
            cairo_fill(cr);
            circle(cr, cx, cy, s * 0.14);
            setColour(cr, palette::kYellow);
            cairo_fill(cr);
            setColour(cr, d.ink);
          }
        }
      // One fill covers every motif gathered in the loop. For Flowers the path is already empty
      // here, so this fill adds nothing.
      cairo_fill(cr);
      return;
    case Pattern::Stripes:
    case Pattern::Tiger:
      // Each stripe's bottom edge starts at sx and its top edge sits h further right. Starting h
      // to the left of the box and running h past it keeps the slanted stripes covering both
      // corners.
      for (double sx = x - h; sx < x + w + h; sx += step) {
        const double wide = d.pattern == Pattern::Tiger ? step * 0.3 : step * 0.45;
        cairo_move_to(cr, sx, y + h);
        cairo_line_to(cr, sx + wide, y + h);
        // A tiger stripe rises from the bottom as a tapering wedge that stops at about a third of
        // the height, instead of crossing the whole box.
        if (d.pattern == Pattern::Tiger) {
          cairo_line_to(cr, sx + h * 0.55 + wide * 0.2, y + h * 0.35);
          cairo_line_to(cr, sx + h * 0.5, y + h * 0.3);
        } else {
          cairo_line_to(cr, sx + h + wide, y);
          cairo_line_to(cr, sx + h, y);
        }
        cairo_close_path(cr);
      }
      cairo_fill(cr);
      if (d.pattern == Pattern::Tiger) {
        // A second set of wedges hangs from the top edge, offset half a step from the first, and
        // reaches down 60% of the height.
        for (double sx = x - h + step / 2; sx < x + w + h; sx += step) {
          cairo_move_to(cr, sx + h * 0.9, y);
          cairo_line_to(cr, sx + h * 0.9 + step * 0.3, y);
          cairo_line_to(cr, sx + h * 0.55, y + h * 0.6);
          cairo_close_path(cr);
        }
        cairo_fill(cr);
      }
      return;
    case Pattern::Zigzag:
      cairo_set_line_width(cr, step * 0.2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // Rows of zigzag sit 0.9 step apart, and their segments are half a step wide. Each row
      // starts a step before the box and ends a step past it, so no line end shows inside the
      // clip.
      for (double zy = y + step * 0.4; zy < y + h + step; zy += step * 0.9) {
        cairo_move_to(cr, x - step, zy);
        for (double zx = x - step; zx < x + w + step; zx += step * 0.5)
          cairo_line_to(cr, zx + step * 0.5, zy + ((int((zx - x) / (step * 0.5)) % 2) ? -1 : 1) * step * 0.22);
      }
      cairo_stroke(cr);
      return;
    case Pattern::Checks:
      // Vertical and horizontal half-step bands are gathered into one path and filled once at 0.45
      // opacity.
      setColour(cr, d.ink, 0.45);
      for (double cx = x; cx < x + w; cx += step) cairo_rectangle(cr, cx, y, step / 2, h);
      for (double cy = y; cy < y + h; cy += step) cairo_rectangle(cr, x, cy, w, step / 2);
      cairo_fill(cr);
      return;
    case Pattern::Rainbow: {
      const std::uint32_t bands[6] = {palette::kRed, palette::kOrange, palette::kLemon,
                                      palette::kGreen, palette::kBlue, palette::kPurple};
      for (int i = 0; i < 6; ++i) {
        // Each band is half a point taller than its share, so it overlaps the next and no seam
        // shows between the colours.
        cairo_rectangle(cr, x, y + h * i / 6.0, w, h / 6.0 + 0.5);
        setColour(cr, lighter(bands[i], 0.15));
        cairo_fill(cr);
      }
      return;
    }
    case Pattern::Spots: {
      // Spots are scattered with a fixed name rather than the piece's own name. The count is cols
      // × rows; for example, 4 × 3 gives 12 spots.
      Scatter s("spots");
      for (int i = 0; i < cols * rows; ++i) {
        const double cx = x + s.between(0, w), cy = y + s.between(0, h);
        ellipse(cr, cx, cy, step * s.between(0.12, 0.22), step * s.between(0.1, 0.18));
      }
      cairo_fill(cr);
      return;
    }
    case Pattern::Confetti: {
      Scatter s("confetti");
      const std::uint32_t colours[5] = {palette::kPinkRed, palette::kBlue, palette::kLemon, palette::kGreen,
                                        palette::kOrange};
      // Confetti uses twice as many pieces as the grid has cells. It cycles through its own five
      // colours and ignores the design's ink.
      for (int i = 0; i < cols * rows * 2; ++i) {
        const double cx = x + s.between(0, w), cy = y + s.between(0, h), a = s.between(0, kPi);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        // Cairo keeps each path in device space, so a piece built in the turned frame keeps its
        // tilt after the restore that comes before the fill.
        roundedRect(cr, -step * 0.16, -step * 0.06, step * 0.32, step * 0.12, step * 0.05);
        cairo_restore(cr);
        setColour(cr, colours[i % 5]);
        cairo_fill(cr);
      }
      return;
    }
  }
}

// A sticking plaster lying flat in the box: a rounded strip in the design, the pad in the middle
// and a few air holes.
void drawPlaster(cairo_t* cr, const Design& d, double x, double y, double w, double h) {
  // Insetting by half the line width keeps the later outline stroke inside the box.
  const double in = kLine / 2;
  // A corner radius of 0.42 of the height makes the ends nearly round.
  roundedRect(cr, x + in, y + in, w - kLine, h - kLine, (h - kLine) * 0.42);
  fillSoft(cr, d.base, y, y + h);
  cairo_save(cr);
  // The strip's own path becomes the clip. It is then cleared so the pattern's shapes start on an
  // empty path, and the same strip is traced again after the restore for its outline.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  paintPattern(cr, d, x, y, w, h, h * 0.5);
  cairo_restore(cr);
  roundedRect(cr, x + in, y + in, w - kLine, h - kLine, (h - kLine) * 0.42);
  setColour(cr, edgeOf(d));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  // The pad.
  const double px = x + w * 0.33, pw = w * 0.34, py = y + h * 0.2, ph = h * 0.6;
  roundedRect(cr, px, py, pw, ph, ph * 0.2);
  fillFlat(cr, rgb(palette::kCream), lighter(palette::kTan, 0.2), kThinLine);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) circle(cr, px + pw * (0.25 + 0.25 * i), py + ph * (0.32 + 0.36 * j), h * 0.035);
  setColour(cr, palette::kTan, 0.7);
  cairo_fill(cr);
  shine(cr, x + w / 2, y + h / 2, w * 0.45, h * 0.5);
}

// A cast wrapped round a leg, seen from the side: a tube in the design, rounded by light and
// shade, with the turns of the wrap and a soft padded cuff at each end.
void drawWrap(cairo_t* cr, const Design& d, double x, double y, double w, double h) {
  // The tube fills 12% to 88% of the box's height, with a corner radius of 0.3 of the tube's
  // height. Each cuff takes 9% of the width.
  const double in = kLine / 2, top = y + h * 0.12, bottom = y + h * 0.88, r = (bottom - top) * 0.3;
  const double cuff = w * 0.09, tall = bottom - top;
  auto tube = [&] { roundedRect(cr, x + in, top, w - kLine, tall, r); };
  tube();
  fillSoft(cr, d.base, top, bottom);
  cairo_save(cr);
  // This clip consumes the tube path, so the pattern, the wrap turns and the shading all stay
  // inside the tube. The tube lambda traces it again for the outline once the clip is gone.
  cairo_clip(cr);
  // The step here is 0.36 of the tube's height, which is finer than the plaster's 0.5, so more
  // repeats fit around the leg.
  paintPattern(cr, d, x, top, w, tall, tall * 0.36);
  // The turns of the wrap: slanted, curved edges every few points.
  setColour(cr, edgeOf(d), 0.55);
  cairo_set_line_width(cr, kThinLine * 1.2);
  // The turns start after the left cuff and repeat every 0.42 of the tube's height. Each turn
  // curves from the bottom edge up to the top edge, 0.38 of the height further right.
  for (double sx = x + cuff; sx < x + w; sx += tall * 0.42) {
    cairo_move_to(cr, sx, bottom);
    cairo_curve_to(cr, sx + tall * 0.1, (top + bottom) / 2, sx + tall * 0.3, top + tall * 0.2, sx + tall * 0.38, top);
  }
  cairo_stroke(cr);
  // Padded cuffs where the wrap ends.
  for (double cx : {x, x + w - cuff}) {
    cairo_rectangle(cr, cx, top, cuff, tall);
    setColour(cr, palette::kCream);
    cairo_fill(cr);
    // The dividing line goes on each cuff's inner side: the right edge of the left cuff and the
    // left edge of the right cuff.
    cairo_move_to(cr, cx == x ? cx + cuff : cx, top);
    cairo_line_to(cr, cx == x ? cx + cuff : cx, bottom);
    setColour(cr, palette::kTan, 0.6);
    cairo_set_line_width(cr, kThinLine);
    cairo_stroke(cr);
  }
  // Light along the top, shade along the bottom, so the tube looks round.
  cairo_pattern_t* round = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(round, 0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(round, 0.25, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(round, 0.5, 1, 1, 1, 0.0);
  const Colour ink = rgb(palette::kInk);
  cairo_pattern_add_color_stop_rgba(round, 1, ink.r, ink.g, ink.b, 0.22);
  cairo_set_source(cr, round);
  cairo_paint(cr);
  // The source keeps its own reference, so the pattern can be released as soon as it is set.
  cairo_pattern_destroy(round);
  cairo_restore(cr);
  tube();
  setColour(cr, edgeOf(d));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
}

// The piece's number picks the design, clamped to the 20 plasters.
void plasterBody(cairo_t* cr, const ArtPiece& p) { drawPlaster(cr, plasterDesign(p.number()), 0, 0, p.w, p.h); }

void bandageBody(cairo_t* cr, const ArtPiece& p) { drawWrap(cr, bandageDesign(p.number()), 0, 0, p.w, p.h); }

// The choice buttons show the design a little tilted over a soft shadow.
void plasterButton(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  softShadow(cr, w / 2, h * 0.7, w * 0.45, h * 0.22, 0.2);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // A turn of −0.16 radians, about nine degrees, tilts the plaster about the button's centre. The
  // plaster is 92% as wide and 60% as tall as the button.
  cairo_rotate(cr, -0.16);
  drawPlaster(cr, plasterDesign(p.number()), -w * 0.46, -h * 0.3, w * 0.92, h * 0.6);
  cairo_restore(cr);
}

// Unlike the plaster button, the bandage button is not tilted. Its shadow sits lower and is
// flatter, under the tube's bottom edge.
void bandageButton(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  softShadow(cr, w / 2, h * 0.78, w * 0.42, h * 0.16, 0.2);
  drawWrap(cr, bandageDesign(p.number()), w * 0.04, h * 0.08, w * 0.92, h * 0.8);
}

}  // namespace

void registerDressingArt(ArtRegistry& r) {
  // Each family matches a name pattern, so every numbered body and button goes to the same
  // drawing. The drawing then takes its design from the piece's number.
  r.addPattern("doc_work_plaster_type_body_*.png", plasterBody);
  r.addPattern("jm_work_plaster_type_btn_*.png", plasterButton);
  r.addPattern("doc_work_bandage_type_body_*.png", bandageBody);
  r.addPattern("jm_work_bandage_type_*.png", bandageButton);
}

}  // namespace assetgen::art
