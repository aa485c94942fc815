// Reads sprite-sheet property lists (formats 0 to 3), makes their frames and keeps them by name
// and by alias for sprites. The first sheet that defines a name wins; a sheet is read once until
// the cache is purged. Unreadable sheets, missing textures and unknown formats add nothing.
#pragma once

#include <set>
#include <string>

#include "engine/base/CCObject.h"

namespace canvas {

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

class CCSpriteFrameCache : public CCObject {
 public:
  CCSpriteFrameCache();
  ~CCSpriteFrameCache() override;

  // Created on first use.
  static CCSpriteFrameCache* sharedSpriteFrameCache();
  // Releases the shared cache: every frame, alias and the record of loaded sheets.
  static void purgeSharedSpriteFrameCache();

  bool init();
  // The texture is looked for beside the sheet (its "metadata" names it) or is the sheet's name
  // with ".png" in place of its extension.
  void addSpriteFramesWithFile(const char* plist);
  void addSpriteFramesWithDictionary(CCDictionary* dictionary, CCTexture2D* texture);
  // The frame of the name or of the alias; null when neither is known.
  CCSpriteFrame* spriteFrameByName(const char* name);

 private:
  CCDictionary* spriteFrames_;  // retained
  CCDictionary* aliases_;       // retained; alias -> CCString frame name
  std::set<std::string> loadedFileNames_;
};

}  // namespace canvas
