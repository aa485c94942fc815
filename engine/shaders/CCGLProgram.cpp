// Shader compilation, linking (with its status checked) and the uniform cache (uthash by location).
#include "engine/shaders/CCGLProgram.h"

#include <uthash.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/matrix/mat4.h"
#include "engine/matrix/matrix.h"
#include "engine/shaders/ccGLStateCache.h"

namespace canvas {

const char* const kCCUniformPMatrix_s = "CC_PMatrix";
const char* const kCCUniformMVMatrix_s = "CC_MVMatrix";
const char* const kCCUniformMVPMatrix_s = "CC_MVPMatrix";
const char* const kCCUniformTime_s = "CC_Time";
const char* const kCCUniformSinTime_s = "CC_SinTime";
const char* const kCCUniformCosTime_s = "CC_CosTime";
const char* const kCCUniformRandom01_s = "CC_Random01";
const char* const kCCUniformSampler_s = "CC_Texture0";


// One cache node per uniform location, keyed by location for HASH_FIND_INT; value is a malloc'ed
// buffer of exactly bytes length, freed in freeUniformCache.
struct tHashUniformEntry {
  GLint location;  // the key
  void* value;     // owned copy of the bytes last sent
  unsigned int bytes;
  UT_hash_handle hh;
};

namespace {

// Prepended to every shader source, so programs can use the CC_* matrix, time and random uniforms
// without declaring them.
const char* const kBuiltinUniformBlock =
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "uniform vec4 CC_Time;\n"
    "uniform vec4 CC_SinTime;\n"
    "uniform vec4 CC_CosTime;\n"
    "uniform vec4 CC_Random01;\n"
    "//CC INCLUDES END\n\n";

// Sizes the buffer from the driver's reported log length; rebuilding the result through c_str()
// cuts it at the terminating null the driver writes, so no trailing '\0' is carried.
std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) glGetShaderInfoLog(shader, length, nullptr, &text[0]);
  return text.c_str();
}

// Same pattern for the source, which includes the prepended precision line and built-in block, so
// the logged text shows exactly what was compiled.
std::string shaderSource(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) glGetShaderSource(shader, length, nullptr, &text[0]);
  return text.c_str();
}

}  // namespace

CCGLProgram::CCGLProgram()
    : program_(0), vertShader_(0), fragShader_(0), hashForUniforms_(nullptr), usesTime_(false) {
  // Built-in locations read as 0 until updateUniforms fills them.
  std::memset(uniforms_, 0, sizeof(uniforms_));
}

// After a successful link the shader handles are already zero; these checks cover a program
// destroyed after a failed init or without linking.
CCGLProgram::~CCGLProgram() {
  if (vertShader_) glDeleteShader(vertShader_);
  if (fragShader_) glDeleteShader(fragShader_);
  if (program_) ccGLDeleteProgram(program_);
  freeUniformCache();
}

// HASH_ITER's tmp lets the current entry be deleted and freed during the walk; hashForUniforms_
// ends null.
void CCGLProgram::freeUniformCache() {
  tHashUniformEntry* entry = nullptr;
  tHashUniformEntry* tmp = nullptr;
  HASH_ITER(hh, hashForUniforms_, entry, tmp) {
    HASH_DEL(hashForUniforms_, entry);
    free(entry->value);
    free(entry);
  }
}

bool CCGLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
  program_ = glCreateProgram();
  // Zeroed first so a null source leaves its slot empty and it is skipped when attaching.
  vertShader_ = fragShader_ = 0;
  if (vertexSource && !compileShader(&vertShader_, GL_VERTEX_SHADER, vertexSource)) {
    CCLog("GL: failed to compile the vertex shader");
    // Early returns leave program_ and any shader already created for the destructor to delete.
    return false;
  }
  if (fragmentSource && !compileShader(&fragShader_, GL_FRAGMENT_SHADER, fragmentSource)) {
    CCLog("GL: failed to compile the fragment shader");
    return false;
  }
  if (vertShader_) glAttachShader(program_, vertShader_);
  if (fragShader_) glAttachShader(program_, fragShader_);
  // Drops cached values so a reused object does not skip sending uniforms whose values happen to
  // match those sent to its earlier program.
  freeUniformCache();
  return true;
}

