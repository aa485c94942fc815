// Paints one image of the catalogue: the drawing registered for its name (see art/ArtRegistry.h).
// Pictures never carry their own name; the lettering helpers below are for the contact sheets'
// captions only.
#pragma once

#include <string>

#include <cairo.h>

#include "assetgen/ImageEntry.h"
#include "assetgen/LabelFont.h"

namespace assetgen {

// Paints the image into the rectangle (0, 0, w, h) of the context, in points (the caller scales
// the context to pixels). Draws nothing outside that rectangle. False, with a log line and nothing
// drawn, when no drawing is registered for the name. device is the folder drawn for (null for root
// pictures); the drawing sees it as ArtPiece::device.
bool paintImage(cairo_t* cr, const ImageEntry& entry, double w, double h, const Device* device = nullptr);

// True when a drawing is registered for the name.
bool hasDrawing(const std::string& name);

// Contact sheets only: letters a text centred at (cx, cy), shrunk to fit maxWidth; skipped when it would be too small
// to read. Dark letters with a light halo read on any colour.
void letter(cairo_t* cr, const LabelFont& font, const std::string& text, double cx, double cy,
            double maxWidth, double size);

// The font size at which the text fits maxWidth (at most size).
double fittedSize(cairo_t* cr, const LabelFont& font, const std::string& text, double maxWidth, double size);

// A picture's name without folder or extension, as the contact sheets caption it.
std::string shortName(const std::string& name);

}  // namespace assetgen
