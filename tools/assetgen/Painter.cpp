// Paints one image: its registered drawing, or (for names not drawn yet) a plain look.
#include "assetgen/Painter.h"

#include <algorithm>
#include <cmath>

#include "assetgen/Colour.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

void setColour(cairo_t* cr, const Colour& c, double alpha = 1) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

void fillAndOutline(cairo_t* cr, const Colour& fill, const Colour& line, double width) {
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  setColour(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

double outlineWidth(double w, double h) { return std::clamp(std::min(w, h) / 20, 0.5, 3.0); }

void backdrop(cairo_t* cr, const Colour& c, double w, double h) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, c.lighter(0.5).r, c.lighter(0.5).g, c.lighter(0.5).b);
  cairo_pattern_add_color_stop_rgb(sky, 1, c.r, c.g, c.b);
  cairo_set_source(cr, sky);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  // A floor band and a soft grid, so that stretching and placement are easy to see.
  setColour(cr, c.darker(0.2));
  cairo_rectangle(cr, 0, h * 0.75, w, h * 0.25);
  cairo_fill(cr);
  setColour(cr, c.darker(0.35), 0.35);
  cairo_set_line_width(cr, std::max(0.5, w / 400));
  const double step = std::max(w, h) / 12;
  for (double x = step; x < w; x += step) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
  }
  for (double y = step; y < h; y += step) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  cairo_stroke(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = -kPi / 2 + i * kPi / 5;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void heart(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w / 2, h * 0.95);
  cairo_curve_to(cr, w * 0.05, h * 0.6, w * 0.0, h * 0.15, w * 0.27, h * 0.08);
  cairo_curve_to(cr, w * 0.4, h * 0.05, w * 0.5, h * 0.2, w * 0.5, h * 0.27);
  cairo_curve_to(cr, w * 0.5, h * 0.2, w * 0.6, h * 0.05, w * 0.73, h * 0.08);
  cairo_curve_to(cr, w * 1.0, h * 0.15, w * 0.95, h * 0.6, w / 2, h * 0.95);
  cairo_close_path(cr);
}

void blob(cairo_t* cr, const Colour& c, double w, double h, std::uint32_t seed) {
  setColour(cr, c, 0.9);
  ellipse(cr, w / 2, h / 2, w * 0.36, h * 0.36);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    const double a = (seed % 97) * 0.07 + i * 2 * kPi / 5;
    const double rx = w * (0.12 + 0.02 * ((seed >> (i * 3)) % 4));
    const double ry = h * (0.12 + 0.02 * ((seed >> (i * 3 + 2)) % 4));
    ellipse(cr, w / 2 + std::cos(a) * w * 0.3, h / 2 + std::sin(a) * h * 0.3, rx, ry);
    cairo_fill(cr);
  }
}

void tool(cairo_t* cr, const Colour& c, double w, double h, double line) {
  const bool tall = h >= w;
  const double thick = tall ? w * 0.4 : h * 0.4;
  // Handle, then a darker head at the far end.
  if (tall)
    roundedRect(cr, (w - thick) / 2, h * 0.3, thick, h * 0.68, thick / 2);
  else
    roundedRect(cr, w * 0.02, (h - thick) / 2, w * 0.68, thick, thick / 2);
  fillAndOutline(cr, c, c.darker(0.45), line);
  if (tall)
    roundedRect(cr, w * 0.08, h * 0.02, w * 0.84, h * 0.34, w * 0.2);
  else
    roundedRect(cr, w * 0.64, h * 0.08, w * 0.34, h * 0.84, h * 0.2);
  fillAndOutline(cr, c.darker(0.25), c.darker(0.55), line);
}

void cloud(cairo_t* cr, const Colour& c, double w, double h, double line) {
  ellipse(cr, w * 0.3, h * 0.6, w * 0.24, h * 0.3);
  ellipse(cr, w * 0.5, h * 0.42, w * 0.26, h * 0.36);
  ellipse(cr, w * 0.72, h * 0.6, w * 0.24, h * 0.3);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, c.darker(0.15));
  cairo_set_line_width(cr, line);
  cairo_stroke_preserve(cr);
  setColour(cr, c);
  cairo_fill(cr);
}

void bone(cairo_t* cr, const Colour& c, double w, double h, double line) {
  const double r = h * 0.26;
  cairo_rectangle(cr, w * 0.12, h * 0.28, w * 0.76, h * 0.44);
  ellipse(cr, w * 0.1, h * 0.3, r, r);
  ellipse(cr, w * 0.1, h * 0.7, r, r);
  ellipse(cr, w * 0.9, h * 0.3, r, r);
  ellipse(cr, w * 0.9, h * 0.7, r, r);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, c.darker(0.35));
  cairo_set_line_width(cr, line * 2);
  cairo_stroke_preserve(cr);
  setColour(cr, c);
  cairo_fill(cr);
}

