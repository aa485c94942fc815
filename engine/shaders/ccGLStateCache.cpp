// The GL state cache.
#include "engine/shaders/ccGLStateCache.h"

#include <cstddef>

#include "engine/base/CCLog.h"
#include "engine/matrix/matrix.h"
#include "host/gl/GLProc.h"

namespace canvas {
namespace {

// Size of the bound-texture table. ccGLBindTexture2DN refuses any unit at or above 16 rather than
// index past the table.
constexpr int kMaxTextureUnits = 16;

// Holds the last value this file sent for each GL state. A value of -1 means "unknown": ordinary
// program names, texture names and blend enums do not match it, so after a reset the next call
// with such a value reaches the GL.
struct StateCache {
  GLint currentProgram = -1;
  GLint boundTextures[kMaxTextureUnits];
  GLint blendSource = -1;
  GLint blendDestination = -1;
  bool positionEnabled = false;
  bool colorEnabled = false;
  bool texCoordsEnabled = false;
  // Zero stands for "no vertex array object bound". It is both the starting assumption and the
  // state in which the attribute flags below are tracked.
  GLuint vertexArray = 0;
  // Fills every texture unit's slot with -1, so each unit starts out unknown.
  StateCache() {
    for (GLint& t : boundTextures) t = -1;
  }
};

// A function-local static, built on the first call and shared by every function in this file for
// the life of the process.
StateCache& state() {
  static StateCache s;
  return s;
}

using BindVertexArrayFn = void (*)(GLuint);

// Looks up the OES entry point once and keeps the result, which may be null, in a static. A
// missing extension is therefore logged at most once.
BindVertexArrayFn bindVertexArray() {
  static BindVertexArrayFn fn = [] {
    auto found = reinterpret_cast<BindVertexArrayFn>(host::glProcAddress("glBindVertexArrayOES"));
    if (!found) CCLog("GL: vertex array objects are not supported; ccGLBindVAO does nothing");
    return found;
  }();
  return fn;
}

// Calls the GL only when the wanted enable state differs from the cached one, then records the new
// state.
void setAttrib(bool wanted, bool& cached, GLuint index) {
  if (wanted == cached) return;
  if (wanted) {
    glEnableVertexAttribArray(index);
  } else {
    glDisableVertexAttribArray(index);
  }
  cached = wanted;
}

}  // namespace

// Assigning a fresh StateCache returns every entry to unknown, so each later call issues its GL
// command again. Use it when the GL state may no longer match the cache.
void ccGLInvalidateStateCache() {
  mxGLFreeAll();
  state() = StateCache();
}

// The cache entry is dropped before deleting because the GL may give the deleted name to a new
// program. A stale entry would then make ccGLUseProgram skip binding that new program.
void ccGLDeleteProgram(GLuint program) {
  if (static_cast<GLint>(program) == state().currentProgram) state().currentProgram = -1;
  glDeleteProgram(program);
}

void ccGLUseProgram(GLuint program) {
  if (static_cast<GLint>(program) == state().currentProgram) return;
  state().currentProgram = static_cast<GLint>(program);
  glUseProgram(program);
}

void ccGLBlendFunc(GLenum source, GLenum destination) {
  StateCache& s = state();
  if (static_cast<GLint>(source) == s.blendSource && static_cast<GLint>(destination) == s.blendDestination)
    return;
  s.blendSource = static_cast<GLint>(source);
  s.blendDestination = static_cast<GLint>(destination);
  // (GL_ONE, GL_ZERO) writes the source colour unchanged, the same result as no blending, so
  // blending is switched off instead of set.
  if (source == GL_ONE && destination == GL_ZERO) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(source, destination);
  }
}

void ccGLBindTexture2D(GLuint texture) { ccGLBindTexture2DN(0, texture); }

void ccGLBindTexture2DN(GLuint textureUnit, GLuint texture) {
  // The unit is unsigned, so only 16 and above can fail this check.
  if (textureUnit >= kMaxTextureUnits) {
    CCLog("GL: texture unit %u is out of range", textureUnit);
    return;
  }
  GLint& cached = state().boundTextures[textureUnit];
  if (cached == static_cast<GLint>(texture)) return;
  cached = static_cast<GLint>(texture);
  // The active unit is switched on each real bind, so afterwards the active unit is the one just
  // bound.
  glActiveTexture(GL_TEXTURE0 + textureUnit);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void ccGLDeleteTexture(GLuint texture) {
  // Only unit 0's slot is compared with the deleted name.
  if (state().boundTextures[0] == static_cast<GLint>(texture)) state().boundTextures[0] = -1;
  glDeleteTextures(1, &texture);
}

void ccGLBindVAO(GLuint vertexArray) {
  if (state().vertexArray == vertexArray) return;
  BindVertexArrayFn bind = bindVertexArray();
  // Without the extension the cache entry is left as it was, and every call returns here.
  if (!bind) return;
  state().vertexArray = vertexArray;
  bind(vertexArray);
}

void ccGLEnable(int) {}

void ccGLEnableVertexAttribs(unsigned int flags) {
  StateCache& s = state();
  // The cached enable flags describe vertex array 0. A bound vertex array object keeps its own
  // attribute state, so it is unbound first so that the changes land where the cache tracks them.
  if (s.vertexArray != 0) ccGLBindVAO(0);
  setAttrib((flags & kCCVertexAttribFlag_Position) != 0, s.positionEnabled, kCCVertexAttrib_Position);
  setAttrib((flags & kCCVertexAttribFlag_Color) != 0, s.colorEnabled, kCCVertexAttrib_Color);
  setAttrib((flags & kCCVertexAttribFlag_TexCoords) != 0, s.texCoordsEnabled, kCCVertexAttrib_TexCoords);
}

namespace {

// Whether the attribute reads from client memory at p (no buffer bound to it).
bool attribPointsAt(GLuint index, const void* p) {
  void* current = nullptr;
  // Asks the GL for the pointer currently set for the attribute.
  glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &current);
  if (current != p) return false;
  GLint buffer = -1;
  glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
  // Matching the pointer is not enough on its own: while a buffer is bound, the pointer is an
  // offset into that buffer. Client memory is meant only when the bound buffer is 0.
  return buffer == 0;
}

}  // namespace

void ccGLPointAttribsAtQuad(const ccQuadVertex* vertices) {
  // Computes the addresses of the three fields inside the first vertex. The GL steps to the other
  // three vertices by the stride.
  const char* base = reinterpret_cast<const char*>(vertices);
  const void* position = base + offsetof(ccQuadVertex, vertices);
  const void* colour = base + offsetof(ccQuadVertex, colors);
  const void* texCoords = base + offsetof(ccQuadVertex, texCoords);
  // Other draws, and the view layer's pass outside the engine, point these attributes elsewhere
  // without telling the cache: the GL itself says where they point. Asking costs far less than
  // the vertex-array set-up that setting them again makes the GL redo at the next draw.
  if (state().vertexArray == 0 && attribPointsAt(kCCVertexAttrib_Position, position) &&
      attribPointsAt(kCCVertexAttrib_Color, colour) && attribPointsAt(kCCVertexAttrib_TexCoords, texCoords))
    return;
  // Each attribute advances by one whole vertex, so all three read interleaved data from the same
  // array.
  const GLsizei stride = sizeof(ccQuadVertex);
  // Position is 3 floats and texture coordinates are 2 floats. Colour is 4 unsigned bytes
  // normalised, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride, position);
  glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride, texCoords);
  glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, colour);
}

void ccSetProjectionMatrixDirty() {}

}  // namespace canvas
