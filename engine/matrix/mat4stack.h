// A growable stack of 4x4 matrices. While item_count > 0, top == stack + item_count - 1.
#pragma once

#include <cstdint>

#include "engine/matrix/mxTypes.h"

namespace canvas {

struct mx_mat4_stack {
  int32_t capacity;
  int32_t item_count;
  mxMat4* top;    // points into stack; null when empty
  mxMat4* stack;  // owned heap array of capacity matrices
};

// Room for 30 matrices, empty.
void mx_mat4_stack_initialize(mx_mat4_stack* stack);
// Copies the matrix onto the top; grows the array by 50 when it becomes full.
void mx_mat4_stack_push(mx_mat4_stack* stack, const mxMat4* matrix);
// Fatal on an empty stack.
void mx_mat4_stack_pop(mx_mat4_stack* stack);
void mx_mat4_stack_release(mx_mat4_stack* stack);

}  // namespace canvas
