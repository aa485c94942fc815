// The matrix stack primitives.
#include "engine/matrix/mat4stack.h"

#include <algorithm>

#include "engine/support/ccFatal.h"

namespace canvas {

namespace {

constexpr int32_t kInitialCapacity = 30;
constexpr int32_t kGrowth = 50;

}  // namespace

void mx_mat4_stack_initialize(mx_mat4_stack* stack) {
  stack->stack = new mxMat4[kInitialCapacity];
  stack->capacity = kInitialCapacity;
  stack->item_count = 0;
  stack->top = nullptr;
}

void mx_mat4_stack_push(mx_mat4_stack* stack, const mxMat4* matrix) {
  // Writes into slot item_count, which stays in range because the growth below runs as soon as the
  // array fills, leaving a free slot on every entry.
  stack->stack[stack->item_count] = *matrix;
  stack->top = &stack->stack[stack->item_count];
  ++stack->item_count;
  // Growth happens when the last slot is filled: with capacity 30, the 30th push raises the
  // capacity to 80 and copies the 30 matrices into the new array.
  if (stack->item_count >= stack->capacity) {
    const int32_t capacity = stack->capacity + kGrowth;
    mxMat4* grown = new mxMat4[capacity];
    std::copy(stack->stack, stack->stack + stack->item_count, grown);
    delete[] stack->stack;
    stack->stack = grown;
    stack->capacity = capacity;
    // top is re-pointed because the array it pointed into has just been freed.
    stack->top = &stack->stack[stack->item_count - 1];
  }
}

void mx_mat4_stack_pop(mx_mat4_stack* stack) {
  if (stack->item_count <= 0) ccFatal("mx_mat4_stack_pop", "Cannot pop an empty stack");
  --stack->item_count;
  // After popping the last matrix top becomes null, so callers that dereference top need at least
  // one item left.
  stack->top = stack->item_count > 0 ? &stack->stack[stack->item_count - 1] : nullptr;
}

void mx_mat4_stack_release(mx_mat4_stack* stack) {
  delete[] stack->stack;
  stack->stack = nullptr;
  stack->capacity = 0;
  stack->item_count = 0;
  stack->top = nullptr;
}

}  // namespace canvas
