// ETC texture files (".pkm"): not decoded on this platform, so loading always fails and the
// texture cache gives no texture for them.
#pragma once

#include <GLES2/gl2.h>

#include "engine/base/CCObject.h"

namespace canvas {

class CCTextureETC : public CCObject {
 public:
  // Always false.
  bool initWithFile(const char* path);
  GLuint getName() const { return name; }
  unsigned int getWidth() const { return width; }
  unsigned int getHeight() const { return height; }

 private:
  GLuint name = 0;
  unsigned int width = 0;
  unsigned int height = 0;
};

}  // namespace canvas
