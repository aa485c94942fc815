// The title screen and the puppy selection: sky and garden, clouds, the clinic, the banners, the
// dogs' faces and name bones.
#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen::art {
namespace {

// A fluffy cloud of overlapping puffs, flat on the bottom.
void cloud(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  Scatter s(p.entry.name);
  cairo_new_path(cr);
  const double base = h * 0.78;
  ellipse(cr, w * 0.28, h * 0.58, w * 0.2, h * 0.22);
  ellipse(cr, w * 0.47, h * 0.42, w * s.between(0.2, 0.24), h * s.between(0.3, 0.36));
  ellipse(cr, w * 0.68, h * 0.52, w * 0.2, h * s.between(0.24, 0.3));
  roundedRect(cr, w * 0.1, h * 0.5, w * 0.8, base - h * 0.5, h * 0.14);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, outlineOf(palette::kSky).lighter(0.3));
  cairo_set_line_width(cr, kLine);
  cairo_stroke_preserve(cr);
  fillSoft(cr, palette::kWhite, 0, h);
  cairo_new_path(cr);
}

}  // namespace

void registerTitleArt(ArtRegistry& r) { r.addPattern("pc_intro_cloud_*.png", cloud); }

}  // namespace assetgen::art