void dogFace(cairo_t* cr, const Colour& c, double w, double h, double line) {
  // Ears, head, eyes, nose: enough to read as a puppy at a glance.
  ellipse(cr, w * 0.2, h * 0.38, w * 0.14, h * 0.26);
  ellipse(cr, w * 0.8, h * 0.38, w * 0.14, h * 0.26);
  fillAndOutline(cr, c.darker(0.35), c.darker(0.6), line);
  ellipse(cr, w * 0.5, h * 0.52, w * 0.32, h * 0.34);
  fillAndOutline(cr, c, c.darker(0.5), line);
  setColour(cr, Colour::fromHex(0x202020));
  ellipse(cr, w * 0.38, h * 0.45, w * 0.05, h * 0.06);
  ellipse(cr, w * 0.62, h * 0.45, w * 0.05, h * 0.06);
  ellipse(cr, w * 0.5, h * 0.62, w * 0.08, h * 0.06);
  cairo_fill(cr);
}

void gift(cairo_t* cr, const Colour& c, double w, double h, double line) {
  roundedRect(cr, w * 0.12, h * 0.3, w * 0.76, h * 0.62, w * 0.05);
  fillAndOutline(cr, c, c.darker(0.45), line);
  const Colour ribbon = c.lighter(0.6);
  setColour(cr, ribbon);
  cairo_rectangle(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.62);
  cairo_rectangle(cr, w * 0.12, h * 0.52, w * 0.76, h * 0.1);
  cairo_fill(cr);
  ellipse(cr, w * 0.38, h * 0.22, w * 0.12, h * 0.08);
  ellipse(cr, w * 0.62, h * 0.22, w * 0.12, h * 0.08);
  fillAndOutline(cr, ribbon, c.darker(0.45), line);
}

void xray(cairo_t* cr, const Colour& c, double w, double h, double line) {
  roundedRect(cr, 0, 0, w, h, std::min(w, h) * 0.08);
  setColour(cr, c);
  cairo_fill(cr);
  setColour(cr, Colour::fromHex(0xf0f4ff), 0.9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::min(w, h) * 0.12);
  cairo_move_to(cr, w * 0.25, h * 0.25);
  cairo_line_to(cr, w * 0.75, h * 0.75);
  cairo_stroke(cr);
  setColour(cr, Colour::fromHex(0xff6060));
  cairo_set_line_width(cr, line * 1.5);
  cairo_move_to(cr, w * 0.42, h * 0.58);
  cairo_line_to(cr, w * 0.58, h * 0.42);
  cairo_stroke(cr);
}

