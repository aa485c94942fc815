// Iconify JSON to SVG documents, drawn with librsvg.
#include "assetgen/art/IconSet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <librsvg/rsvg.h>
#include <nlohmann/json.hpp>

namespace assetgen::art {
namespace {

// Reads the whole file into out; it fails only when the file cannot be opened, and then out is
// left as it was.
bool readText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Uses the stream's default formatting, so 16 becomes "16" and 0.5 becomes "0.5"; the SVG
// attributes below are built from these strings.
std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Where an icon sits on the grid and whether it is mirrored (aliases may flip their parent).
struct Box {
  // These values apply when neither the set's top level nor the icon gives its own.
  double left = 0, top = 0, width = 16, height = 16;
  bool hFlip = false, vFlip = false;
};

// A missing key keeps the box's current value, so reading the set's top level and then an icon
// layers the icon over the set. Flips toggle instead of being set, so two flips along an alias
// chain cancel.
void readBox(const nlohmann::json& j, Box& b) {
  b.left = j.value("left", b.left);
  b.top = j.value("top", b.top);
  b.width = j.value("width", b.width);
  b.height = j.value("height", b.height);
  if (j.value("hFlip", false)) b.hFlip = !b.hFlip;
  if (j.value("vFlip", false)) b.vFlip = !b.vFlip;
}

// Mirroring translates, then scales by -1, which keeps the picture inside the viewBox. For
// example, with left 0, width 24 and hFlip, x = 0 lands at 24 and x = 24 lands at 0.
std::string document(const std::string& body, const Box& b) {
  std::string inner = body;
  if (b.hFlip || b.vFlip) {
    const double tx = b.hFlip ? 2 * b.left + b.width : 0;
    const double ty = b.vFlip ? 2 * b.top + b.height : 0;
    inner = "<g transform=\"translate(" + number(tx) + " " + number(ty) + ") scale(" +
            (b.hFlip ? "-1" : "1") + " " + (b.vFlip ? "-1" : "1") + ")\">" + body + "</g>";
  }
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "width=\"" + number(b.width) + "\" height=\"" + number(b.height) + "\" viewBox=\"" +
         number(b.left) + " " + number(b.top) + " " + number(b.width) + " " + number(b.height) + "\">" +
         inner + "</svg>";
}

constexpr const char* kMitText =
    "Permission is hereby granted, free of charge, to any person obtaining a copy\n"
    "of this software and associated documentation files (the \"Software\"), to deal\n"
    "in the Software without restriction, including without limitation the rights\n"
    "to use, copy, modify, merge, publish, distribute, sublicense, and/or sell\n"
    "copies of the Software, and to permit persons to whom the Software is\n"
    "furnished to do so, subject to the following conditions:\n"
    "\n"
    "The above copyright notice and this permission notice shall be included in all\n"
    "copies or substantial portions of the Software.\n"
    "\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR\n"
    "IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,\n"
    "FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE\n"
    "AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER\n"
    "LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,\n"
    "OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE\n"
    "SOFTWARE.\n";

}  // namespace

// Only icons that draw has rendered hold a handle; the rest are still null.
IconSet::~IconSet() {
  for (auto& [name, icon] : icons_)
    if (icon.handle) g_object_unref(static_cast<RsvgHandle*>(icon.handle));
}

bool IconSet::load(const std::string& folder) {
  std::string iconsText, infoText;
  if (!readText(folder + "/icons.json", iconsText) || !readText(folder + "/info.json", infoText)) {
    error_ = "the icon set is not in " + folder + " (scripts/fetch-icons fetches it)";
    return false;
  }
  // With exceptions off, bad JSON yields a discarded value, which the is_object check below
  // rejects.
  const nlohmann::json icons = nlohmann::json::parse(iconsText, nullptr, false);
  const nlohmann::json info = nlohmann::json::parse(infoText, nullptr, false);
  if (!icons.is_object() || !icons.contains("icons") || !info.is_object()) {
    error_ = "the icon set in " + folder + " is not Iconify JSON";
    return false;
  }
  Box defaults;
  readBox(icons, defaults);
  // Each icon starts from the set-wide box, and icons without a body are skipped.
  for (const auto& [name, j] : icons["icons"].items()) {
    if (!j.contains("body")) continue;
    Box b = defaults;
    readBox(j, b);
    icons_[name] = Icon{document(j["body"].get<std::string>(), b), b.width, b.height};
  }
  // Aliases name a parent (possibly another alias) and may mirror it.
  if (icons.contains("aliases")) {
    // Aliases are read after icons, so an alias with an icon's name replaces that icon.
    for (const auto& [name, j] : icons["aliases"].items()) {
      std::string parent = j.value("parent", "");
      Box b = defaults;
      readBox(j, b);
      const nlohmann::json* p = nullptr;
      // The chain is followed for at most 8 steps, which ends loops of aliases that name each
      // other. An alias that reaches no icon within those steps is skipped at the check below.
      for (int depth = 0; depth < 8 && !parent.empty(); ++depth) {
        if (icons["icons"].contains(parent)) {
          p = &icons["icons"][parent];
          break;
        }
        if (!icons["aliases"].contains(parent)) break;
        const nlohmann::json& a = icons["aliases"][parent];
        readBox(a, b);
        parent = a.value("parent", "");
      }
      if (!p || !p->contains("body")) continue;
      Box pb = defaults;
      readBox(*p, pb);
      // The != acts as an exclusive or, so an alias that adds hFlip over a parent that already has
      // hFlip comes out unmirrored. Only the flips gathered along the chain carry over; the size
      // and position come from the parent icon.
      pb.hFlip = pb.hFlip != b.hFlip;
      pb.vFlip = pb.vFlip != b.vFlip;
      icons_[name] = Icon{document((*p)["body"].get<std::string>(), pb), pb.width, pb.height};
    }
  }
  // Author and licence stay empty when info.json lacks them, and licenceText prints them empty.
  title_ = info.value("name", "icon set");
  if (info.contains("author") && info["author"].is_object()) author_ = info["author"].value("name", "");
  if (info.contains("license") && info["license"].is_object()) licence_ = info["license"].value("spdx", "");
  // Checked after aliases, so the set fails only when no icon or alias resolved to a body.
  if (icons_.empty()) {
    error_ = "the icon set in " + folder + " has no icons";
    return false;
  }
  return true;
}

std::string IconSet::svg(const std::string& name) const {
  const auto it = icons_.find(name);
  return it == icons_.end() ? std::string() : it->second.svg;
}

// The method is const, yet it caches the librsvg handle through the mutable field on the first
// draw. A failed parse caches nothing, so the next call tries again.
bool IconSet::draw(cairo_t* cr, const std::string& name, double x, double y, double w, double h) const {
  const auto it = icons_.find(name);
  if (it == icons_.end() || w <= 0 || h <= 0) return false;
  const Icon& icon = it->second;
  if (!icon.handle) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(icon.svg.data()),
                                                   icon.svg.size(), &error);
    if (!handle) {
      if (error) g_error_free(error);
      return false;
    }
    icon.handle = handle;
  }
  // The smaller ratio keeps the proportions. For example, a 24x16 icon in a 48x48 rectangle gives
  // k = 2, so a 48x32 viewport is placed 8 below y.
  const double k = std::min(w / icon.width, h / icon.height);
  RsvgRectangle viewport{x + (w - icon.width * k) / 2, y + (h - icon.height * k) / 2, icon.width * k,
                         icon.height * k};
  GError* error = nullptr;
  const bool ok = rsvg_handle_render_document(static_cast<RsvgHandle*>(icon.handle), cr, &viewport, &error);
  if (error) g_error_free(error);
  return ok;
}

std::string IconSet::licenceText() const {
  std::string text = title_ + "\n\n";
  if (licence_ == "MIT") {
    text += "MIT License\n\nCopyright (c) " + author_ + ".\n\n" + kMitText;
  } else {
    text += "Licence: " + licence_ + ", by " + author_ + ".\n";
  }
  return text;
}

}  // namespace assetgen::art
