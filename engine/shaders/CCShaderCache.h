// The process-wide cache of the built-in programs, by name. Created on first request, released by
// the director's purge.
#pragma once

#include <array>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCObject.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/ccShaders.h"

namespace canvas {

class CCShaderCache : public CCObject {
 public:
  CCShaderCache();
  ~CCShaderCache() override;

  // The cache, created on first use. Each of the nine built-in programs is built at its first
  // request through programForKey. Needs a current GL context.
  static CCShaderCache* sharedShaderCache();
  // Releases the cache and every program in it.
  static void purgeSharedShaderCache();

  bool init();
  // Builds (again) every built-in program; one that fails to build is logged and left out of the
  // cache.
  void loadDefaultShaders();
  // Builds the program of one type (0 to 8) into program; false when a shader does not compile,
  // the program does not link or the type is unknown.
  bool loadDefaultShader(CCGLProgram* program, int type);
  // The program stored under the name; a built-in one is built at its first request. Null when
  // there is none, or the built-in one did not build (logged once, at that request).
  CCGLProgram* programForKey(const char* key);

 private:
  // Builds and stores one built-in program; null (and a log line) when it does not build.
  CCGLProgram* buildDefaultShader(int type);

  CCDictionary* programs_;  // retained; holds the only reference to each program
  std::array<bool, kCCShaderType_MAX> tried_{};  // built-in programs already built or failed
};

}  // namespace canvas
