// Vector operations of the matrix module.
#include "engine/matrix/vec.h"

#include <cmath>

namespace canvas {

float mxVec3Length(const mxVec3* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }

mxVec3* mxVec3Normalize(mxVec3* out, const mxVec3* v) {
  // A zero-length vector gives an infinite scale and non-finite components, so callers must pass
  // non-zero vectors.
  const float scale = 1.0f / mxVec3Length(v);
  out->x = v->x * scale;
  out->y = v->y * scale;
  out->z = v->z * scale;
  return out;
}

mxVec3* mxVec3Cross(mxVec3* out, const mxVec3* a, const mxVec3* b) {
  // The result is built in a local first, so out may alias a or b.
  const mxVec3 result = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
  *out = result;
  return out;
}

mxVec3* mxVec3Subtract(mxVec3* out, const mxVec3* a, const mxVec3* b) {
  out->x = a->x - b->x;
  out->y = a->y - b->y;
  out->z = a->z - b->z;
  return out;
}

mxVec4* mxVec4Transform(mxVec4* out, const mxVec4* v, const mxMat4* m) {
  const float* e = m->mat;
  // Component i sums v weighted by elements i, 4 + i, 8 + i and 12 + i; with w = 1, the
  // translation in 12 to 14 is added to x, y and z.
  const mxVec4 result = {v->x * e[0] + v->y * e[4] + v->z * e[8] + v->w * e[12],
                         v->x * e[1] + v->y * e[5] + v->z * e[9] + v->w * e[13],
                         v->x * e[2] + v->y * e[6] + v->z * e[10] + v->w * e[14],
                         v->x * e[3] + v->y * e[7] + v->z * e[11] + v->w * e[15]};
  *out = result;
  return out;
}

mxVec3* mxVec3TransformCoord(mxVec3* out, const mxVec3* v, const mxMat4* m) {
  const mxVec4 in = {v->x, v->y, v->z, 1.0f};
  mxVec4 transformed;
  mxVec4Transform(&transformed, &in, m);
  // Perspective divide: for example, a transformed vector (2, 4, 6, 2) gives (1, 2, 3).
  out->x = transformed.x / transformed.w;
  out->y = transformed.y / transformed.w;
  out->z = transformed.z / transformed.w;
  return out;
}

}  // namespace canvas
