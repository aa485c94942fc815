// The index pattern and the GL buffers of a quad renderer, written once for the texture atlas
// and the quad particle renderer: each quad's four vertices (top-left, bottom-left, top-right,
// bottom-right) make two triangles, and one vertex buffer and one index buffer hold them,
// recorded in a vertex array object where the driver has one. GL context current.
#pragma once

#include <GLES2/gl2.h>

namespace canvas {

// Writes the six indices of each of count quads: 16-bit indices reach 16384 quads, 32-bit ones
// (where the driver takes them) go further.
template <typename Index>
void ccFillQuadIndices(Index* out, unsigned int count) {
  for (unsigned int i = 0; i < count; ++i, out += 6) {
    const auto base = static_cast<Index>(i * 4);
    out[0] = base;
    out[1] = static_cast<Index>(base + 1);
    out[2] = static_cast<Index>(base + 2);
    out[3] = static_cast<Index>(base + 3);
    out[4] = static_cast<Index>(base + 2);
    out[5] = static_cast<Index>(base + 1);
  }
}

// Points the position, colour and texture-coordinate attributes at the ccQuadVertex layout of the
// bound vertex buffer, with 2 or 3 position components (the particles never use z).
void ccSetQuadVertexAttributes(GLint positionComponents);

// Makes buffers[0] (the vertices, dynamic) and buffers[1] (the indices, static) and fills them.
// With a vertex array object (vao not 0; made by the caller) the buffers and the vertex layout
// are recorded in it. Every binding is back at 0 afterwards.
void ccSetupQuadBuffers(GLuint buffers[2], GLuint vao, const void* vertices, GLsizeiptr vertexBytes,
                        const void* indices, GLsizeiptr indexBytes, GLint positionComponents);

}  // namespace canvas
