// GL set-up for texture tests: an offscreen surface with a current context, the GPU probed, an
// autorelease pool, and a small test program that draws a texture over the whole viewport so
// pixels can be read back. Header-only.
#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

#include "PixelCheck.h"
// First: ccTypes.h defines the attribute-name constants that CCGLProgram.h declares extern;
// seen in this order they stay local to each test instead of clashing with the library.
#include "engine/base/ccTypes.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCPoolStack.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"
#include "host/gl/OffscreenSurface.h"

namespace texturetest {

constexpr int kSize = 64;

// Samples the texture with per-vertex colour; attributes at the engine's locations 0, 1, 2.
inline GLuint buildProgram() {
  const char* vs =
      "attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;\n"
      "varying vec4 v_color; varying vec2 v_uv;\n"
      "void main() { gl_Position = a_position; v_color = a_color; v_uv = a_texCoord; }\n";
  const char* fs =
      "precision mediump float; varying vec4 v_color; varying vec2 v_uv; uniform sampler2D u_tex;\n"
      "void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; }\n";
  auto compile = [](GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
  };
  GLuint p = glCreateProgram();
  glAttachShader(p, compile(GL_VERTEX_SHADER, vs));
  glAttachShader(p, compile(GL_FRAGMENT_SHADER, fs));
  glBindAttribLocation(p, 0, "a_position");
  glBindAttribLocation(p, 1, "a_color");
  glBindAttribLocation(p, 2, "a_texCoord");
  glLinkProgram(p);
  return p;
}

class GLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = host::createOffscreenSurface(kSize, kSize);
    ASSERT_TRUE(surface) << "no offscreen GL surface";
    ASSERT_TRUE(surface->makeCurrent());
    canvas::CCConfiguration::sharedConfiguration()->probeGPU();
    canvas::CCPoolStack::sharedPoolStack()->push();
    program = buildProgram();
  }
  void TearDown() override {
    canvas::CCTextureCache::purgeSharedTextureCache();
    canvas::CCPoolStack::purgePoolStack();
    canvas::CCShaderCache::purgeSharedShaderCache();
    canvas::CCFileUtils::purgeFileUtils();
    canvas::CCConfiguration::purgeConfiguration();
    canvas::CCTexture2D::setDefaultAlphaPixelFormat(canvas::kCCTexturePixelFormat_RGBA8888);
    canvas::CCTexture2D::setPVRHasPremultipliedAlpha(false);
    if (program) glDeleteProgram(program);
    canvas::ccGLInvalidateStateCache();
  }

  // Draws the texture over the whole viewport (nearest filtering, no blending), texture row 0
  // at the top.
  void drawTexture(GLuint name) {
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    canvas::ccGLUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_tex"), 0);
    canvas::ccGLBindTexture2D(name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLfloat pos[] = {-1, 1, 0, -1, -1, 0, 1, 1, 0, 1, -1, 0};
    const GLubyte col[] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const GLfloat uv[] = {0, 0, 0, 1, 1, 0, 1, 1};
    canvas::ccGLEnableVertexAttribs(canvas::kCCVertexAttribFlag_PosColorTex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, pos);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, col);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, uv);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }

  // The drawn colour of texel (col, row) of a texture of w x h texels (row 0 at the top).
  testsupport::Rgba texel(int col, int row, int w, int h) {
    const int x = (2 * col + 1) * kSize / (2 * w);
    const int y = kSize - 1 - (2 * row + 1) * kSize / (2 * h);
    return testsupport::readPixel(*surface, x, y);
  }
  ::testing::AssertionResult texelNear(int col, int row, int w, int h, testsupport::Rgba expected) {
    const int x = (2 * col + 1) * kSize / (2 * w);
    const int y = kSize - 1 - (2 * row + 1) * kSize / (2 * h);
    return testsupport::pixelNear(*surface, x, y, expected);
  }

  std::unique_ptr<host::Surface> surface;
  GLuint program = 0;
};

}  // namespace texturetest
