// The launch's screen set-up: from the GL view's frame it fills the screen flags, sets the view's
// content scale and the design resolution (no border), the director's content scale and the
// resource folder ("iphone" or "ipad") searched first.
#pragma once

#include "engine/base/CCGeometry.h"

// Needs the shared EAGLView; runs once, before any design resolution is set.
void setupScreen();
// A tablet's design resolution for the frame: the frame over screenContentScale, even sides.
void setIpadDesignResolution(const canvas::CCExtent& frameSize);
