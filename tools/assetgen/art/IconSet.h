// The icon set the art draws with: every picture of an Iconify JSON file (SVG bodies on a square
// grid), rendered with librsvg into any rectangle of a Cairo context, so icons are sharp at every
// scale. Loaded once; each icon is parsed the first time it is drawn and kept.
#pragma once

#include <map>
#include <string>

#include <cairo.h>

namespace assetgen::art {

class IconSet {
 public:
  IconSet() = default;
  ~IconSet();
  IconSet(const IconSet&) = delete;
  IconSet& operator=(const IconSet&) = delete;

  // Reads icons.json and info.json from the folder; false (with a message in error()) when they
  // are missing or unreadable.
  bool load(const std::string& folder);
  const std::string& error() const { return error_; }

  bool has(const std::string& name) const { return icons_.count(name) != 0; }

  // Draws the icon centred in the rectangle at the largest size that keeps its proportions.
  // False when there is no such icon or librsvg cannot read it.
  bool draw(cairo_t* cr, const std::string& name, double x, double y, double w, double h) const;

  // The licence text that ships with the bundle: the set's name, author and licence.
  std::string licenceText() const;

  // The whole SVG document of an icon (for tests and error messages); empty when unknown.
  std::string svg(const std::string& name) const;

 private:
  struct Icon {
    std::string svg;
    double width = 0, height = 0;
    mutable void* handle = nullptr;  // RsvgHandle, made on first use
  };
  std::map<std::string, Icon> icons_;
  std::string title_, author_, licence_;
  std::string error_;
};

}  // namespace assetgen::art
