// Draws one placeholder: a shape and colour that suggest the thing, and its name in small letters.
#pragma once

#include <string>

#include <cairo.h>

#include "assetgen/ImageEntry.h"
#include "assetgen/LabelFont.h"

namespace assetgen {

// Paints the image into the rectangle (0, 0, w, h) of the context, in points (the caller scales
// the context to pixels). Draws nothing outside that rectangle.
void paintImage(cairo_t* cr, const ImageEntry& entry, double w, double h, const LabelFont& font);

// Letters a text centred at (cx, cy), shrunk to fit maxWidth; skipped when it would be too small
// to read. Dark letters with a light halo read on any colour.
void letter(cairo_t* cr, const LabelFont& font, const std::string& text, double cx, double cy,
            double maxWidth, double size);

// The font size at which the text fits maxWidth (at most size).
double fittedSize(cairo_t* cr, const LabelFont& font, const std::string& text, double maxWidth, double size);

// The name shown on a placeholder: no folder, no extension.
std::string shortName(const std::string& name);

}  // namespace assetgen
