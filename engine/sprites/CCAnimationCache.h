// The registry of named animations. Nothing in this system registers one, so the registry stays
// empty and every look-up answers null; sprites ask it by name all the same.
#pragma once

#include "engine/base/CCObject.h"

namespace canvas {

class CCDictionary;

class CCAnimationCache : public CCObject {
 public:
  CCAnimationCache();
  ~CCAnimationCache() override;

  // Created on first use with an empty registry.
  static CCAnimationCache* sharedAnimationCache();
  static void purgeSharedAnimationCache();

  bool init();
  // The animation registered under the name; null here, since none is.
  CCObject* animationByName(const char* name);

 private:
  CCDictionary* animations_;  // retained
};

}  // namespace canvas
