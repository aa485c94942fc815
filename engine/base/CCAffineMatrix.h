// The 2D affine transform: (x, y) maps to (a*x + c*y + tx, b*x + d*y + ty). Plain value.
#pragma once

#include "engine/base/CCGeometry.h"

namespace canvas {

struct CCAffineMatrix {
  float a, b, c, d;
  float tx, ty;
};

extern const CCAffineMatrix ccAffineMatrixIdentity;

CCAffineMatrix ccAffineMatrixBuild(float a, float b, float c, float d, float tx, float ty);
CCAffineMatrix ccAffineMatrixBuildIdentity();
// Computed in double precision, then rounded to float.
CCPoint ccAffineMatrixApplyToPoint(const CCPoint& point, const CCAffineMatrix& m);
// The smallest axis-aligned rectangle holding the four mapped corners.
CCRectangle ccAffineMatrixApplyToRectangle(const CCRectangle& rect, const CCAffineMatrix& m);
// Translation applied in m's own axes, before m.
CCAffineMatrix ccAffineMatrixTranslate(const CCAffineMatrix& m, float tx, float ty);
CCAffineMatrix ccAffineMatrixRotate(const CCAffineMatrix& m, float angle);
// Applies m1 first, then m2.
CCAffineMatrix ccAffineMatrixConcat(const CCAffineMatrix& m1, const CCAffineMatrix& m2);
// No singularity check: a singular matrix gives infinities or NaNs.
CCAffineMatrix ccAffineMatrixInvert(const CCAffineMatrix& m);

}  // namespace canvas
