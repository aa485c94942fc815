// The GPU probe of the configuration: what the current GL context reports about itself.
#include <GLES2/gl2.h>

#include <string>

#include "engine/base/CCBool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCString.h"

namespace canvas {
namespace {

// GL_MAX_SAMPLES_APPLE: drivers without that extension answer an error and leave the value 0.
constexpr GLenum kMaxSamplesApple = 0x8D57;

std::string glText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}

GLint glInteger(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  glGetError();  // an unknown name leaves its error behind; it must not leak to later checks
  return value;
}

}  // namespace

void CCConfiguration::probeGPU() {
  values_->setObject(CCString::create(glText(GL_VENDOR)), "gl.vendor");
  values_->setObject(CCString::create(glText(GL_RENDERER)), "gl.renderer");
  values_->setObject(CCString::create(glText(GL_VERSION)), "gl.version");

  glExtensions_ = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));

  maxTextureSize_ = glInteger(GL_MAX_TEXTURE_SIZE);
  values_->setObject(CCInteger::create(maxTextureSize_), "gl.max_texture_size");
  maxTextureUnits_ = glInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
  values_->setObject(CCInteger::create(maxTextureUnits_), "gl.max_texture_units");
  maxSamplesAllowed_ = glInteger(kMaxSamplesApple);
  values_->setObject(CCInteger::create(maxSamplesAllowed_), "gl.max_samples_allowed");

  supportsPVRTC_ = hasGLExtension("GL_IMG_texture_compression_pvrtc");
  values_->setObject(CCBool::create(supportsPVRTC_), "gl.supports_PVRTC");
  supportsNPOT_ = true;
  values_->setObject(CCBool::create(supportsNPOT_), "gl.supports_NPOT");
  supportsBGRA8888_ = hasGLExtension("GL_IMG_texture_format_BGRA888");
  values_->setObject(CCBool::create(supportsBGRA8888_), "gl.supports_BGRA8888");
  supportsDiscardFramebuffer_ = hasGLExtension("GL_EXT_discard_framebuffer");
  values_->setObject(CCBool::create(supportsDiscardFramebuffer_), "gl.supports_discard_framebuffer");
  supportsShareableVAO_ = hasGLExtension("vertex_array_object");
  values_->setObject(CCBool::create(supportsShareableVAO_), "gl.supports_vertex_array_object");
}

}  // namespace canvas
