// Draws one region of a dog (body, head, ear, eye ...) in that dog's colours.
#pragma once

#include <cairo.h>

#include "assetgen/DogCatalogue.h"
#include "assetgen/DogSkeleton.h"

namespace assetgen {

// Paints the part into (0, 0, w, h) of the context, in skeleton units (the caller scales).
void paintDogPart(cairo_t* cr, const Dog& dog, Part part, double w, double h);

}  // namespace assetgen
