// The shader cache and the attribute bindings of the built-in programs.
#include "engine/shaders/CCShaderCache.h"

#include <cstring>

#include "engine/base/CCLog.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/shaders/ccShaders.h"

namespace canvas {
namespace {

// Lazily created singleton; purgeSharedShaderCache releases it and resets it to null, so the next
// sharedShaderCache builds a fresh, empty cache.
CCShaderCache* g_sharedShaderCache = nullptr;

}  // namespace

CCShaderCache::CCShaderCache() : programs_(nullptr) {}

CCShaderCache::~CCShaderCache() {
  if (programs_) programs_->release();
}

CCShaderCache* CCShaderCache::sharedShaderCache() {
  if (!g_sharedShaderCache) {
    g_sharedShaderCache = new CCShaderCache();
    if (!g_sharedShaderCache->init()) {
      g_sharedShaderCache->release();
      g_sharedShaderCache = nullptr;
    }
  }
  return g_sharedShaderCache;
}

void CCShaderCache::purgeSharedShaderCache() {
  if (g_sharedShaderCache) g_sharedShaderCache->release();
  g_sharedShaderCache = nullptr;
}

bool CCShaderCache::init() {
  // Holds built programs under their ccShaderName key; released in the destructor.
  programs_ = new CCDictionary();
  // The built-in programs are built at their first request: a start compiles only those its
  // first scene draws with.
  tried_.fill(false);
  return true;
}

void CCShaderCache::loadDefaultShaders() {
  // Builds every type regardless of tried_, including types already built or already tried.
  for (int type = 0; type < kCCShaderType_MAX; ++type) buildDefaultShader(type);
}

CCGLProgram* CCShaderCache::buildDefaultShader(int type) {
  // Marked before the attempt, so a failure also counts and programForKey will not retry it.
  tried_[type] = true;
  CCGLProgram* program = new CCGLProgram();
  CCGLProgram* stored = nullptr;
  if (loadDefaultShader(program, type)) {
    programs_->setObject(program, ccShaderName(type));
    stored = program;
  } else {
    CCLog("GL: the built-in program \"%s\" is not available", ccShaderName(type));
  }
  // Drops the reference taken by new; on success programs_ keeps the program, on failure this
  // destroys it and null is returned.
  program->release();
  return stored;
}

bool CCShaderCache::loadDefaultShader(CCGLProgram* program, int type) {
  // Out-of-range types return false before any GL work.
  if (!program || type < 0 || type >= kCCShaderType_MAX) return false;
  if (!program->initWithVertexShaderByteArray(ccShaderVertexSource(type), ccShaderFragmentSource(type)))
    return false;
  // Each type binds just its own set of attributes to the fixed kCCVertexAttrib_* indices; the
  // bindings must come before link to apply.
  switch (type) {
    case 2:
      program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
      program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
      break;
    case 3:
    case 4:
      program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
      program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
      break;
    case 6:
      program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
      break;
    case 7:
      program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
      // This type's texture-coordinate attribute is bound by the literal name "a_texcoord" rather
      // than by the shared constant.
      program->addAttribute("a_texcoord", kCCVertexAttrib_TexCoords);
      program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
      break;
    default:  // 0, 1, 5, 8
      program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
      program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
      program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
      break;
  }
  if (!program->link()) return false;
  // Uniform locations can be queried only once the link has succeeded.
  program->updateUniforms();
  return true;
}

CCGLProgram* CCShaderCache::programForKey(const char* key) {
  if (!key) return nullptr;
  if (auto* program = static_cast<CCGLProgram*>(programs_->objectForKey(key))) return program;
  // A built-in program not yet asked for is built now; one that failed is not tried again.
  for (int type = 0; type < kCCShaderType_MAX; ++type) {
    // Example: the first request for a built-in name builds it; if that failed, tried_ is set and
    // later requests return null at once. A key matching no built-in name also gives null.
    if (std::strcmp(key, ccShaderName(type)) == 0) return tried_[type] ? nullptr : buildDefaultShader(type);
  }
  return nullptr;
}

}  // namespace canvas
