// 4x4 matrix operations; each returns its output pointer (null where it says it can fail).
#pragma once

#include "engine/base/CCAffineMatrix.h"
#include "engine/matrix/mxTypes.h"

namespace canvas {

mxMat4* mxMat4Identity(mxMat4* out);
// out and in must differ (fatal otherwise).
mxMat4* mxMat4Assign(mxMat4* out, const mxMat4* in);
// out = a x b; out may be a or b.
mxMat4* mxMat4Multiply(mxMat4* out, const mxMat4* a, const mxMat4* b);
mxMat4* mxMat4Translation(mxMat4* out, float x, float y, float z);
// Null (out untouched) when m is singular.
mxMat4* mxMat4Inverse(mxMat4* out, const mxMat4* m);
// Null (out untouched) when aspect is 0, zFar == zNear or the half angle's sine is 0.
mxMat4* mxMat4PerspectiveProjection(mxMat4* out, float fovY, float aspect, float zNear, float zFar);
mxMat4* mxMat4OrthographicProjection(mxMat4* out, float left, float right, float bottom, float top,
                                     float nearVal, float farVal);
mxMat4* mxMat4LookAt(mxMat4* out, const mxVec3* eye, const mxVec3* centre, const mxVec3* up);

// d x 0.017453 (a 32-bit constant close to pi/180).
float mxDegreesToRadians(float degrees);

// The 2D affine matrix as a 4x4 matrix.
void CGAffineToGL(const CCAffineMatrix* affine, float* out);
void CGAffineToGL(const CCAffineMatrix* affine, mxMat4* out);

}  // namespace canvas