bool CCGLProgram::compileShader(GLuint* shader, GLenum type, const char* source) {
  if (!source) return false;
  // Three null-terminated strings (no length array): a default precision, high for vertex and
  // medium for fragment, then the built-in block, then the caller's source.
  const char* sources[] = {
      type == GL_VERTEX_SHADER ? "precision highp float;\n" : "precision mediump float;\n",
      kBuiltinUniformBlock,
      source,
  };
  *shader = glCreateShader(type);
  glShaderSource(*shader, 3, sources, nullptr);
  glCompileShader(*shader);
  GLint status = GL_FALSE;
  glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
  // A failed compile still leaves its handle in *shader, which the destructor deletes.
  if (status != GL_TRUE) {
    CCLog("GL: shader did not compile: %s", shaderLog(*shader).c_str());
    CCLog("GL: its source:\n%s", shaderSource(*shader).c_str());
  }
  return status == GL_TRUE;
}

void CCGLProgram::addAttribute(const char* name, GLuint index) {
  // glBindAttribLocation applies at the next glLinkProgram, so a binding made after link has no
  // effect until a relink.
  glBindAttribLocation(program_, index, name);
}

bool CCGLProgram::link() {
  glLinkProgram(program_);
  // The linked program keeps the compiled code, so the shaders are released right after linking
  // whatever the status; zeroing stops the destructor from deleting them again.
  if (vertShader_) glDeleteShader(vertShader_);
  if (fragShader_) glDeleteShader(fragShader_);
  vertShader_ = fragShader_ = 0;
  GLint status = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &status);
  if (status != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) glGetProgramInfoLog(program_, length, nullptr, &text[0]);
    CCLog("GL: program %u did not link: %s", program_, text.c_str());
    return false;
  }
  return true;
}

void CCGLProgram::updateUniforms() {
  uniforms_[kCCUniformPMatrix] = glGetUniformLocation(program_, kCCUniformPMatrix_s);
  uniforms_[kCCUniformMVMatrix] = glGetUniformLocation(program_, kCCUniformMVMatrix_s);
  uniforms_[kCCUniformMVPMatrix] = glGetUniformLocation(program_, kCCUniformMVPMatrix_s);
  uniforms_[kCCUniformTime] = glGetUniformLocation(program_, kCCUniformTime_s);
  uniforms_[kCCUniformSinTime] = glGetUniformLocation(program_, kCCUniformSinTime_s);
  uniforms_[kCCUniformCosTime] = glGetUniformLocation(program_, kCCUniformCosTime_s);
  // True when any of the three time uniforms is active (glGetUniformLocation answers -1
  // otherwise); this gates the time computation in setUniformsForBuiltins.
  usesTime_ = uniforms_[kCCUniformTime] != -1 || uniforms_[kCCUniformSinTime] != -1 ||
              uniforms_[kCCUniformCosTime] != -1;
  uniforms_[kCCUniformRandom01] = glGetUniformLocation(program_, kCCUniformRandom01_s);
  uniforms_[kCCUniformSampler] = glGetUniformLocation(program_, kCCUniformSampler_s);
  // The program must be current for glUniform1i; if CC_Texture0 is absent, its -1 location makes
  // the set a no-op through the cache.
  use();
  setUniformLocationWith1i(uniforms_[kCCUniformSampler], 0);
}

void CCGLProgram::use() { ccGLUseProgram(program_); }

GLint CCGLProgram::getUniformLocationForName(const char* name) const {
  return name ? glGetUniformLocation(program_, name) : -1;
}