void drawLook(cairo_t* cr, const ImageEntry& s, const Colour& c, double w, double h) {
  const double line = outlineWidth(w, h);
  const double in = line / 2;
  switch (s.look) {
    case Look::Backdrop:
      backdrop(cr, c, w, h);
      break;
    case Look::Panel:
      roundedRect(cr, in, in, w - line, h - line, std::min(w, h) * 0.12);
      fillAndOutline(cr, c.lighter(0.25), c.darker(0.4), line);
      break;
    case Look::Button:
      roundedRect(cr, in, in, w - line, h - line, std::min(w, h) * 0.35);
      fillAndOutline(cr, c, c.darker(0.45), line);
      roundedRect(cr, line * 2, line * 1.5, w - line * 4, h * 0.4, std::min(w, h) * 0.2);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
      cairo_fill(cr);
      break;
    case Look::Round:
      ellipse(cr, w / 2, h / 2, w / 2 - line, h / 2 - line);
      fillAndOutline(cr, c, c.darker(0.45), line);
      ellipse(cr, w / 2, h * 0.33, w * 0.28, h * 0.12);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
      cairo_fill(cr);
      break;
    case Look::Ring: {
      const double t = std::min(w, h) * 0.18;
      setColour(cr, c);
      cairo_set_line_width(cr, t);
      ellipse(cr, w / 2, h / 2, w / 2 - t / 2 - in, h / 2 - t / 2 - in);
      cairo_stroke(cr);
      break;
    }
    case Look::Star:
      star(cr, w / 2, h * 0.53, std::min(w, h) * 0.48, std::min(w, h) * 0.2);
      fillAndOutline(cr, c, c.darker(0.4), line);
      break;
    case Look::Heart:
      heart(cr, w, h);
      fillAndOutline(cr, c, c.darker(0.4), line);
      break;
    case Look::Blob:
      blob(cr, c, w, h, stableHash(s.name));
      break;
    case Look::Tool:
      tool(cr, c, w, h, line);
      break;
    case Look::Card:
      roundedRect(cr, in, in, w - line, h - line, std::min(w, h) * 0.1);
      fillAndOutline(cr, Colour::fromHex(0xfdfbf5), c.darker(0.3), line);
      cairo_save(cr);
      roundedRect(cr, in, in, w - line, h - line, std::min(w, h) * 0.1);
      cairo_clip(cr);
      setColour(cr, c);
      cairo_rectangle(cr, 0, 0, w, h * 0.3);
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    case Look::Frame: {
      const double t = std::min(w, h) * 0.25;
      setColour(cr, c);
      cairo_rectangle(cr, 0, 0, w, h);
      ellipse(cr, w / 2, h / 2, w / 2 - t, h / 2 - t);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
      break;
    }
    case Look::Window: {
      const double rim = std::min(w, h) * 0.09;
      roundedRect(cr, 0, 0, w, h, std::min(w, h) * 0.12);
      roundedRect(cr, rim, rim, w - 2 * rim, h - 2 * rim, rim * 0.5);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      fillAndOutline(cr, c, c.darker(0.45), line);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      break;
    }
    case Look::Solid:
      setColour(cr, c);
      cairo_paint(cr);
      break;
    case Look::Arrow:
      cairo_move_to(cr, w * 0.35, h * 0.05);
      cairo_line_to(cr, w * 0.65, h * 0.05);
      cairo_line_to(cr, w * 0.65, h * 0.55);
      cairo_line_to(cr, w * 0.92, h * 0.55);
      cairo_line_to(cr, w * 0.5, h * 0.95);
      cairo_line_to(cr, w * 0.08, h * 0.55);
      cairo_line_to(cr, w * 0.35, h * 0.55);
      cairo_close_path(cr);
      fillAndOutline(cr, c, c.darker(0.45), line);
      break;
    case Look::Bar:
      roundedRect(cr, 0, 0, w, h, std::min(w, h) / 2);
      setColour(cr, c);
      cairo_fill(cr);
      break;
    case Look::BarFrame:
      roundedRect(cr, line, line, w - 2 * line, h - 2 * line, std::min(w, h) / 2);
      setColour(cr, c);
      cairo_set_line_width(cr, line * 2);
      cairo_stroke(cr);
      break;
    case Look::Cloud:
      cloud(cr, c, w, h, line);
      break;
    case Look::Bone:
      bone(cr, c, w, h, line);
      break;
    case Look::Xray:
      xray(cr, c, w, h, line);
      break;
    case Look::DogFace:
      dogFace(cr, c, w, h, line);
      break;
    case Look::Gift:
      gift(cr, c, w, h, line);
      break;
    case Look::Icon:
      roundedRect(cr, in, in, w - line, h - line, std::min(w, h) * 0.22);
      fillAndOutline(cr, c, c.darker(0.4), line);
      ellipse(cr, w / 2, h * 0.42, w * 0.22, h * 0.22);
      setColour(cr, c.lighter(0.6));
      cairo_fill(cr);
      break;
  }
}

}  // namespace

std::string shortName(const std::string& name) {
  std::string s = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  const auto dot = s.find_last_of('.');
  return dot == std::string::npos ? s : s.substr(0, dot);
}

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
  if (ext.x_advance > maxWidth) {
    size *= maxWidth / ext.x_advance;
    if (size < 3.5) return;  // unreadable: leave the drawing alone
    font.apply(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  cairo_move_to(cr, cx - ext.x_advance / 2, cy - (ext.y_bearing + ext.height / 2));
  cairo_text_path(cr, text.c_str());
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, size * 0.22);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
  cairo_fill(cr);
}

void paintImage(cairo_t* cr, const ImageEntry& entry, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  std::string match;
  if (const art::Drawing* drawing = art::artRegistry().find(entry.name, match)) {
    (*drawing)(cr, art::ArtPiece{entry, w, h, match});
  } else {
    const Colour c = entry.rgb ? Colour::fromHex(entry.rgb) : Colour::fromName(entry.name);
    drawLook(cr, entry, c, w, h);
  }
  cairo_restore(cr);
}

bool hasDrawing(const std::string& name) {
  std::string match;
  return art::artRegistry().find(name, match) != nullptr;
}

}  // namespace assetgen
