// A linked GLSL program with the engine's built-in uniforms (projection, modelview, their
// product, time, random) and a per-location cache that skips re-sending unchanged values.
#pragma once

#include <GLES2/gl2.h>

#include "engine/base/CCObject.h"
#include "engine/base/ccTypes.h"

namespace canvas {

// Built-in uniform slots, in lookup order.
enum {
  kCCUniformPMatrix,
  kCCUniformMVMatrix,
  kCCUniformMVPMatrix,
  kCCUniformTime,
  kCCUniformSinTime,
  kCCUniformCosTime,
  kCCUniformRandom01,
  kCCUniformSampler,
  kCCUniform_MAX,
};

extern const char* const kCCUniformPMatrix_s;    // "CC_PMatrix"
extern const char* const kCCUniformMVMatrix_s;   // "CC_MVMatrix"
extern const char* const kCCUniformMVPMatrix_s;  // "CC_MVPMatrix"
extern const char* const kCCUniformTime_s;       // "CC_Time"
extern const char* const kCCUniformSinTime_s;    // "CC_SinTime"
extern const char* const kCCUniformCosTime_s;    // "CC_CosTime"
extern const char* const kCCUniformRandom01_s;   // "CC_Random01"
extern const char* const kCCUniformSampler_s;    // "CC_Texture0"

// The attribute names kCCAttributeName* come from the value types header.

struct tHashUniformEntry;

class CCGLProgram : public CCObject {
 public:
  CCGLProgram();
  ~CCGLProgram() override;

  // Creates the program and compiles and attaches the given sources (either may be null).
  // False at the first shader that does not compile; its log is written through CCLog.
  bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
  // Binds an attribute name to an index; call before link.
  void addAttribute(const char* name, GLuint index);
  // Links and drops the shaders. False, with the driver's log written through CCLog, when the
  // link fails; such a program must not be used.
  bool link();
  // Looks up the built-in uniforms, selects the program and points CC_Texture0 at unit 0.
  void updateUniforms();
  void use();

  // True when the value differs from the one last sent to the location (the cache then holds
  // the new value); false for a negative location or an unchanged value.
  bool updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes);
  void setUniformLocationWith1i(GLint location, GLint i1);
  void setUniformLocationWith1f(GLint location, GLfloat f1);
  void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
  void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int count);
  void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, unsigned int count);
  // Sends the matrices of the stacks, and time and random values when the program uses them.
  void setUniformsForBuiltins();

  GLuint getProgram() const { return program_; }
  GLint getUniformLocation(int builtin) const { return uniforms_[builtin]; }
  GLint getUniformLocationForName(const char* name) const;
  bool usesTime() const { return usesTime_; }

 private:
  bool compileShader(GLuint* shader, GLenum type, const char* source);
  void freeUniformCache();

  GLuint program_;
  GLuint vertShader_;
  GLuint fragShader_;
  GLint uniforms_[kCCUniform_MAX];
  tHashUniformEntry* hashForUniforms_;
  bool usesTime_;
};

}  // namespace canvas
