// The checklist: the clipboard panel with a well for each of its twelve stars, the star itself,
// the grey star the bursts tint, the vaccination and worming charts, and the "Checkup time!"
// banner.
#include <algorithm>
#include <cmath>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/RewardGroups.h"
#include "assetgen/art/RewardShapes.h"
#include "assetgen/art/ToolDrawings.h"

namespace assetgen::art {
namespace {

// Where the game puts things on the panel, as shares of its size measured from the bottom left:
// the star columns, the rows of the basic and the expert set, and the two count labels.
constexpr double kStarColumns[2] = {0.575, 0.865};
constexpr double kBasicRows[3] = {0.75, 0.625, 0.52};
constexpr double kExpertRows[3] = {0.36, 0.24, 0.125};
constexpr double kCountX = 0.165, kBasicCountY = 0.537, kExpertCountY = 0.155;

// The ring round a count holds the digit as the folder's screens letter it: the 1x phone at 17
// points, the tablets and tall phones that take the 2x pictures at 35 (whose digits reach about 15
// points from their middle).
double countRingRadius(const ArtPiece& p) { return p.device && p.device->scale > 1 ? 20 : 16; }

// The tool of the task whose star falls into each well, row by row, left well first: the game
// fills star i of a set for the set's task 5 - i.
constexpr const char* kBasicTools[6] = {"glove", "tweezers", "octoscope", "stet", "toothbrush", "clippers"};
constexpr const char* kExpertTools[6] = {"medicine", "xray", "flea_spray", "syringe_yellow", "brush", "cream"};

// One set of the panel: a tinted box with the set's icon, a disc for its count and six star wells.
void checklistSet(cairo_t* cr, const ArtPiece& p, const double (&rows)[3], double countY, std::uint32_t colour,
                  const char* icon, const char* const (&tools)[6]) {
  const double w = p.w, h = p.h;
  const double top = h * (1 - rows[0]) - 26, bottom = h * (1 - rows[2]) + 24;
  roundedRect(cr, 18, top, w - 36, bottom - top, 14);
  fillFlat(cr, lighter(colour, 0.78), lighter(colour, 0.35), kLine);
  // The set's icon above its count.
  const double cx = w * kCountX, cy = h * (1 - countY);
  drawIconSticker(cr, icon, cx - 19, top + 8, 38, 38);
  circle(cr, cx, cy, countRingRadius(p));
  fillFlat(cr, rgb(palette::kWhite), lighter(colour, 0.2), kLine);
  // Wells the stars fall into, with a faint star in each, and the picture of the well's task at
  // its left, as its button in the tool tray shows it.
  int well = 0;
  for (double row : rows)
    for (double column : kStarColumns) {
      const double sx = w * column, sy = h * (1 - row);
      circle(cr, sx, sy, 15);
      fillFlat(cr, rgb(palette::kWhite), lighter(colour, 0.45), kThinLine);
      starPath(cr, sx, sy + 0.8, 10, 0.5);
      setColour(cr, palette::kSilver, 0.8);
      cairo_fill(cr);
      drawToolPicture(cr, tools[well++], sx - 52, sy - 17, 34, 34);
    }
  // Dotted lines lead from the set's icon to its rows.
  setColour(cr, lighter(colour, 0.3));
  cairo_set_line_width(cr, kLine);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double dash[2] = {0.1, 6};
  cairo_set_dash(cr, dash, 2, 0);
  for (double row : rows) {
    const double y = h * (1 - row);
    cairo_move_to(cr, w * 0.3, y);
    cairo_line_to(cr, w * kStarColumns[0] - 56, y);
  }
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The checklist panel: a clipboard with its paper, a clip at the top and one box for each set.
void checklistPanel(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, in = kLine / 2;
  softShadow(cr, w / 2, h - 6, w * 0.45, 6, 0.2);
  roundedRect(cr, in, in + 6, w - kLine, h - kLine - 6, 18);
  fillAndOutline(cr, palette::kTan, 0, h);
  roundedRect(cr, 11, 24, w - 22, h - 35, 10);
  fillFlat(cr, rgb(palette::kWhite), outlineOf(palette::kSilver));
  // The clip.
  roundedRect(cr, w / 2 - 40, 2, 80, 30, 10);
  fillAndOutline(cr, palette::kSilver, 2, 32);
  roundedRect(cr, w / 2 - 16, 8, 32, 8, 4);
  fillFlat(cr, rgb(palette::kTan), outlineOf(palette::kSilver), kThinLine);
  shine(cr, w / 2, 17, 36, 14);
  checklistSet(cr, p, kBasicRows, kBasicCountY, palette::kGreen, "stethoscope", kBasicTools);
  checklistSet(cr, p, kExpertRows, kExpertCountY, palette::kOrange, "1st-place-medal", kExpertTools);
}

// A done task's star.
void checklistStar(cairo_t* cr, const ArtPiece& p) { drawIcon(cr, "star", 0, 0, p.w, p.h); }

// The star of the bursts, which the particles tint and add onto the screen (hundreds at a time,
// ten bursts in a row): a small dim star with a brighter rim. Each one reads as a coloured star
// outline on its own, yet where dozens pile up they add too little light to turn what lies under
// them white, so the panel's rows and the buttons stay readable through the burst.
void greyStar(cairo_t* cr, const ArtPiece& p) {
  const double cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) / 2;
  starPath(cr, cx, cy + r * 0.05, r * 0.62, 0.46);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, kThinLine * 1.2);
  cairo_stroke(cr);
}

// A health chart: a card headed by the treatment's icon, three ticked visits and the clinic's
// paw stamp.
void chart(cairo_t* cr, const ArtPiece& p, std::uint32_t colour, const char* icon) {
  const double w = p.w, h = p.h, band = h * 0.27;
  softShadow(cr, w / 2, h - 4, w * 0.45, 4, 0.2);
  card(cr, 0, 0, w, h - 2, colour, band);
  drawIconSticker(cr, icon, w / 2 - band * 0.42, band * 0.08, band * 0.84, band * 0.84);
  for (int i = 0; i < 3; ++i) {
    const double y = band + (h - band) * (0.15 + 0.22 * i);
    circle(cr, w * 0.16, y, 4);
    fillFlat(cr, rgb(colour), outlineOf(colour), kThinLine);
    cairo_move_to(cr, w * 0.27, y);
    cairo_line_to(cr, w * 0.62, y);
    setColour(cr, palette::kSilver);
    cairo_set_line_width(cr, kLine);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    drawIcon(cr, "check-mark-button", w * 0.7, y - 8, 16, 16);
  }
  // The stamp, tilted, over the last line.
  cairo_save(cr);
  cairo_translate(cr, w * 0.76, h * 0.855);
  cairo_rotate(cr, -0.3);
  circle(cr, 0, 0, 12);
  setColour(cr, palette::kPinkRed, 0.85);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  pawPrintPath(cr, 0, 0, 14);
  setColour(cr, palette::kPinkRed, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
}

void vaccinationChart(cairo_t* cr, const ArtPiece& p) { chart(cr, p, palette::kBlue, "syringe"); }
void wormingChart(cairo_t* cr, const ArtPiece& p) { chart(cr, p, palette::kGreen, "pill"); }

void checkupTitle(cairo_t* cr, const ArtPiece& p) { ribbonBanner(cr, p.w, p.h, palette::kOrange, "Checkup time!"); }

}  // namespace

void registerChecklistArt(ArtRegistry& r) {
  r.add("pc_checklist.png", checklistPanel);
  r.add("jm_checklist_star.png", checklistStar);
  r.add("stars-grayscale.png", greyStar);
  r.add("pc_vaccination_chart.png", vaccinationChart);
  r.add("pc_worming_chart.png", wormingChart);
  r.add("pc_title_checkup_time.png", checkupTitle);
}

}  // namespace assetgen::art
