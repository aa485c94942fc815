// The vet's tools as drawings, each into a rectangle of its own proportions (points, y down).
// ToolArt.cpp draws the tools' own pictures and tray buttons with them; the instruction cards
// show the same tools. Each function draws the tool in the whole rectangle (0, 0, w, h) of the
// context: translate and scale the context to place it.
#pragma once

#include <functional>
#include <string>

#include <cairo.h>

namespace assetgen::art {

// Tall tools: their working end is where the game expects it (see ToolArt.cpp).
void drawTweezers(cairo_t* cr, double w, double h, int holding);  // 0 open, 1 splinter, 2 glass
void drawOtoscope(cairo_t* cr, double w, double h, bool inEar);
void drawStethoscope(cairo_t* cr, double w, double h);
void drawToothbrush(cairo_t* cr, double w, double h);
void drawHairbrush(cairo_t* cr, double w, double h);
void drawShaver(cairo_t* cr, double w, double h);
void drawSwab(cairo_t* cr, double w, double h);
void drawSprayBottle(cairo_t* cr, double w, double h, bool nozzleRight, unsigned int colour);
// Wide tools.
void drawClippers(cairo_t* cr, double w, double h, bool open);
void drawScissors(cairo_t* cr, double w, double h, bool open);
void drawSponge(cairo_t* cr, double w, double h);
void drawTowel(cairo_t* cr, double w, double h);
void drawTablet(cairo_t* cr, double w, double h);
// The whole syringe, as the tray button and the cards show it.
void drawSyringe(cairo_t* cr, double w, double h);
// The x-ray: a film with a bone glowing on it, as its tray button and its card show it (XrayArt.cpp),
// drawn kXrayFilmWidth x kXrayFilmHeight where it is fitted.
constexpr double kXrayFilmWidth = 76, kXrayFilmHeight = 88;
void drawXrayFilm(cairo_t* cr, double w, double h);

// A tool's picture as its tray button shows it (without the tile), fitted in the rectangle; `tool`
// is the button's name between "pc_work_btn_menu_" and ".png". False for an unknown tool.
bool drawToolPicture(cairo_t* cr, const std::string& tool, double x, double y, double w, double h);

// Draws a tool of proportions (tw x th) fitted and centred in the rectangle, optionally turned
// by angle radians about its middle.
void fitTool(cairo_t* cr, double x, double y, double w, double h, double tw, double th, double angle,
             const std::function<void(cairo_t*, double, double)>& draw);

}  // namespace assetgen::art
