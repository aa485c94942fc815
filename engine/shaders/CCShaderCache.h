// The process-wide cache of the built-in programs, by name. Created on first request, released by
// the director's purge.
#pragma once

#include "engine/base/CCDictionary.h"
#include "engine/base/CCObject.h"
#include "engine/shaders/CCGLProgram.h"

namespace canvas {

class CCShaderCache : public CCObject {
 public:
  CCShaderCache();
  ~CCShaderCache() override;

  // The cache, created (with the nine built-in programs) on first use. Needs a current GL context.
  static CCShaderCache* sharedShaderCache();
  // Releases the cache and every program in it.
  static void purgeSharedShaderCache();

  bool init();
  // Builds the built-in programs; one that fails to build is logged and left out of the cache.
  void loadDefaultShaders();
  // Builds the program of one type (0 to 8) into program; false when a shader does not compile,
  // the program does not link or the type is unknown.
  bool loadDefaultShader(CCGLProgram* program, int type);
  // Null when no program is stored under the name.
  CCGLProgram* programForKey(const char* key);

 private:
  CCDictionary* programs_;  // retained; holds the only reference to each program
};

}  // namespace canvas
