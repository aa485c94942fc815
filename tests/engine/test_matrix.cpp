// Matrix operations and the GL-style matrix stacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/matrix/mat4.h"
#include "engine/matrix/mat4stack.h"
#include "engine/matrix/matrix.h"
#include "engine/matrix/vec.h"
#include "host/foundation/Log.h"

using namespace canvas;

namespace {

// Values land in storage order, index 0 first; any slot not given stays zero because `m` is
// value-initialised.
mxMat4 make(std::initializer_list<float> values) {
  mxMat4 m{};
  int i = 0;
  for (float v : values) m.mat[i++] = v;
  return m;
}

mxMat4 identity() {
  mxMat4 m;
  mxMat4Identity(&m);
  return m;
}

// Compares all 16 elements and names the failing index; a tolerance of 0 demands exact equality.
void expectNear(const mxMat4& a, const mxMat4& b, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.mat[i], b.mat[i], tolerance) << "index " << i;
}

// Sends the log to stderr inside a death test so that the fatal text can be matched.
void logToStderr() {
  // EXPECT_DEATH matches its pattern against what the dying child process writes to stderr, so
  // each death statement installs this sink itself, inside the child.
  host::setLogSink([](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); });
}

// Each stack test starts from fresh stacks.
class MatrixStacks : public ::testing::Test {
 protected:
  // Freeing in TearDown as well means a later test that uses the GL-style stacks also starts from
  // identity.
  void SetUp() override { mxGLFreeAll(); }
  void TearDown() override { mxGLFreeAll(); }
};

}  // namespace

TEST(Mat4, MultiplyIsColumnMajorAndMayAlias) {
  const mxMat4 a = make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  const mxMat4 b = make({2, 0, 1, 0, 0, 1, 0, 3, 1, 0, 1, 0, 0, 2, 0, 1});
  mxMat4 separate;
  mxMat4Multiply(&separate, &a, &b);
  // Element (r, c) = sum a(r, k) * b(k, c); (0, 0) = a(0,0)*2 + a(0,2)*1 = 1*2 + 9*1.
  EXPECT_FLOAT_EQ(separate.mat[0], 11);
  // (1, 3) at index 13 = a(1,1)*2 + a(1,3)*1 = 6*2 + 14.
  EXPECT_FLOAT_EQ(separate.mat[13], 26);

  // Tolerance 0: writing into the left operand, and below into the right one, must give exactly
  // the result of a separate output.
  mxMat4 aliased = a;
  mxMat4Multiply(&aliased, &aliased, &b);
  expectNear(aliased, separate, 0);
  mxMat4 aliasedRight = b;
  mxMat4Multiply(&aliasedRight, &a, &aliasedRight);
  expectNear(aliasedRight, separate, 0);
}

TEST(Mat4, TranslationAndTransform) {
  mxMat4 t;
  // The function returns its output pointer; the translation lands in indices 12, 13 and 14.
  EXPECT_EQ(mxMat4Translation(&t, 1, 2, 3), &t);
  EXPECT_EQ(t.mat[12], 1);
  EXPECT_EQ(t.mat[14], 3);
  const mxVec3 v = {1, 1, 1};
  mxVec3 moved;
  mxVec3TransformCoord(&moved, &v, &t);
  // Row-vector convention over the stored indices: x = v.x m0 + v.y m4 + v.z m8 + m12.
  EXPECT_FLOAT_EQ(moved.x, 2);
  EXPECT_FLOAT_EQ(moved.y, 3);
  EXPECT_FLOAT_EQ(moved.z, 4);
  // With w = 1 the translation column is added in full, e.g. out.x = 0·m0 + 0·m4 + 0·m8 + 1·m12 =
  // 1.
  const mxVec4 w = {0, 0, 0, 1};
  mxVec4 out;
  mxVec4Transform(&out, &w, &t);
  EXPECT_FLOAT_EQ(out.x, 1);
  EXPECT_FLOAT_EQ(out.z, 3);
  EXPECT_FLOAT_EQ(out.w, 1);
}

