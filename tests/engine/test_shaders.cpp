// Shader programs and the GL state cache on Mesa: the built-in programs link, a failed link is
// reported, and redundant state changes and uniform values are skipped.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "LogCapture.h"
#include "host/gl/GLProc.h"
#include "host/gl/OffscreenSurface.h"

using namespace canvas;

namespace {

// Each test draws on its own 16x16 offscreen surface; the state cache is invalidated on entry and
// exit so what it remembers from another test never suppresses a real GL call, and the shader
// cache is purged so programs are rebuilt for the next context.
struct ShaderTest : enginetest::DirectorTest {
  ShaderTest() : surface(host::createOffscreenSurface(16, 16)) {}
  ~ShaderTest() override {
    CCShaderCache::purgeSharedShaderCache();
    ccGLInvalidateStateCache();
  }
  void SetUp() override {
    ASSERT_TRUE(surface);
    ASSERT_TRUE(surface->makeCurrent());
    ccGLInvalidateStateCache();
  }
  // Reads GL state directly, bypassing the cache, which is how the tests tell whether a cached
  // call actually reached GL.
  GLint current(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
  }
  std::unique_ptr<host::Surface> surface;
};

const char* const kBuiltinNames[] = {
    "ShaderPositionTextureColor", "ShaderPositionTextureColorAlphaTest", "ShaderPositionColor",
    "ShaderPositionTexture",      "ShaderPositionTexture_uColor",        "ShaderPositionTextureA8Color",
    "ShaderPosition_uColor",      "ShaderPositionLengthTextureColor",    "Shader_ControlSwitch",
};

}  // namespace

