// 4x4 matrix operations in column-major order.
#include "engine/matrix/mat4.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/matrix/vec.h"
#include "engine/support/ccFatal.h"

namespace canvas {

namespace {

// Element (row r, column c).
inline float& at(float* m, int r, int c) { return m[r + 4 * c]; }

}  // namespace

// Zeroes all sixteen floats, then sets the diagonal (indices 0, 5, 10 and 15 in column-major
// order) to one.
mxMat4* mxMat4Identity(mxMat4* out) {
  std::memset(out->mat, 0, sizeof(out->mat));
  out->mat[0] = out->mat[5] = out->mat[10] = out->mat[15] = 1.0f;
  return out;
}

mxMat4* mxMat4Assign(mxMat4* out, const mxMat4* in) {
  // Self-assignment is reported through ccFatal rather than treated as a no-op, so callers must
  // pass two distinct matrices.
  if (out == in) ccFatal("mxMat4Assign", "You have tried to self-assign!!");
  std::memcpy(out->mat, in->mat, sizeof(out->mat));
  return out;
}

mxMat4* mxMat4Multiply(mxMat4* out, const mxMat4* a, const mxMat4* b) {
  // Computed into a temporary so that out may alias a or b.
  float product[16];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      // Row r of a times column c of b: a's element (r, k) sits at r + 4k and b's element (k, c)
      // at k + 4c.
      for (int k = 0; k < 4; ++k) sum += a->mat[r + 4 * k] * b->mat[k + 4 * c];
      product[r + 4 * c] = sum;
    }
  }
  std::memcpy(out->mat, product, sizeof(product));
  return out;
}

mxMat4* mxMat4Translation(mxMat4* out, float x, float y, float z) {
  mxMat4Identity(out);
  // Column-major layout puts the translation in the fourth column, at indices 12, 13 and 14.
  out->mat[12] = x;
  out->mat[13] = y;
  out->mat[14] = z;
  return out;
}

// Gauss-Jordan elimination with full pivoting.
mxMat4* mxMat4Inverse(mxMat4* out, const mxMat4* m) {
  float a[16];
  std::memcpy(a, m->mat, sizeof(a));
  int used[4] = {0, 0, 0, 0};
  int rowOf[4] = {0, 0, 0, 0};
  int colOf[4] = {0, 0, 0, 0};

  // Each step picks the largest-magnitude element among rows and columns not yet used as pivots
  // and swaps it onto the diagonal. It then scales that row and eliminates the column from every
  // other row, working in place, so a ends up holding the inverse with its columns permuted.
  for (int step = 0; step < 4; ++step) {
    float largest = 0.0f;
    int row = -1, col = -1;
    for (int j = 0; j < 4; ++j) {
      if (used[j] == 1) continue;
      for (int k = 0; k < 4; ++k) {
        if (used[k] != 0) continue;
        // Because the test is >= and largest starts at 0, a zero element can still be chosen; an
        // all-zero candidate set reaches the zero-pivot check below, and only NaNs leave col at
        // -1.
        if (std::fabs(at(a, j, k)) >= largest) {
          largest = std::fabs(at(a, j, k));
          row = j;
          col = k;
        }
      }
    }
    if (col < 0) return nullptr;  // only NaNs left: no usable pivot
    ++used[col];
    if (row != col) {
      for (int l = 0; l < 4; ++l) std::swap(at(a, row, l), at(a, col, l));
    }
    rowOf[step] = row;
    colOf[step] = col;
    // A zero pivot means m is singular; returning here leaves out untouched because all the work
    // happens in the local copy a.
    if (at(a, col, col) == 0.0f) return nullptr;

    const float inverse = 1.0f / at(a, col, col);
    // Setting the pivot slot to one before scaling the row makes that slot end at 1/pivot, which
    // builds the inverse in the same array.
    at(a, col, col) = 1.0f;
    for (int l = 0; l < 4; ++l) at(a, col, l) *= inverse;
    for (int other = 0; other < 4; ++other) {
      if (other == col) continue;
      const float factor = at(a, other, col);
      // Zeroing the entry before the row update makes it end as -factor/pivot, the matching
      // inverse entry.
      at(a, other, col) = 0.0f;
      for (int l = 0; l < 4; ++l) at(a, other, l) -= at(a, col, l) * factor;
    }
  }
  // Row swaps made while pivoting become column swaps on the result, and they are undone in
  // reverse order of the steps.
  for (int step = 3; step >= 0; --step) {
    if (rowOf[step] == colOf[step]) continue;
    for (int k = 0; k < 4; ++k) std::swap(at(a, k, rowOf[step]), at(a, k, colOf[step]));
  }
  std::memcpy(out->mat, a, sizeof(a));
  return out;
}