TEST(Mat4, InverseOfRegularAndSingularMatrices) {
  mxMat4 ortho;
  mxMat4OrthographicProjection(&ortho, 0, 1024, 0, 768, -1024, 1024);
  mxMat4 scaled = make({0.5f, 0.1f, 0, 0, 0.2f, 0.25f, 0.3f, 0, 0, 0.1f, 0.4f, 0, 0.05f, 0.02f, 0.01f, 1});
  // Each inverse is checked by m × inverse ≈ identity; 1e-4 allows for float error with entries as
  // small as 2/1024.
  for (const mxMat4& m : {ortho, scaled}) {
    mxMat4 inverse, product;
    ASSERT_EQ(mxMat4Inverse(&inverse, &m), &inverse);
    mxMat4Multiply(&product, &m, &inverse);
    expectNear(product, identity(), 1e-4f);
  }

  // A matrix with a zero row is singular, so the inverse returns nullptr and leaves the output's
  // earlier contents in place, as the check on mat[0] shows.
  mxMat4 zeroRow = make({1, 0, 5, 1, 2, 0, 6, 1, 3, 0, 7, 1, 4, 0, 8, 1});  // row 1 is all zero
  mxMat4 untouched = make({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
  EXPECT_EQ(mxMat4Inverse(&untouched, &zeroRow), nullptr);
  EXPECT_EQ(untouched.mat[0], 9);
  mxMat4 zero{};
  EXPECT_EQ(mxMat4Inverse(&untouched, &zero), nullptr);
}

TEST(Mat4, Projections) {
  mxMat4 o;
  // Traced: mat[0] = 2/(200−0) = 0.01, mat[5] = 2/100 = 0.02, mat[10] = −2/(1−(−1)) = −1, mat[12]
  // = −(200+0)/200 = −1, mat[14] = −(1+(−1))/2 = 0.
  mxMat4OrthographicProjection(&o, 0, 200, 0, 100, -1, 1);
  EXPECT_FLOAT_EQ(o.mat[0], 0.01f);
  EXPECT_FLOAT_EQ(o.mat[5], 0.02f);
  EXPECT_FLOAT_EQ(o.mat[10], -1);
  EXPECT_FLOAT_EQ(o.mat[12], -1);
  EXPECT_FLOAT_EQ(o.mat[13], -1);
  EXPECT_FLOAT_EQ(o.mat[14], 0);
  EXPECT_FLOAT_EQ(o.mat[15], 1);

  mxMat4 p = identity();
  // A 60° field of view uses half the angle, 30°, so cot ≈ 1.732; mat[14] = −2·near·far/(far−near)
  // = −1500/1499.5 ≈ −1.0003.
  ASSERT_EQ(mxMat4PerspectiveProjection(&p, 60, 1.5f, 0.5f, 1500), &p);
  const float cot = 1.0f / std::tan(mxDegreesToRadians(30));
  EXPECT_NEAR(p.mat[0], cot / 1.5f, 1e-5);
  EXPECT_NEAR(p.mat[5], cot, 1e-5);
  EXPECT_FLOAT_EQ(p.mat[11], -1);
  EXPECT_FLOAT_EQ(p.mat[15], 0);
  EXPECT_NEAR(p.mat[14], -2 * 0.5f * 1500 / 1499.5f, 1e-5);

  mxMat4 kept = identity();
  // near equal to far, zero aspect and zero field of view are each refused with nullptr, and the
  // output stays exactly identity.
  EXPECT_EQ(mxMat4PerspectiveProjection(&kept, 60, 1.5f, 10, 10), nullptr);
  EXPECT_EQ(mxMat4PerspectiveProjection(&kept, 60, 0, 1, 10), nullptr);
  EXPECT_EQ(mxMat4PerspectiveProjection(&kept, 0, 1, 1, 10), nullptr);
  expectNear(kept, identity(), 0);
  // 180 × 0.017453 = 3.14154; a conversion by exact π/180 would give 3.14159 and fail this check.
  EXPECT_FLOAT_EQ(mxDegreesToRadians(180), 180 * 0.017453f);
}

TEST(Mat4, LookAtMovesTheEyeToTheOrigin) {
  // The up vector has length 2, yet the expected rotation has unit axes, so its length does not
  // enter the result.
  const mxVec3 eye = {3, 4, 10}, centre = {3, 4, 0}, up = {0, 2, 0};
  mxMat4 view;
  mxMat4LookAt(&view, &eye, &centre, &up);
  // Looking down -z from (3, 4, 10): the rotation is the identity and the eye moves to the origin.
  expectNear(view, make({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -3, -4, -10, 1}));
}

TEST(Mat4, AffineToGL) {
  // The six values land at indices 0, 1, 4, 5, 12 and 13; the z row and column stay identity.
  const CCAffineMatrix affine = ccAffineMatrixBuild(1, 2, 3, 4, 5, 6);
  mxMat4 m;
  CGAffineToGL(&affine, &m);
  expectNear(m, make({1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1}), 0);
}

TEST(Mat4Stack, GrowsWhenTheThirtiethSlotFillsAndKeepsEarlierMatrices) {
  mx_mat4_stack stack;
  mx_mat4_stack_initialize(&stack);
  EXPECT_EQ(stack.capacity, 30);
  EXPECT_EQ(stack.item_count, 0);
  EXPECT_EQ(stack.top, nullptr);
  mxMat4 m;
  for (int i = 0; i < 30; ++i) {
    mxMat4Translation(&m, static_cast<float>(i), 0, 0);
    mx_mat4_stack_push(&stack, &m);
    // Capacity reads 30 after pushes 0 to 28; the push that fills slot 29 leaves it at 80.
    EXPECT_EQ(stack.capacity, i < 29 ? 30 : 80) << i;
  }
  EXPECT_EQ(stack.item_count, 30);
  EXPECT_EQ(stack.top, stack.stack + 29);
  EXPECT_EQ(stack.top->mat[12], 29);
  // The matrices pushed before the growth keep their values in order.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(stack.stack[i].mat[12], static_cast<float>(i));
  mx_mat4_stack_pop(&stack);
  EXPECT_EQ(stack.top->mat[12], 28);
  // Release zeroes the capacity and nulls the storage pointer.
  mx_mat4_stack_release(&stack);
  EXPECT_EQ(stack.capacity, 0);
  EXPECT_EQ(stack.stack, nullptr);
}

TEST(Mat4StackDeathTest, FatalTexts) {
  EXPECT_DEATH(
      {
        logToStderr();
        mx_mat4_stack s;
        mx_mat4_stack_initialize(&s);
        mx_mat4_stack_pop(&s);
      },
      "Cannot pop an empty stack");
  EXPECT_DEATH(
      {
        logToStderr();
        mxMat4 m;
        mxMat4Assign(&m, &m);
      },
      "You have tried to self-assign!!");
  EXPECT_DEATH(
      {
        logToStderr();
        mxGLMatrixMode(0x1703);
      },
      "Invalid matrix mode specified");
  // Popping right after mxGLFreeAll is fatal.
  EXPECT_DEATH(
      {
        logToStderr();
        mxGLFreeAll();
        mxGLPopMatrix();
      },
      "Cannot Pop empty matrix stack");
}

// Each stack starts as identity, and mxGLGetMatrix reads the stack it is named, whatever the
// current mode.
TEST_F(MatrixStacks, StartWithIdentityAndGetReadsTheNamedStack) {
  mxMat4 got;
  mxGLGetMatrix(MX_GL_MODELVIEW, &got);
  expectNear(got, identity(), 0);

  mxGLMatrixMode(MX_GL_PROJECTION);
  mxMat4 ortho;
  mxMat4OrthographicProjection(&ortho, 0, 480, 0, 320, -1, 1);
  mxGLMultMatrix(&ortho);
  mxGLMatrixMode(MX_GL_MODELVIEW);
  mxGLTranslatef(10, 20, 0);

  mxGLGetMatrix(MX_GL_PROJECTION, &got);
  expectNear(got, ortho, 0);
  mxGLGetMatrix(MX_GL_MODELVIEW, &got);
  EXPECT_EQ(got.mat[12], 10);
  EXPECT_EQ(got.mat[13], 20);

  mxMat4 sentinel = ortho;
  mxGLGetMatrix(0x1234, &sentinel);  // unknown mode copies nothing
  expectNear(sentinel, ortho, 0);

  // Multiplying by identity must leave the modelview top exactly unchanged.
  mxMat4 id = identity();
  mxMat4 before;
  mxGLGetMatrix(MX_GL_MODELVIEW, &before);
  mxGLMultMatrix(&id);
  mxGLGetMatrix(MX_GL_MODELVIEW, &got);
  expectNear(got, before, 0);
}

TEST_F(MatrixStacks, PushPopRestoresAndGrowsPastCapacity) {
  mxGLMatrixMode(MX_GL_MODELVIEW);
  // Forty pushes pass the initial capacity of 30, so growth happens under the GL-style API too.
  for (int i = 1; i <= 40; ++i) {
    mxGLPushMatrix();
    mxGLTranslatef(1, 0, 0);
  }
  mxMat4 got;
  mxGLGetMatrix(MX_GL_MODELVIEW, &got);
  EXPECT_EQ(got.mat[12], 40);
  for (int i = 39; i >= 0; --i) {
    // Each pop restores the top saved before the matching translate, so the x translation counts
    // back down to i.
    mxGLPopMatrix();
    mxGLGetMatrix(MX_GL_MODELVIEW, &got);
    EXPECT_EQ(got.mat[12], static_cast<float>(i));
  }
  // LoadIdentity replaces only the current top.
  mxGLLoadIdentity();
  mxGLGetMatrix(MX_GL_MODELVIEW, &got);
  expectNear(got, identity(), 0);
}

TEST_F(MatrixStacks, FreeAllStartsAfresh) {
  mxGLTranslatef(5, 0, 0);
  // After freeing, the next read starts from an identity stack again.
  mxGLFreeAll();
  mxMat4 got;
  mxGLGetMatrix(MX_GL_MODELVIEW, &got);
  expectNear(got, identity(), 0);
}
