// Instruction cards: pictures for children who cannot read yet (the tool, an arrow, and the
// place on the dog it goes, or the close-up it opens). The cards are low strips: the game shows
// them just below the round close-up, so they stay under its bottom edge on every screen.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/Flea.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/ToolDrawings.h"

namespace assetgen::art {
namespace {

// One step of a card: an icon of the set, or a tool drawing of given proportions.
struct Step {
  std::string icon;
  std::function<void(cairo_t*, double, double)> draw;
  double tw = 1, th = 1, angle = 0;
};

Step icon(const char* name) { return Step{name, nullptr}; }
Step tool(void (*draw)(cairo_t*, double, double), double tw, double th, double angle) {
  return Step{"", draw, tw, th, angle};
}

// A fat rounded arrow pointing right, centred in the rectangle.
void arrow(cairo_t* cr, double x, double y, double w, double h) {
  const double cy = y + h / 2, s = std::min(w, h);
  cairo_move_to(cr, x + w * 0.1, cy - s * 0.14);
  cairo_line_to(cr, x + w * 0.55, cy - s * 0.14);
  cairo_line_to(cr, x + w * 0.55, cy - s * 0.34);
  cairo_line_to(cr, x + w * 0.92, cy);
  cairo_line_to(cr, x + w * 0.55, cy + s * 0.34);
  cairo_line_to(cr, x + w * 0.55, cy + s * 0.14);
  cairo_line_to(cr, x + w * 0.1, cy + s * 0.14);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillAndOutline(cr, palette::kOrange, y, y + h, kThinLine);
}

void drawStep(cairo_t* cr, const Step& s, double x, double y, double w, double h) {
  if (!s.icon.empty()) {
    drawIcon(cr, s.icon, x, y, w, h);
    return;
  }
  fitTool(cr, x, y, w, h, s.tw, s.th, s.angle, s.draw);
}

// The card: a white rounded strip with a blue rim; the steps side by side with arrows between.
Drawing card(std::vector<Step> steps) {
  return [steps](cairo_t* cr, const ArtPiece& p) {
    const double w = p.w, h = p.h;
    roundedRect(cr, kLine / 2, kLine / 2, w - kLine, h - kLine, h * 0.35);
    fillSoft(cr, palette::kWhite, 0, h);
    setColour(cr, palette::kBlue);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    const double cell = h - kLine * 3;
    const double gap = cell * 0.9;
    const double total = steps.size() * cell + (steps.size() - 1) * gap;
    double x = (w - total) / 2;
    const double y = (h - cell) / 2;
    for (size_t i = 0; i < steps.size(); ++i) {
      drawStep(cr, steps[i], x, y, cell, cell);
      x += cell;
      if (i + 1 < steps.size()) {
        arrow(cr, x, y, gap, cell);
        x += gap;
      }
    }
  };
}

void otoscope(cairo_t* cr, double w, double h) { drawOtoscope(cr, w, h, false); }
void tweezers(cairo_t* cr, double w, double h) { drawTweezers(cr, w, h, 1); }
void clippers(cairo_t* cr, double w, double h) { drawClippers(cr, w, h, false); }
void fleaSpray(cairo_t* cr, double w, double h) { drawSprayBottle(cr, w, h, false, palette::kLeaf); }
void washSpray(cairo_t* cr, double w, double h) { drawSprayBottle(cr, w, h, true, palette::kBlue); }
void flea(cairo_t* cr, double w, double h) { drawFlea(cr, 0, 0, w, h); }

// A clean, shining tooth on a sky-blue disc, so that its white shows on the white card.
void cleanTooth(cairo_t* cr, double w, double h) {
  circle(cr, w / 2, h / 2, std::min(w, h) / 2 - kThinLine);
  fillFlat(cr, lighter(palette::kSky, 0.2), rgb(palette::kBlue), kThinLine);
  drawIconSticker(cr, "tooth", w * 0.2, h * 0.2, w * 0.6, h * 0.6, kThinLine);
  drawIcon(cr, "sparkles", w * 0.6, 0, w * 0.4, h * 0.4);
}

// The neck cone: a pointing finger and a dog's face in a blue cone.
void coneCard(cairo_t* cr, const ArtPiece& p) {
  card({icon("backhand-index-pointing-up"), icon("dog-face")})(cr, p);
  // The cone drawn round the face (the second step, right of the middle).
  const double h = p.h, cell = h - kLine * 3, gap = cell * 0.9;
  const double x = (p.w - (2 * cell + gap)) / 2 + cell + gap, y = (h - cell) / 2;
  cairo_move_to(cr, x - cell * 0.1, y + cell * 0.05);
  cairo_line_to(cr, x + cell * 1.1, y + cell * 0.05);
  cairo_line_to(cr, x + cell * 0.85, y + cell * 0.95);
  cairo_line_to(cr, x + cell * 0.15, y + cell * 0.95);
  cairo_close_path(cr);
  setColour(cr, palette::kSky, 0.45);
  cairo_fill_preserve(cr);
  setColour(cr, palette::kBlue);
  cairo_set_line_width(cr, kThinLine);
  cairo_stroke(cr);
}

// The x-ray hint: the joystick moves the screen, which shows the bones. The card fills only part of
// its picture, which the game centres at (W - 0.49 w, 0.75 h) on phones and (W - 0.52 w, 0.75 h) on
// tablets and pops to about 1.4 times its size: from 0.34 to 0.8 of the width, the card stays inside
// the screen's right edge and clear of the tool tray at the peak, and settles left of the checklist
// button; from 0.27 to 0.65 of the height from the top, it settles above the joystick and below the
// x-ray screen at the height where the screen puts it away.
void xrayCard(cairo_t* cr, const ArtPiece& p) {
  const double x = p.w * 0.34, y = p.h * 0.27, w = p.w * 0.46, h = p.h * 0.38;
  softShadow(cr, x + w / 2, y + h * 0.55, w * 0.52, h * 0.5);
  roundedRect(cr, x + kLine / 2, y + kLine / 2, w - kLine, h - kLine, h * 0.2);
  fillSoft(cr, palette::kWhite, y, y + h);
  setColour(cr, palette::kBlue);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  drawIcon(cr, "joystick", x + w * 0.06, y + h * 0.2, w * 0.3, h * 0.6);
  arrow(cr, x + w * 0.38, y + h * 0.3, w * 0.22, h * 0.4);
  fitTool(cr, x + w * 0.62, y + h * 0.15, w * 0.32, h * 0.7, kXrayFilmWidth, kXrayFilmHeight, 0,
          drawXrayFilm);
}

}  // namespace

void registerInstructionArt(ArtRegistry& r) {
  // The opening problems.
  r.add("pc_instruction_first_problem_cone.png", coneCard);
  r.add("pc_instruction_first_problem_rash.png", card({icon("lotion-bottle"), icon("paw-prints")}));
  r.add("pc_instruction_first_problem_tufts.png", card({icon("scissors"), icon("dog-face")}));
  r.add("pc_instruction_first_problem_clean.png", card({icon("sponge"), icon("dog")}));
  r.add("pc_instruction_first_problem_fleas.png", card({tool(washSpray, 50, 80, 0), tool(flea, 20, 20, 0)}));
  // The tools.
  r.add("pc_instruction_tool_work_teeth.png", card({icon("toothbrush"), tool(cleanTooth, 20, 20, 0)}));
  r.add("pc_instruction_tool_work_otoscope.png", card({tool(otoscope, 40, 100, 0), icon("ear")}));
  r.add("pc_instruction_tool_work_tweezers.png", card({tool(tweezers, 30, 100, 0.4), icon("dog")}));
  r.add("pc_instruction_tool_work_clippers.png", card({tool(clippers, 80, 60, 0), icon("paw-prints")}));
  r.add("pc_instruction_tool_work_heart.png", card({icon("stethoscope"), icon("red-heart")}));
  r.add("pc_instruction_tool_work_hand.png", card({icon("gloves"), icon("dog")}));
  r.add("pc_instruction_tool_work_deworming.png", card({icon("pill"), icon("cut-of-meat"), icon("dog-face")}));
  r.add("pc_instruction_tool_work_brush.png", card({tool(drawHairbrush, 60, 100, 0.3), icon("dog")}));
  r.add("pc_instruction_tool_work_cream.png", card({icon("lotion-bottle"), icon("dog")}));
  r.add("pc_instruction_tool_work_vaccination.png", card({tool(drawSyringe, 30, 110, 0.6), icon("dog")}));
  r.add("pc_instruction_tool_work_flea_check.png", card({tool(fleaSpray, 50, 90, 0), icon("dog")}));
  r.add("pc_instruction_tool_work_shave.png", card({tool(drawShaver, 50, 90, 0), icon("paw-prints")}));
  r.add("pc_instruction_tool_work_disinfectant.png", card({tool(drawSwab, 20, 100, 0.3), icon("adhesive-bandage")}));
  r.add("pc_instruction_tool_work_flea.png", card({icon("backhand-index-pointing-up"), tool(flea, 20, 20, 0)}));
  r.add("pc_instruction_tool_work_innerear.png", card({icon("flashlight"), icon("ear")}));
  r.add("pc_instruction_puppy_xray.png", xrayCard);
}

}  // namespace assetgen::art
