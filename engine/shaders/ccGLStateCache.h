// The process-wide GL state cache: the last program, blend pair, bound textures, vertex array
// object and enabled vertex attributes. Engine code changes these states only through these
// functions, which skip the GL call when nothing changes. Main thread, GL context current.
#pragma once

#include <GLES2/gl2.h>

#include "engine/base/ccTypes.h"

namespace canvas {

// Vertex attribute flags of ccGLEnableVertexAttribs and their attribute indices.
enum {
  kCCVertexAttribFlag_None = 0,
  kCCVertexAttribFlag_Position = 1 << 0,
  kCCVertexAttribFlag_Color = 1 << 1,
  kCCVertexAttribFlag_TexCoords = 1 << 2,
  kCCVertexAttribFlag_PosColorTex =
      kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color | kCCVertexAttribFlag_TexCoords,
};
enum {
  kCCVertexAttrib_Position = 0,
  kCCVertexAttrib_Color = 1,
  kCCVertexAttrib_TexCoords = 2,
};

// Frees the matrix stacks and returns every cached value to "unknown".
void ccGLInvalidateStateCache();
// Forgets the program when it is the current one, then deletes it.
void ccGLDeleteProgram(GLuint program);
void ccGLUseProgram(GLuint program);
// (GL_ONE, GL_ZERO) disables blending; any other pair enables it.
void ccGLBlendFunc(GLenum source, GLenum destination);
void ccGLBindTexture2D(GLuint texture);
// Units 0 to 15; others are refused with a log line.
void ccGLBindTexture2DN(GLuint textureUnit, GLuint texture);
void ccGLDeleteTexture(GLuint texture);
// Needs GL_OES_vertex_array_object; without it the call logs once and does nothing.
void ccGLBindVAO(GLuint vertexArray);
// Server-state flags are not used by this engine: no effect.
void ccGLEnable(int flags);
void ccGLEnableVertexAttribs(unsigned int flags);
// Points the position, colour and texture-coordinate attributes at four quad vertices in client
// memory (array buffer 0 bound), unless the GL says they point there already. Self-rendered
// sprites draw from one shared quad, so their attribute set-up is made once, not per sprite.
void ccGLPointAttribsAtQuad(const ccQuadVertex* vertices);
// No effect (kept for the director's projection rebuild).
void ccSetProjectionMatrixDirty();

}  // namespace canvas
