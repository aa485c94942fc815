// The matrix module's values: a 4x4 matrix in column-major order (element (r, c) at r + 4c,
// translation in 12, 13, 14) and 3- and 4-component vectors.
#pragma once

namespace canvas {

struct mxMat4 {
  float mat[16];
};

struct mxVec3 {
  float x, y, z;
};

struct mxVec4 {
  float x, y, z, w;
};

}  // namespace canvas
