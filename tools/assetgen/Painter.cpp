// Paints one image: the drawing registered for its name.
#include "assetgen/Painter.h"

#include <iostream>

#include "assetgen/art/ArtRegistry.h"

namespace assetgen {

// Keeps what follows the last '/' and drops everything from the last '.' on, so
// "ui/icons/star.png" gives "star", "a.b.png" gives "a.b", and a name with neither comes back
// whole.
std::string shortName(const std::string& name) {
  std::string s = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  const auto dot = s.find_last_of('.');
  return dot == std::string::npos ? s : s.substr(0, dot);
}

// Scales the size by the overshoot, so an advance of 200 at size 20 with maxWidth 150 gives 15;
// the context keeps the face at the size passed in, not the fitted one.
double fittedSize(cairo_t* cr, const LabelFont& font, const std::string& text, double maxWidth, double size) {
  font.apply(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  return ext.x_advance > maxWidth ? size * maxWidth / ext.x_advance : size;
}

void letter(cairo_t* cr, const LabelFont& font, const std::string& text, double cx, double cy,
            double maxWidth, double size) {
  font.apply(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // After shrinking, the text is measured again because the new extents centre it below.
  if (ext.x_advance > maxWidth) {
    size *= maxWidth / ext.x_advance;
    if (size < 3.5) return;  // unreadable: leave the drawing alone
    font.apply(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  // Subtracting y_bearing plus half the height puts the centre of the ink box, not the baseline,
  // at cy.
  cairo_move_to(cr, cx - ext.x_advance / 2, cy - (ext.y_bearing + ext.height / 2));
  cairo_text_path(cr, text.c_str());
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, size * 0.22);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The halo is stroked first and the path kept, so the dark fill then covers the stroke's inner
  // half.
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
  cairo_fill(cr);
}

bool paintImage(cairo_t* cr, const ImageEntry& entry, double w, double h, const Device* device) {
  std::string match;
  const art::Drawing* drawing = art::artRegistry().find(entry.name, match);
  if (!drawing) {
    std::cerr << "assetgen: no drawing for " << entry.name << "\n";
    return false;
  }
  // The save, clip and restore keep the drawing inside the rectangle and undo any state it changes
  // on the context.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  (*drawing)(cr, art::ArtPiece{entry, w, h, match, device});
  cairo_restore(cr);
  return true;
}

bool hasDrawing(const std::string& name) {
  std::string match;
  return art::artRegistry().find(name, match) != nullptr;
}

}  // namespace assetgen
