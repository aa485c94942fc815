// The engine's umbrella header: every public header of the canvas library.
#pragma once

#include "engine/base/CCAffineMatrix.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/matrix/mat4.h"
#include "engine/matrix/mat4stack.h"
#include "engine/matrix/matrix.h"
#include "engine/matrix/mxTypes.h"
#include "engine/matrix/vec.h"
