// The lettering font: FreeType face wrapped as a cairo font face.
#include "assetgen/LabelFont.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

LabelFont::~LabelFont() {
  // The cairo face may outlive this object inside cairo's caches; the FreeType face must stay
  // alive until cairo lets it go, so it is released only after cairo has dropped the face.
  if (cairoFace_) cairo_font_face_destroy(cairoFace_);
  cairo_debug_reset_static_data();
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool LabelFont::load(const std::string& path) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    error_ = "cannot start FreeType";
    return false;
  }
  library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    error_ = "cannot read the font file " + path;
    return false;
  }
  face_ = face;
  cairoFace_ = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  return cairo_font_face_status(cairoFace_) == CAIRO_STATUS_SUCCESS;
}

void LabelFont::apply(cairo_t* cr, double size) const {
  cairo_set_font_face(cr, cairoFace_);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace assetgen
