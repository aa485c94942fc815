// Shapes shared by the reward, checklist, dressing and promotion pictures: tiles and plates that
// hold an icon, word buttons, stars, hearts and paw prints, bins, and the toys and treats the icon
// set has no picture for. All in the art kit's style and units (points, the picture's own box).
#pragma once

#include <cstdint>
#include <string>

#include <cairo.h>

namespace assetgen::art {

// A palette colour made lighter (amount > 0) or darker (amount < 0), as a hex value for the
// kit's fills; and a mix of two palette colours (t = 0: a, 1: b).
std::uint32_t tint(std::uint32_t hex, double amount);
std::uint32_t blend(std::uint32_t a, std::uint32_t b, double t);

// ---- Paths (added to the current path; fill or stroke afterwards) ----

// A five-pointed star centred on (cx, cy); inner is the inner radius as a share of r.
void starPath(cairo_t* cr, double cx, double cy, double r, double inner = 0.5, double turn = 0);
// A heart whose bounding box is centred on (cx, cy), size across.
void heartPath(cairo_t* cr, double cx, double cy, double size);
// A paw print (pad and four toes) centred on (cx, cy), size across.
void pawPrintPath(cairo_t* cr, double cx, double cy, double size);
// A dog-bone outline from (x, y) size w x h, lying flat.
void bonePath(cairo_t* cr, double x, double y, double w, double h);

// ---- Holders ----

// A rounded square tile in a colour, with soft fill, outline and shine (an app icon's ground).
void tile(cairo_t* cr, double x, double y, double w, double h, std::uint32_t fill);
// A round plate seen from above: white rim and a cream well.
void plate(cairo_t* cr, double x, double y, double w, double h);
// A pill button with an icon on the left and a short word beside it; icon may be empty.
void wordButton(cairo_t* cr, double w, double h, std::uint32_t fill, const std::string& icon,
                const std::string& word);
// A ribbon banner filling w x h: a band in a colour with notched tails behind its ends, and a
// word on the band.
void ribbonBanner(cairo_t* cr, double w, double h, std::uint32_t fill, const std::string& word);
// A paper card with a coloured band at the top of height band.
void card(cairo_t* cr, double x, double y, double w, double h, std::uint32_t bandColour, double band);

// ---- Things ----

// A pedal bin with a lid, in a colour, filling the box.
void drawBin(cairo_t* cr, double x, double y, double w, double h, std::uint32_t fill);
// A dog's bowl full of kibble.
void drawDogBowl(cairo_t* cr, double x, double y, double w, double h);
// A tin of dog food with a paw print on its label.
void drawDogFoodTin(cairo_t* cr, double x, double y, double w, double h);
// A bone-shaped biscuit.
void drawBiscuit(cairo_t* cr, double x, double y, double w, double h);
// A sausage.
void drawSausage(cairo_t* cr, double x, double y, double w, double h);
// A knotted rope toy.
void drawRopeToy(cairo_t* cr, double x, double y, double w, double h);
// A yellow rubber duck.
void drawRubberDuck(cairo_t* cr, double x, double y, double w, double h);
// A squeaky ring toy.
void drawRingToy(cairo_t* cr, double x, double y, double w, double h);

// One of the toys (1..12) and treats (1..12) the rewards offer, drawn into a box: an icon of the
// set or one of the drawings above.
void drawToy(cairo_t* cr, int n, double x, double y, double w, double h);
void drawTreat(cairo_t* cr, int n, double x, double y, double w, double h);

}  // namespace assetgen::art
