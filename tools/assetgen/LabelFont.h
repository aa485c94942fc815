// The one font face the pictures' words and the contact sheets' captions are lettered in, loaded
// from a fixed file with FreeType so that the same bytes come out on every machine (no font
// matching, no hinting).
#pragma once

#include <string>

#include <cairo.h>

namespace assetgen {

class LabelFont {
 public:
  LabelFont() = default;
  ~LabelFont();
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;

  // Loads the font file; false (with a message in error()) when it cannot be read.
  bool load(const std::string& path);
  const std::string& error() const { return error_; }

  // Selects the face on a drawing context with fixed, unhinted options.
  void apply(cairo_t* cr, double size) const;

 private:
  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  cairo_font_face_t* cairoFace_ = nullptr;
  std::string error_;
};

}  // namespace assetgen
