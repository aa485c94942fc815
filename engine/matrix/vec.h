// The vector operations the matrix code needs.
#pragma once

#include "engine/matrix/mxTypes.h"

namespace canvas {

float mxVec3Length(const mxVec3* v);
// Multiplies by 1/length; no zero check.
mxVec3* mxVec3Normalize(mxVec3* out, const mxVec3* v);
mxVec3* mxVec3Cross(mxVec3* out, const mxVec3* a, const mxVec3* b);
mxVec3* mxVec3Subtract(mxVec3* out, const mxVec3* a, const mxVec3* b);
// Row vector times matrix.
mxVec4* mxVec4Transform(mxVec4* out, const mxVec4* v, const mxMat4* m);
// Transforms (x, y, z, 1) and divides by the resulting w.
mxVec3* mxVec3TransformCoord(mxVec3* out, const mxVec3* v, const mxMat4* m);

}  // namespace canvas
