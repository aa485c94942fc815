// The art kit's helpers: colours, paths, fills, buttons, icons and lettering.
#include "assetgen/art/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "assetgen/LabelFont.h"
#include "assetgen/art/IconSet.h"

namespace assetgen::art {
namespace {

// These stay null until bindResources. Until then drawIcon reports every name as missing and
// drawText draws nothing.
const IconSet* gIcons = nullptr;     // not owned
const LabelFont* gFont = nullptr;    // not owned
// Set by drawIcon and never cleared here, so one miss marks the whole run.
bool gMissingIcon = false;
// Appended by drawText and drawIcon, and emptied only by takeDrawnTexts and takeDrawnIcons.
std::vector<std::string> gDrawnTexts;
std::vector<std::string> gDrawnIcons;

}  // namespace

// Stores the pointers as they are. Both objects must outlive every drawing made afterwards.
void bindResources(const IconSet* icons, const LabelFont* font) {
  gIcons = icons;
  gFont = font;
}

bool hadMissingIcon() { return gMissingIcon; }

Colour rgb(std::uint32_t hex) { return Colour::fromHex(hex); }
Colour lighter(std::uint32_t hex, double amount) { return Colour::fromHex(hex).lighter(amount); }
Colour darker(std::uint32_t hex, double amount) { return Colour::fromHex(hex).darker(amount); }

// Luma-weighted brightness of the fill on a 0..1 scale. For kBlue (0x00a6ed): 0.59·0.651 +
// 0.11·0.929 ≈ 0.49, which is not above 0.8, so it darkens by 0.42. White gives 1.0 and darkens by
// 0.5.
Colour outlineOf(std::uint32_t fill) {
  // Light fills need a stronger darkening to keep the same visible edge.
  const Colour c = Colour::fromHex(fill);
  const double lum = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
  return c.darker(lum > 0.8 ? 0.5 : 0.42);
}

void setColour(cairo_t* cr, const Colour& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
void setColour(cairo_t* cr, std::uint32_t hex, double alpha) { setColour(cr, Colour::fromHex(hex), alpha); }

// The radius is clamped to half the shorter side so the four corner arcs meet; a negative radius
// becomes 0. For example, w = 40, h = 10, r = 8 gives r = 5. The arcs run clockwise from the top
// right, and cairo_arc draws the straight edges between them.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::max(0.0, std::min({r, w / 2, h / 2}));
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// The unit circle is scaled into the ellipse. Restoring afterwards keeps the path but undoes the
// scale, so a later stroke has an even width.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// The new sub-path stops a line being drawn from the current point to the start of the circle.
void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// The gradient runs from the colour lightened by 0.22 at y0 down to the plain colour at y1. The
// pattern can be destroyed right after the fill because cairo_set_source holds its own reference.
void fillSoft(cairo_t* cr, std::uint32_t hex, double y0, double y1) {
  const Colour top = lighter(hex, 0.22), bottom = rgb(hex);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// With no outline, the path is still cleared so it does not add to the next shape.
void fillAndOutline(cairo_t* cr, std::uint32_t fill, double y0, double y1, double line) {
  fillSoft(cr, fill, y0, y1);
  if (line > 0) {
    setColour(cr, outlineOf(fill));
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

// The winding rule fills overlapping sub-paths as one area. The wide stroke is drawn first; the
// fill then hides its inner half and every stroke across an overlap, so only a `line`-wide rim
// shows around the union.
void fillAndOutlineMerged(cairo_t* cr, std::uint32_t fill, double y0, double y1, double line) {
  // The outline is stroked twice as wide and the fill covers its inner half.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  if (line > 0) {
    setColour(cr, outlineOf(fill));
    cairo_set_line_width(cr, line * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  fillSoft(cr, fill, y0, y1);
  cairo_new_path(cr);
}

void fillFlat(cairo_t* cr, const Colour& fill, const Colour& outline, double line) {
  setColour(cr, fill);
  if (line > 0) {
    cairo_fill_preserve(cr);
    setColour(cr, outline);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

// An oval half as wide and 0.22 as tall as the shape, shifted left by a quarter of rx and up by
// half of ry.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipse(cr, cx - rx * 0.25, cy - ry * 0.5, rx * 0.5, ry * 0.22);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

// The gradient is built in unit space, so the circle becomes the ellipse. Gradients pad by
// default, so the colour holds inside `inner`. For example, with rx = 20 and inner = 0.5, it stays
// at full alpha out to 10 points and fades to zero at 20.
void softGlow(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& colour, double alpha,
              double inner) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, inner, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// The shadow holds `alpha` at the centre, drops to 60 % of it at 0.6 of the radius, and fades to
// nothing at the rim.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  const Colour ink = rgb(palette::kInk);
  cairo_pattern_add_color_stop_rgba(p, 0, ink.r, ink.g, ink.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.6, ink.r, ink.g, ink.b, alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, ink.r, ink.g, ink.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Everything is inset by half a line so the outer stroke stays inside the rectangle. The layers go
// in order: a dark disc, the raised face, the outline, then the shine.
void roundButton(cairo_t* cr, double x, double y, double w, double h, std::uint32_t fill) {
  const double in = kLine / 2;
  const double cx = x + w / 2, cy = y + h / 2, rx = w / 2 - in, ry = h / 2 - in;
  // A darker rim below the face makes it look pressable.
  ellipse(cr, cx, cy, rx, ry);
  setColour(cr, outlineOf(fill));
  cairo_fill(cr);
  // The face's top sits one point inside the rim, while its bottom is raised by 0.06·h + 1. At h =
  // 60 that leaves a 4.6-point dark band at the bottom.
  ellipse(cr, cx, cy - h * 0.03, rx - kLine * 0.5, ry - h * 0.03 - kLine * 0.5);
  fillAndOutline(cr, fill, y, y + h, 0);
  ellipse(cr, cx, cy, rx, ry);
  setColour(cr, outlineOf(fill));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  shine(cr, cx, cy, rx * 0.8, ry * 0.8);
}

// The corner radius is 45 % of the shorter side. The face is inset by a whole line and made 7 % of
// h shorter, which leaves the dark band along the bottom; a white strip near the top is the shine.
void pillButton(cairo_t* cr, double x, double y, double w, double h, std::uint32_t fill) {
  const double in = kLine / 2;
  const double r = std::min(w, h) * 0.45;
  roundedRect(cr, x + in, y + in, w - kLine, h - kLine, r);
  setColour(cr, outlineOf(fill));
  cairo_fill(cr);
  roundedRect(cr, x + kLine, y + kLine, w - 2 * kLine, h - 2 * kLine - h * 0.07, r);
  fillAndOutline(cr, fill, y, y + h, 0);
  roundedRect(cr, x + in, y + in, w - kLine, h - kLine, r);
  setColour(cr, outlineOf(fill));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  roundedRect(cr, x + r * 0.6, y + h * 0.14, w - r * 1.2, h * 0.2, h * 0.1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

// The margin is 20 % of the shorter side, with only 0.8 of it on top, so the face sits high like
// the raised face. A 100×60 button gives (12, 9.6, 76, 36).
void buttonFace(double x, double y, double w, double h, double& fx, double& fy, double& fw, double& fh) {
  const double m = std::min(w, h) * 0.2;
  fx = x + m;
  fy = y + m * 0.8;
  fw = w - 2 * m;
  fh = h - 2 * m;
}

// The name is recorded even when no icon is drawn, so the tests see every request.
bool drawIcon(cairo_t* cr, const std::string& icon, double x, double y, double w, double h) {
  gDrawnIcons.push_back(icon);
  if (gIcons && gIcons->draw(cr, icon, x, y, w, h)) return true;
  std::cerr << "assetgen: no icon named \"" << icon << "\"\n";
  gMissingIcon = true;
  return false;
}

// The icon is rendered into a group first. Its alpha is then stamped in white 16 times, at 22.5°
// steps around a circle of radius `rim`, and the icon is painted over the stamps. If the icon is
// missing, nothing is painted.
bool drawIconSticker(cairo_t* cr, const std::string& icon, double x, double y, double w, double h, double rim) {
  cairo_push_group(cr);
  const bool ok = drawIcon(cr, icon, x, y, w, h);
  cairo_pattern_t* art = cairo_pop_group(cr);
  if (ok) {
    // The rim: the icon's shape stamped in white around itself.
    for (int i = 0; i < 16; ++i) {
      const double a = i * kPi / 8;
      cairo_save(cr);
      cairo_translate(cr, rim * std::cos(a), rim * std::sin(a));
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_mask(cr, art);
      cairo_restore(cr);
    }
    cairo_set_source(cr, art);
    cairo_paint(cr);
  }
  cairo_pattern_destroy(art);
  return ok;
}

// A line that is too wide shrinks by maxWidth over its advance: a 125-point line at size 20
// against a maxWidth of 100 becomes size 16. The ink box is centred vertically on cy. The outline
// is stroked before the fill, so only its outer half shows.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, double size,
              std::uint32_t fill, std::uint32_t outline) {
  if (!gFont || text.empty()) return;
  gDrawnTexts.push_back(text);
  cairo_save(cr);
  gFont->apply(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  if (ext.x_advance > maxWidth) {
    size *= maxWidth / ext.x_advance;
    gFont->apply(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  cairo_move_to(cr, cx - ext.x_advance / 2, cy - (ext.y_bearing + ext.height / 2));
  cairo_text_path(cr, text.c_str());
  setColour(cr, outline);
  cairo_set_line_width(cr, std::max(kThinLine, size * 0.2));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setColour(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Swapping hands over the list and leaves the global empty for the next picture.
std::vector<std::string> takeDrawnTexts() {
  std::vector<std::string> texts;
  texts.swap(gDrawnTexts);
  return texts;
}

std::vector<std::string> takeDrawnIcons() {
  std::vector<std::string> icons;
  icons.swap(gDrawnIcons);
  return icons;
}

// Setting the low bit keeps the state nonzero; a xorshift state of zero would stay zero forever.
Scatter::Scatter(const std::string& seed) : state_(stableHash(seed) | 1u) {}

double Scatter::next() {
  // xorshift32: small, fast, the same everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits divided by 2^24 give a value in [0, 1) that never reaches 1.
  return (state_ >> 8) / double(1u << 24);
}

double Scatter::between(double lo, double hi) { return lo + (hi - lo) * next(); }

}  // namespace assetgen::art
