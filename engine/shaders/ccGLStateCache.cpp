// The GL state cache.
#include "engine/shaders/ccGLStateCache.h"

#include <cstddef>

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/ccTimeValue.h"
#include "engine/matrix/matrix.h"
#include "host/gl/GLProc.h"

namespace canvas {
namespace {

constexpr int kMaxTextureUnits = 16;

struct StateCache {
  GLint currentProgram = -1;
  GLint boundTextures[kMaxTextureUnits];
  GLint blendSource = -1;
  GLint blendDestination = -1;
  bool positionEnabled = false;
  bool colorEnabled = false;
  bool texCoordsEnabled = false;
  GLuint vertexArray = 0;
  // Where ccGLPointAttribsAtQuad last pointed the attributes, and the frame and draw count at
  // which they are still known to point there.
  const ccQuadVertex* quadAttribs = nullptr;
  unsigned int quadAttribsFrame = 0;
  uint32_t quadAttribsDraws = 0;
  StateCache() {
    for (GLint& t : boundTextures) t = -1;
  }
};

StateCache& state() {
  static StateCache s;
  return s;
}

using BindVertexArrayFn = void (*)(GLuint);

BindVertexArrayFn bindVertexArray() {
  static BindVertexArrayFn fn = [] {
    auto found = reinterpret_cast<BindVertexArrayFn>(host::glProcAddress("glBindVertexArrayOES"));
    if (!found) CCLog("GL: vertex array objects are not supported; ccGLBindVAO does nothing");
    return found;
  }();
  return fn;
}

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

void ccGLInvalidateStateCache() {
  mxGLFreeAll();
  state() = StateCache();
}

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
  if (source == GL_ONE && destination == GL_ZERO) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(source, destination);
  }
}

void ccGLBindTexture2D(GLuint texture) { ccGLBindTexture2DN(0, texture); }

void ccGLBindTexture2DN(GLuint textureUnit, GLuint texture) {
  if (textureUnit >= kMaxTextureUnits) {
    CCLog("GL: texture unit %u is out of range", textureUnit);
    return;
  }
  GLint& cached = state().boundTextures[textureUnit];
  if (cached == static_cast<GLint>(texture)) return;
  cached = static_cast<GLint>(texture);
  glActiveTexture(GL_TEXTURE0 + textureUnit);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void ccGLDeleteTexture(GLuint texture) {
  if (state().boundTextures[0] == static_cast<GLint>(texture)) state().boundTextures[0] = -1;
  glDeleteTextures(1, &texture);
}

void ccGLBindVAO(GLuint vertexArray) {
  if (state().vertexArray == vertexArray) return;
  BindVertexArrayFn bind = bindVertexArray();
  if (!bind) return;
  state().vertexArray = vertexArray;
  bind(vertexArray);
}

void ccGLEnable(int) {}

void ccGLEnableVertexAttribs(unsigned int flags) {
  StateCache& s = state();
  if (s.vertexArray != 0) ccGLBindVAO(0);
  setAttrib((flags & kCCVertexAttribFlag_Position) != 0, s.positionEnabled, kCCVertexAttrib_Position);
  setAttrib((flags & kCCVertexAttribFlag_Color) != 0, s.colorEnabled, kCCVertexAttrib_Color);
  setAttrib((flags & kCCVertexAttribFlag_TexCoords) != 0, s.texCoordsEnabled, kCCVertexAttrib_TexCoords);
}

void ccGLPointAttribsAtQuad(const ccQuadVertex* vertices) {
  StateCache& s = state();
  const unsigned int frame = CCDirector::sharedDirector()->getTotalFrames();
  // Every other draw sets attributes of its own (or binds a vertex array object) and counts
  // itself, so an unchanged count in the same frame means the pointers are still these.
  if (s.quadAttribs == vertices && s.quadAttribsFrame == frame && s.quadAttribsDraws == ccDrawCallCount &&
      s.vertexArray == 0) {
    s.quadAttribsDraws = ccDrawCallCount + 1;
    return;
  }
  const char* base = reinterpret_cast<const char*>(vertices);
  const GLsizei stride = sizeof(ccQuadVertex);
  glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(ccQuadVertex, vertices));
  glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(ccQuadVertex, texCoords));
  glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        base + offsetof(ccQuadVertex, colors));
  s.quadAttribs = vertices;
  s.quadAttribsFrame = frame;
  s.quadAttribsDraws = ccDrawCallCount + 1;
}

void ccSetProjectionMatrixDirty() {}

}  // namespace canvas
