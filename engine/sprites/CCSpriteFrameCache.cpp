// The sprite-frame cache and the sprite-sheet reader.
#include "engine/sprites/CCSpriteFrameCache.h"

#include <cmath>

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCLogOnce.h"
#include "engine/base/CCString.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/sprites/CCSpriteFrame.h"
#include "engine/textures/CCTextureCache.h"
#include "host/foundation/Printable.h"

namespace canvas {
namespace {

CCSpriteFrameCache* g_sharedSpriteFrameCache = nullptr;

// A missing key reads as the empty string.
const CCString* text(CCDictionary* dictionary, const char* key) { return dictionary->valueForKey(key); }

int formatOf(CCDictionary* sheet) {
  CCDictionary* metadata = dynamic_cast<CCDictionary*>(sheet->objectForKey("metadata"));
  return metadata ? text(metadata, "format")->intValue() : 0;
}

}  // namespace

CCSpriteFrameCache::CCSpriteFrameCache() : spriteFrames_(nullptr), aliases_(nullptr) {}

CCSpriteFrameCache::~CCSpriteFrameCache() {
  if (spriteFrames_) spriteFrames_->release();
  if (aliases_) aliases_->release();
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
  if (!g_sharedSpriteFrameCache) {
    g_sharedSpriteFrameCache = new CCSpriteFrameCache();
    g_sharedSpriteFrameCache->init();
  }
  return g_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
  if (g_sharedSpriteFrameCache) g_sharedSpriteFrameCache->release();
  g_sharedSpriteFrameCache = nullptr;
}

bool CCSpriteFrameCache::init() {
  spriteFrames_ = new CCDictionary();
  aliases_ = new CCDictionary();
  loadedFileNames_.clear();
  return true;
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
  if (!plist || loadedFileNames_.count(plist)) return;
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  const std::string fullPath = files->fullPathForFilename(plist);
  CCDictionary* sheet = files->createCCDictionaryWithContentsOfFile(fullPath);
  if (!sheet) {
    // Every sprite of the sheet will be missing: say which sheet, once.
    if (!files->isFileExist(fullPath))
      CCLogOnce("sheet:" + fullPath, "CCSpriteFrameCache: no sprite sheet \"%s\"",
                host::printable(plist).c_str());
    else
      CCLogOnce("sheet:" + fullPath, "CCSpriteFrameCache: the sprite sheet \"%s\" cannot be read",
                host::printable(fullPath).c_str());
    // Nothing is recorded in loadedFileNames_ on this path, so a later call with the same name
    // tries the file again.
    return;
  }

  std::string texturePath;
  CCDictionary* metadata = dynamic_cast<CCDictionary*>(sheet->objectForKey("metadata"));
  const std::string textureFileName = metadata ? text(metadata, "textureFileName")->text() : std::string();
  // A named texture is looked up relative to the sheet's own path; a null result leaves
  // texturePath empty, and that empty path is what addImage receives.
  if (!textureFileName.empty()) {
    const char* path = files->fullPathFromRelativeFile(textureFileName.c_str(), plist);
    texturePath = path ? path : "";
  } else {
    // Without a named texture, the sheet's name is used with its last extension swapped:
    // "ui/icons.plist" becomes "ui/icons.png", and "atlas" (no dot) becomes "atlas.png".
    texturePath = plist;
    const size_t dot = texturePath.rfind('.');
    if (dot != std::string::npos) texturePath.erase(dot);
    texturePath += ".png";
  }

  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
  // The sheet is marked as loaded only when its texture was obtained, so a sheet whose image is
  // missing is read again on the next call.
  if (texture) {
    addSpriteFramesWithDictionary(sheet, texture);
    loadedFileNames_.insert(plist);
  }
  // The parsed sheet is released whether or not its texture loaded, once its frames have been
  // built.
  sheet->release();
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(CCDictionary* dictionary, CCTexture2D* texture) {
  if (!dictionary) return;
  // A sheet without a metadata dictionary counts as format 0. Any format outside 0 to 3 adds no
  // frames.
  const int format = formatOf(dictionary);
  if (format < 0 || format > 3) return;
  CCDictionary* frames = dynamic_cast<CCDictionary*>(dictionary->objectForKey("frames"));
  if (!frames) return;

  for (CCDictElement* element : *frames) {
    CCDictionary* f = dynamic_cast<CCDictionary*>(element->getObject());
    const std::string name = element->getStringKey();
    // A name already in the cache is skipped, so the first sheet that defines a name keeps it. The
    // aliases of a skipped frame are not registered either.
    if (!f || spriteFrames_->objectForKey(name)) continue;

    CCRectangle rect;
    bool rotated = false;
    CCPoint offset;
    CCExtent original;
    switch (format) {
      // Format 0 keeps each number under its own key. The original size takes absolute values, so
      // an originalWidth of -32 gives 32.
      case 0:
        rect = CCRectangle(text(f, "x")->floatValue(), text(f, "y")->floatValue(),
                           text(f, "width")->floatValue(), text(f, "height")->floatValue());
        offset = CCPoint(text(f, "offsetX")->floatValue(), text(f, "offsetY")->floatValue());
        original = CCExtent(static_cast<float>(std::abs(text(f, "originalWidth")->intValue())),
                            static_cast<float>(std::abs(text(f, "originalHeight")->intValue())));
        break;
      // Formats 1 and 2 keep the rectangle, offset and source size as strings. Only format 2 reads
      // "rotated", so format 1 frames are never rotated.
      case 1:
      case 2:
        rect = ccRectangleFromString(text(f, "frame")->text());
        rotated = format == 2 && text(f, "rotated")->boolValue();
        offset = ccPointFromString(text(f, "offset")->text());
        original = ccExtentFromString(text(f, "sourceSize")->text());
        break;
      // Format 3 takes the position from "textureRect" but the size from "spriteSize": a
      // textureRect at (4,8) with a spriteSize of 30x40 gives the rect (4,8,30,40).
      default: {
        const CCExtent spriteSize = ccExtentFromString(text(f, "spriteSize")->text());
        const CCRectangle textureRect = ccRectangleFromString(text(f, "textureRect")->text());
        rect = CCRectangle(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
        rotated = text(f, "textureRotated")->boolValue();
        offset = ccPointFromString(text(f, "spriteOffset")->text());
        original = ccExtentFromString(text(f, "spriteSourceSize")->text());
        // Each alias text is mapped to this frame's name. The loop stops at the first null entry
        // and skips entries that are not strings.
        if (CCArray* aliases = dynamic_cast<CCArray*>(f->objectForKey("aliases"))) {
          for (CCObject* object : *aliases) {
            if (!object) break;
            if (CCString* alias = dynamic_cast<CCString*>(object)) {
              aliases_->setObject(CCString::create(name), alias->text());
            }
          }
        }
        break;
      }
    }
    // The frame is initialised before it is stored, and the reference from new is released after
    // it is stored in spriteFrames_.
    CCSpriteFrame* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, original);
    spriteFrames_->setObject(frame, name);
    frame->release();
  }
}

// A real frame name takes precedence over an alias of the same text. An alias whose target frame
// is not cached gives null.
CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name) {
  if (!name) return nullptr;
  if (CCObject* frame = spriteFrames_->objectForKey(name)) return static_cast<CCSpriteFrame*>(frame);
  CCString* target = dynamic_cast<CCString*>(aliases_->objectForKey(name));
  if (!target) return nullptr;
  return static_cast<CCSpriteFrame*>(spriteFrames_->objectForKey(target->text()));
}

}  // namespace canvas