TEST_F(ShaderTest, AllNineBuiltInProgramsLinkOnMesa) {
  // Any compile or link message from the built-ins would land here and fail the empty-log check
  // below.
  testsupport::LogCapture log;
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();
  for (const char* name : kBuiltinNames) {
    CCGLProgram* program = cache->programForKey(name);
    ASSERT_NE(program, nullptr) << name;
    GLint linked = GL_FALSE;
    glGetProgramiv(program->getProgram(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE) << name;
    // Each built-in exposes the MVP matrix uniform, and none uses time.
    EXPECT_NE(program->getUniformLocation(kCCUniformMVPMatrix), -1) << name;
    EXPECT_FALSE(program->usesTime()) << name;
  }
  // An unknown key answers null rather than building anything.
  EXPECT_EQ(cache->programForKey("NoSuchProgram"), nullptr);
  EXPECT_EQ(log.text(), "");
  // The flat-colour program keeps its extra uniforms and the attribute binding.
  CCGLProgram* flat = cache->programForKey("ShaderPosition_uColor");
  EXPECT_NE(flat->getUniformLocationForName("u_color"), -1);
  EXPECT_NE(flat->getUniformLocationForName("u_pointSize"), -1);
  EXPECT_EQ(glGetAttribLocation(flat->getProgram(), "a_position"), 0);
}

TEST_F(ShaderTest, FailuresAreReportedAndNothingIsBuilt) {
  testsupport::LogCapture log;
  CCGLProgram* broken = new CCGLProgram();
  // The vertex source uses an undeclared name, so compilation fails, init answers false and the
  // failure is logged.
  EXPECT_FALSE(
      broken->initWithVertexShaderByteArray("void main() { gl_Position = nonsense; }", "void main() {}"));
  EXPECT_TRUE(log.contains("did not compile"));
  broken->release();

  // Compiles, but the fragment side reads a varying the vertex side never writes: no link.
  log.clear();
  CCGLProgram* unlinked = new CCGLProgram();
  // Both stages compile, so init succeeds; the mismatch only shows when link is called.
  ASSERT_TRUE(unlinked->initWithVertexShaderByteArray(
      "attribute vec4 a_position; void main() { gl_Position = a_position; }",
      "varying vec4 v_missing; void main() { gl_FragColor = v_missing; }"));
  EXPECT_FALSE(unlinked->link());
  EXPECT_TRUE(log.contains("did not link"));
  unlinked->release();

  CCGLProgram* program = new CCGLProgram();
  // Asking for default shader type 9 is refused.
  EXPECT_FALSE(CCShaderCache::sharedShaderCache()->loadDefaultShader(program, 9));
  program->release();
}

TEST_F(ShaderTest, StateCacheSkipsRedundantCalls) {
  CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey("ShaderPositionColor");
  GLuint name = program->getProgram();

  // Each change made behind the cache's back survives a repeated call: that call issued nothing.
  ccGLUseProgram(name);
  // Changes GL behind the cache; the cache still believes the program is current, so the next call
  // issues nothing and GL stays at 0.
  glUseProgram(0);
  ccGLUseProgram(name);
  EXPECT_EQ(current(GL_CURRENT_PROGRAM), 0);

  // With ONE, ZERO the cache switches blending off rather than leaving it on with that function.
  ccGLBlendFunc(GL_ONE, GL_ZERO);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  glEnable(GL_BLEND);
  // The same pair again is skipped, so blending enabled behind the cache's back stays on; a
  // different pair both enables blending and sets the function.
  ccGLBlendFunc(GL_ONE, GL_ZERO);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(current(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);

  GLuint textures[2];
  glGenTextures(2, textures);
  ccGLBindTexture2D(textures[0]);
  EXPECT_EQ(current(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[0]));
  glBindTexture(GL_TEXTURE_2D, textures[1]);
  ccGLBindTexture2D(textures[0]);
  EXPECT_EQ(current(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[1]));
  // Deleting the cached texture forgets it: binding a texture of the same name binds again.
  ccGLDeleteTexture(textures[0]);
  GLuint again = 0;
  // The new name may be the one just deleted; because the delete cleared the cache's record, the
  // bind is issued anyway.
  glGenTextures(1, &again);
  ccGLBindTexture2D(again);
  EXPECT_EQ(current(GL_TEXTURE_BINDING_2D), static_cast<GLint>(again));
  ccGLDeleteTexture(again);
  glDeleteTextures(1, &textures[1]);

  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
  GLint enabled = 0;
  glGetVertexAttribiv(kCCVertexAttrib_TexCoords, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
  EXPECT_EQ(enabled, GL_TRUE);
  // The mask sets the whole enabled set: a bit left out disables that attribute.
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
  glGetVertexAttribiv(kCCVertexAttrib_TexCoords, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
  EXPECT_EQ(enabled, GL_FALSE);
}

TEST_F(ShaderTest, EnablingAttributesUnbindsAVertexArrayObjectFirst) {
  using GenFn = void (*)(GLsizei, GLuint*);
  auto gen = reinterpret_cast<GenFn>(host::glProcAddress("glGenVertexArraysOES"));
  // The entry point is fetched by name, so a driver without vertex array objects skips the test.
  if (!gen) GTEST_SKIP() << "the driver has no vertex array objects";
  GLuint vao = 0;
  gen(1, &vao);
  ccGLBindVAO(vao);
  EXPECT_EQ(current(0x85B5 /* GL_VERTEX_ARRAY_BINDING_OES */), static_cast<GLint>(vao));
  // Enabling attributes first binds vertex array 0, so the change applies to the default vertex
  // state and not to the bound object.
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
  EXPECT_EQ(current(0x85B5), 0);
}

TEST_F(ShaderTest, UniformCacheSendsOnlyChangedValues) {
  CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey("ShaderPosition_uColor");
  // Making the program current lets the direct glUniform4f below write into it.
  program->use();
  GLint colour = program->getUniformLocationForName("u_color");
  const float red[4] = {1, 0, 0, 1};
  const float blue[4] = {0, 0, 1, 1};
  // Answers true when the bytes differ from the cached copy and must be sent, false when
  // unchanged; location -1 is never sent.
  EXPECT_TRUE(program->updateUniformLocation(colour, red, sizeof red));
  EXPECT_FALSE(program->updateUniformLocation(colour, red, sizeof red));
  EXPECT_TRUE(program->updateUniformLocation(colour, blue, sizeof blue));
  EXPECT_FALSE(program->updateUniformLocation(-1, red, sizeof red));

  // Through the setter: an unchanged value is not sent again, a changed one is.
  program->setUniformLocationWith4f(colour, 0, 1, 0, 1);
  // Writes behind the uniform cache; the repeated setter call finds its cached value unchanged and
  // sends nothing, so 0.5 survives.
  glUniform4f(colour, 0.5f, 0.5f, 0.5f, 0.5f);
  program->setUniformLocationWith4f(colour, 0, 1, 0, 1);
  GLfloat got[4];
  glGetUniformfv(program->getProgram(), colour, got);
  EXPECT_EQ(got[0], 0.5f);
  program->setUniformLocationWith4f(colour, 1, 1, 1, 1);
  glGetUniformfv(program->getProgram(), colour, got);
  EXPECT_EQ(got[0], 1.0f);
}
