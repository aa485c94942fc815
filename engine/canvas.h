// The engine's umbrella header: every public header of the canvas library.
#pragma once

#include "engine/base/CCAffineMatrix.h"
#include "engine/base/CCGeometry.h"
