// The shared buffer set-up of the quad renderers.
#include "engine/textures/ccQuadBuffers.h"

#include <cstddef>

#include "engine/base/ccTypes.h"
#include "engine/shaders/ccGLStateCache.h"

namespace canvas {

void ccSetQuadVertexAttributes(GLint positionComponents) {
  // The stride is one whole ccQuadVertex, so each attribute advances vertex by vertex. The offsets
  // act as byte offsets into the bound buffer.
  const GLsizei stride = sizeof(ccQuadVertex);
  glVertexAttribPointer(kCCVertexAttrib_Position, positionComponents, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ccQuadVertex, vertices)));
  // Colours are four bytes normalized to the range 0 to 1.
  glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(ccQuadVertex, colors)));
  glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ccQuadVertex, texCoords)));
}

void ccSetupQuadBuffers(GLuint buffers[2], GLuint vao, const void* vertices, GLsizeiptr vertexBytes,
                        const void* indices, GLsizeiptr indexBytes, GLint positionComponents) {
  // The VAO is bound first so that the attribute enables, pointers and index buffer binding below
  // are recorded in it. Without a VAO, the attributes are left for the draw code.
  if (vao) ccGLBindVAO(vao);
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, vertexBytes, vertices, GL_DYNAMIC_DRAW);
  if (vao) {
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glEnableVertexAttribArray(kCCVertexAttrib_Color);
    glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
    ccSetQuadVertexAttributes(positionComponents);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indices, GL_STATIC_DRAW);
  // The VAO is unbound before the index buffer is cleared; unbinding it while the VAO was bound
  // would erase the VAO's index buffer.
  if (vao) ccGLBindVAO(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace canvas