mxMat4* mxMat4PerspectiveProjection(mxMat4* out, float fovY, float aspect, float zNear, float zFar) {
  // Uses half the vertical field of view. Example: fovY 90 gives a half angle of about 45 degrees
  // and a cotangent of about 1, so with aspect 2, mat[0] is about 0.5 and mat[5] about 1.
  const float r = mxDegreesToRadians(fovY / 2.0f);
  const double sine = std::sin(static_cast<double>(r));
  const double cosine = std::cos(static_cast<double>(r));
  const float deltaZ = zFar - zNear;
  if (aspect == 0.0f || deltaZ == 0.0f || static_cast<float>(sine) == 0.0f) return nullptr;
  const float cotangent = static_cast<float>(cosine / sine);
  std::memset(out->mat, 0, sizeof(out->mat));
  out->mat[0] = cotangent / aspect;
  out->mat[5] = cotangent;
  out->mat[10] = -(zFar + zNear) / deltaZ;
  // A -1 in row 3, column 2 makes the clip w equal to -z, so the later divide by w produces the
  // perspective.
  out->mat[11] = -1.0f;
  out->mat[14] = -2.0f * zNear * zFar / deltaZ;
  out->mat[15] = 0.0f;
  return out;
}

mxMat4* mxMat4OrthographicProjection(mxMat4* out, float left, float right, float bottom, float top,
                                     float nearVal, float farVal) {
  std::memset(out->mat, 0, sizeof(out->mat));
  // Maps left..right onto -1..1. Example: left 0 and right 480 give a scale of 2/480 and an offset
  // of -(0 + 480)/480 = -1, so x = 0 goes to -1 and x = 480 to 1.
  out->mat[0] = 2.0f / (right - left);
  out->mat[5] = 2.0f / (top - bottom);
  out->mat[10] = -2.0f / (farVal - nearVal);
  out->mat[12] = -((left + right) / (right - left));
  out->mat[13] = -((bottom + top) / (top - bottom));
  out->mat[14] = -((nearVal + farVal) / (farVal - nearVal));
  out->mat[15] = 1.0f;
  return out;
}

mxMat4* mxMat4LookAt(mxMat4* out, const mxVec3* eye, const mxVec3* centre, const mxVec3* up) {
  mxVec3 f, upUnit, s, u;
  // f is the unit view direction from eye to centre, s the unit right vector f x up, and u the up
  // vector recomputed as s x f, so the three are mutually perpendicular.
  mxVec3Subtract(&f, centre, eye);
  mxVec3Normalize(&f, &f);
  mxVec3Normalize(&upUnit, up);
  mxVec3Cross(&s, &f, &upUnit);
  mxVec3Normalize(&s, &s);
  mxVec3Cross(&u, &s, &f);

  mxMat4Identity(out);
  // The rotation is stored by rows: s in row 0, u in row 1 and -f in row 2 (element (r, c) at r +
  // 4c).
  out->mat[0] = s.x;
  out->mat[4] = s.y;
  out->mat[8] = s.z;
  out->mat[1] = u.x;
  out->mat[5] = u.y;
  out->mat[9] = u.z;
  out->mat[2] = -f.x;
  out->mat[6] = -f.y;
  out->mat[10] = -f.z;

  mxMat4 translate;
  mxMat4Translation(&translate, -eye->x, -eye->y, -eye->z);
  // Rotation times translation: the eye is moved to the origin first and the axes rotated after;
  // mxMat4Multiply accepts out as its first operand.
  return mxMat4Multiply(out, out, &translate);
}

float mxDegreesToRadians(float degrees) { return degrees * 0.017453f; }

// Copies the 2D linear part into the upper-left 2x2 and the translation into indices 12 and 13,
// and keeps z and w as identity (indices 10 and 15 set to 1).
void CGAffineToGL(const CCAffineMatrix* affine, float* out) {
  std::memset(out, 0, 16 * sizeof(float));
  out[0] = affine->a;
  out[1] = affine->b;
  out[4] = affine->c;
  out[5] = affine->d;
  out[10] = 1.0f;
  out[12] = affine->tx;
  out[13] = affine->ty;
  out[15] = 1.0f;
}

void CGAffineToGL(const CCAffineMatrix* affine, mxMat4* out) { CGAffineToGL(affine, out->mat); }

}  // namespace canvas
