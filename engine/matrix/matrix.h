// The process-wide modelview, projection and texture matrix stacks, driven like GL's fixed
// function stacks. Main thread only. The stacks initialise themselves on first use (one identity
// on each, modelview current).
#pragma once

#include <cstdint>

#include "engine/matrix/mxTypes.h"

namespace canvas {

// Matrix-mode codes (the GL values).
constexpr uint32_t MX_GL_MODELVIEW = 0x1700;
constexpr uint32_t MX_GL_PROJECTION = 0x1701;
constexpr uint32_t MX_GL_TEXTURE = 0x1702;

// Fatal for any other mode.
void mxGLMatrixMode(uint32_t mode);
void mxGLPushMatrix();
// Fatal before the stacks exist or on an empty stack.
void mxGLPopMatrix();
void mxGLLoadIdentity();
// top = top x m
void mxGLMultMatrix(const mxMat4* m);
// top = top x translation(x, y, z)
void mxGLTranslatef(float x, float y, float z);
// Copies the top of the named stack (current or not); other modes copy nothing.
void mxGLGetMatrix(uint32_t mode, mxMat4* out);
// Releases the three stacks; the next call starts afresh.
void mxGLFreeAll();

}  // namespace canvas
