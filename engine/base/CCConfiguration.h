// The engine's record of what the GPU can do (typed fields for the texture code) and of its
// settings (a text-keyed value dictionary: the "canvas." entries and, once probed, the "gl."
// entries). One instance, created on first use; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CCObject.h"

namespace canvas {

class CCDictionary;

class CCConfiguration : public CCObject {
 public:
  ~CCConfiguration() override;

  // The one instance, created (and initialised) on first use.
  static CCConfiguration* sharedConfiguration();
  // Releases the instance; the next sharedConfiguration makes a new one.
  static void purgeConfiguration();

  // Creates the value dictionary with "canvas.version", "canvas.compiled_with_profiler" and
  // "canvas.compiled_with_gl_state_cache". Always true.
  bool init();

  // Fills the GL fields and the "gl." entries from the current GL context; probing again
  // refreshes every entry. Needs a current context. Defined with the GL code in
  // CCConfigurationGPU.cpp.
  void probeGPU();

  // Plain substring search in the driver's extensions text; false before probing.
  bool hasGLExtension(const std::string& name) const;

  int getMaxTextureSize() const { return maxTextureSize_; }
  bool supportsNPOT() const { return supportsNPOT_; }
  bool supportsPVRTC() const { return supportsPVRTC_; }
  bool supportsBGRA8888() const { return supportsBGRA8888_; }

  // The text of a CCString value; otherwise the default.
  const char* getText(const std::string& key, const char* defaultValue = nullptr) const;
  // A CCBool's value or a CCString's boolValue; otherwise the default.
  bool getBool(const std::string& key, bool defaultValue = false) const;
  // A CCDouble's or CCInteger's value or a CCString's doubleValue; otherwise the default.
  double getNumber(const std::string& key, double defaultValue = 0.0) const;

  // The value dictionary (text keys). Not retained for the caller.
  CCDictionary* getValues() const { return values_; }

 private:
  CCConfiguration();

  int32_t maxTextureSize_ = 0;
  bool supportsPVRTC_ = false;
  bool supportsNPOT_ = false;
  bool supportsBGRA8888_ = false;
  bool supportsDiscardFramebuffer_ = false;
  bool supportsShareableVAO_ = false;
  int32_t maxSamplesAllowed_ = 0;
  int32_t maxTextureUnits_ = 0;
  const char* glExtensions_ = nullptr;  // the driver's text; not owned
  CCDictionary* values_ = nullptr;      // retained
};

}  // namespace canvas