bool CCGLProgram::updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes) {
  // Rejecting negative locations makes every setter a no-op for uniforms the program lacks.
  if (location < 0) return false;
  tHashUniformEntry* entry = nullptr;
  HASH_FIND_INT(hashForUniforms_, &location, entry);
  // The first value for a location is always stored and reported as changed, so it is sent once.
  if (!entry) {
    entry = static_cast<tHashUniformEntry*>(calloc(1, sizeof(tHashUniformEntry)));
    entry->location = location;
    entry->value = malloc(bytes);
    std::memcpy(entry->value, data, bytes);
    entry->bytes = bytes;
    HASH_ADD_INT(hashForUniforms_, location, entry);
    return true;
  }
  // Example: two identical setUniformLocationWith4f calls; the second finds 16 equal bytes,
  // returns false and nothing is sent to GL.
  if (entry->bytes == bytes && std::memcmp(entry->value, data, bytes) == 0) return false;
  // A size change (say 4 bytes, then 64) replaces the buffer; the same size reuses it and only
  // copies.
  if (entry->bytes != bytes) {
    free(entry->value);
    entry->value = malloc(bytes);
    entry->bytes = bytes;
  }
  std::memcpy(entry->value, data, bytes);
  return true;
}

void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
  if (updateUniformLocation(location, &i1, sizeof(i1))) glUniform1i(location, i1);
}

void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
  if (updateUniformLocation(location, &f1, sizeof(f1))) glUniform1f(location, f1);
}

void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
  GLfloat floats[4] = {f1, f2, f3, f4};
  if (updateUniformLocation(location, floats, sizeof(floats))) glUniform4f(location, f1, f2, f3, f4);
}

void CCGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int count) {
  // The compared bytes cover all count vectors, so a change in any element resends the whole
  // array.
  if (updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * count))
    glUniform4fv(location, static_cast<GLsizei>(count), floats);
}

void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices,
                                                  unsigned int count) {
  if (updateUniformLocation(location, matrices, sizeof(GLfloat) * 16 * count))
    glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices);
}

void CCGLProgram::setUniformsForBuiltins() {
  mxMat4 projection, modelview, mvp;
  mxGLGetMatrix(MX_GL_PROJECTION, &projection);
  mxGLGetMatrix(MX_GL_MODELVIEW, &modelview);
  // mvp is projection times modelview, read from the matrix stacks at call time, so call this once
  // the draw's transforms are set.
  mxMat4Multiply(&mvp, &projection, &modelview);
  setUniformLocationWithMatrix4fv(uniforms_[kCCUniformPMatrix], projection.mat, 1);
  setUniformLocationWithMatrix4fv(uniforms_[kCCUniformMVMatrix], modelview.mat, 1);
  setUniformLocationWithMatrix4fv(uniforms_[kCCUniformMVPMatrix], mvp.mat, 1);
  if (usesTime_) {
    CCDirector* director = CCDirector::sharedDirector();
    // Seconds from the frame count: 120 frames at 1/60 give t = 2, so CC_Time = (0.2, 2, 4, 8) and
    // CC_SinTime = (0.25, 0.5, 1, sin 2).
    float t = static_cast<float>(static_cast<double>(director->getTotalFrames()) *
                                 director->getAnimationInterval());
    setUniformLocationWith4f(uniforms_[kCCUniformTime], t / 10.0f, t, t * 2, t * 4);
    setUniformLocationWith4f(uniforms_[kCCUniformSinTime], t / 8.0f, t / 4.0f, t / 2.0f, std::sin(t));
    setUniformLocationWith4f(uniforms_[kCCUniformCosTime], t / 8.0f, t / 4.0f, t / 2.0f, std::cos(t));
  }
  if (uniforms_[kCCUniformRandom01] != -1) {
    float r[4];
    // Each rand() result is scaled by 2^-31, giving four values in [0, 1) when rand() stays below
    // 2^31; new values are drawn on every call.
    for (float& v : r) v = static_cast<float>(rand()) * 4.656612873077392578125e-10f;  // x 2^-31
    setUniformLocationWith4f(uniforms_[kCCUniformRandom01], r[0], r[1], r[2], r[3]);
  }
}

}  // namespace canvas
