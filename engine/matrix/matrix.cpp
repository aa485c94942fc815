// The GL-style matrix stacks over mat4stack.
#include "engine/matrix/matrix.h"

#include "engine/matrix/mat4.h"
#include "engine/matrix/mat4stack.h"
#include "engine/support/ccFatal.h"

namespace canvas {

namespace {

mx_mat4_stack modelviewStack;
mx_mat4_stack projectionStack;
mx_mat4_stack textureStack;
mx_mat4_stack* currentStack = nullptr;  // not owned: one of the three above
bool initialized = false;

// Every public call except pop and free runs through here, so the stacks are built on demand; once
// mxGLFreeAll clears the flag, the next call rebuilds them with fresh identities.
void lazyInitialize() {
  if (initialized) return;
  mx_mat4_stack_initialize(&modelviewStack);
  mx_mat4_stack_initialize(&projectionStack);
  mx_mat4_stack_initialize(&textureStack);
  currentStack = &modelviewStack;
  initialized = true;
  mxMat4 identity;
  mxMat4Identity(&identity);
  mx_mat4_stack_push(&modelviewStack, &identity);
  mx_mat4_stack_push(&projectionStack, &identity);
  mx_mat4_stack_push(&textureStack, &identity);
}

// Maps a GL matrix-mode code to its stack; any other value answers null, which mxGLMatrixMode
// treats as fatal and mxGLGetMatrix as nothing to copy.
mx_mat4_stack* stackForMode(uint32_t mode) {
  switch (mode) {
    case MX_GL_MODELVIEW:
      return &modelviewStack;
    case MX_GL_PROJECTION:
      return &projectionStack;
    case MX_GL_TEXTURE:
      return &textureStack;
    default:
      return nullptr;
  }
}

}  // namespace

void mxGLMatrixMode(uint32_t mode) {
  lazyInitialize();
  mx_mat4_stack* stack = stackForMode(mode);
  if (!stack) ccFatal("mxGLMatrixMode", "Invalid matrix mode specified");
  currentStack = stack;
}

void mxGLPushMatrix() {
  lazyInitialize();
  // Copy first: the push may move the array that top points into.
  const mxMat4 top = *currentStack->top;
  mx_mat4_stack_push(currentStack, &top);
}

void mxGLPopMatrix() {
  // Pop does not initialise, so popping before any other call is fatal rather than building stacks
  // only to empty them.
  if (!initialized) ccFatal("mxGLPopMatrix", "Cannot Pop empty matrix stack");
  mx_mat4_stack_pop(currentStack);
}

void mxGLLoadIdentity() {
  lazyInitialize();
  // Overwrites the current top in place; the stack depth does not change.
  mxMat4Identity(currentStack->top);
}

void mxGLMultMatrix(const mxMat4* m) {
  lazyInitialize();
  // The product is written straight into top, which mxMat4Multiply allows because it computes into
  // a temporary first.
  mxMat4Multiply(currentStack->top, currentStack->top, m);
}

void mxGLTranslatef(float x, float y, float z) {
  // Initialising here too keeps a call before any other stack call from touching null stacks.
  lazyInitialize();
  mxMat4 translation;
  mxMat4Translation(&translation, x, y, z);
  mxMat4Multiply(currentStack->top, currentStack->top, &translation);
}

void mxGLGetMatrix(uint32_t mode, mxMat4* out) {
  lazyInitialize();
  mx_mat4_stack* stack = stackForMode(mode);
  // A stack emptied by pops has a null top, and then out is left unchanged.
  if (stack && stack->top) *out = *stack->top;
}

void mxGLFreeAll() {
  if (!initialized) return;
  mx_mat4_stack_release(&modelviewStack);
  mx_mat4_stack_release(&projectionStack);
  mx_mat4_stack_release(&textureStack);
  // currentStack is cleared together with the stacks; the lowered flag makes the next call rebuild
  // all three.
  currentStack = nullptr;
  initialized = false;
}

}  // namespace canvas
