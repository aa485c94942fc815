// Loading, caching and dropping textures by full path.
#include "engine/textures/CCTextureCache.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLogOnce.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/textures/CCTexture2D.h"
#include "host/foundation/Printable.h"

namespace canvas {

namespace {
// Made by the first sharedTextureCache call and released by purgeSharedTextureCache; a later
// sharedTextureCache makes a new, empty cache.
CCTextureCache* sharedCache = nullptr;

// A picture that is not there shows as nothing on the screen; the log names it, once.
CCTexture2D* warnWhenMissing(CCTexture2D* texture, const char* name, const std::string& fullPath) {
  // A non-null texture passes straight through; otherwise the message tells an absent file from
  // one that exists but cannot be read, logged once per full path.
  if (texture) return texture;
  if (!CCFileUtils::sharedFileUtils()->isFileExist(fullPath))
    CCLogOnce("image:" + fullPath, "CCTextureCache: no image file \"%s\"",
              host::printable(name ? name : "").c_str());
  else
    CCLogOnce("image:" + fullPath, "CCTextureCache: the image file \"%s\" cannot be read",
              host::printable(fullPath).c_str());
  return nullptr;
}

}  // namespace

// The cache holds the dictionary's first reference and gives it up in the destructor.
CCTextureCache::CCTextureCache() : textures(new CCDictionary()) {}

CCTextureCache::~CCTextureCache() { textures->release(); }

CCTextureCache* CCTextureCache::sharedTextureCache() {
  if (!sharedCache) sharedCache = new CCTextureCache();
  return sharedCache;
}

void CCTextureCache::purgeSharedTextureCache() {
  if (sharedCache) sharedCache->release();
  sharedCache = nullptr;
}

// The cache key is the resolved full path, so two relative names for one file share a texture. The
// extension test is a lowercase substring search anywhere in the path, tried in order:
// "Sprites.PVR.png" contains ".pvr" and goes to the PVR loader. Other names pass
// kCCImageFormatUnKnown to CCImage.
CCTexture2D* CCTextureCache::addImage(const char* path) {
  if (!path) return nullptr;
  const std::string key = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
  if (key.empty()) return nullptr;
  if (auto* cached = static_cast<CCTexture2D*>(textures->objectForKey(key))) return cached;

  std::string lower = key;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto has = [&lower](const char* part) { return lower.find(part) != std::string::npos; };
  if (has(".pvr")) return warnWhenMissing(addPVRImage(key.c_str()), path, key);
  if (has(".pkm")) return warnWhenMissing(addETCImage(key.c_str()), path, key);
  CCImageFormat format = kCCImageFormatUnKnown;
  if (has(".png"))
    format = kCCImageFormatPNG;
  else if (has(".jpg") || has(".jpeg"))
    format = kCCImageFormatJPG;
  else if (has(".tif") || has(".tiff"))
    format = kCCImageFormatTIFF;
  else if (has(".webp"))
    format = kCCImageFormatWEBP;

  auto* image = new CCImage();
  CCTexture2D* result = nullptr;
  if (image->initWithImageFile(key.c_str(), format)) {
    auto* texture = new CCTexture2D();
    if (texture->initWithImage(image)) {
      textures->setObject(texture, key);
      result = texture;
    }
    texture->release();  // the dictionary holds the only reference, or none on failure
  }
  image->release();
  return warnWhenMissing(result, path, key);
}

// Keyed by the path as given rather than its full path; addImage passes the full path, so both
// lookups agree for files reached through addImage.
CCTexture2D* CCTextureCache::addPVRImage(const char* path) {
  if (!path) return nullptr;
  if (auto* cached = static_cast<CCTexture2D*>(textures->objectForKey(path))) return cached;
  auto* texture = new CCTexture2D();
  const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
  if (!texture->initWithPVRFile(full.c_str())) {
    texture->release();
    return nullptr;
  }
  textures->setObject(texture, path);
  texture->autorelease();
  return texture;
}

// Same flow as addPVRImage, with the ETC loader.
CCTexture2D* CCTextureCache::addETCImage(const char* path) {
  if (!path) return nullptr;
  if (auto* cached = static_cast<CCTexture2D*>(textures->objectForKey(path))) return cached;
  auto* texture = new CCTexture2D();
  const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
  if (!texture->initWithETCFile(full.c_str())) {
    texture->release();
    return nullptr;
  }
  textures->setObject(texture, path);
  texture->autorelease();
  return texture;
}

// With a key, a texture cached under its full path wins and the image is ignored. Without a key
// nothing is cached and the texture comes back with the reference from new, which the caller then
// owns.
CCTexture2D* CCTextureCache::addImageWithKey(CCImage* image, const char* key) {
  std::string fullKey;
  if (key) {
    fullKey = CCFileUtils::sharedFileUtils()->fullPathForFilename(key);
    if (auto* cached = static_cast<CCTexture2D*>(textures->objectForKey(fullKey))) return cached;
  }
  auto* texture = new CCTexture2D();
  // A texture that could not be made is neither cached nor handed out as a success.
  if (!texture->initWithImage(image)) {
    texture->release();
    return nullptr;
  }
  if (key) {
    textures->setObject(texture, fullKey);
    texture->autorelease();
  }
  return texture;
}

// Only a lookup by resolved full path; nothing is loaded.
CCTexture2D* CCTextureCache::textureForKey(const char* key) {
  if (!key) return nullptr;
  return static_cast<CCTexture2D*>(
      textures->objectForKey(CCFileUtils::sharedFileUtils()->fullPathForFilename(key)));
}

// A retain count of 1 is taken to mean that only the dictionary holds the texture; removing such
// an entry gives up that last reference.
void CCTextureCache::removeUnusedTextures() {
  if (textures->count() == 0) return;
  // Collect first: removing while walking would break the walk.
  std::vector<CCDictElement*> unused;
  for (CCDictElement* element : *textures)
    if (element->getObject()->retainCount() == 1) unused.push_back(element);
  for (CCDictElement* element : unused) textures->removeElement(element);
}

// Resolved the same way as textureForKey; an absent key changes nothing.
void CCTextureCache::removeTextureForKey(const char* key) {
  if (!key) return;
  textures->removeObjectForKey(CCFileUtils::sharedFileUtils()->fullPathForFilename(key));
}

}  // namespace canvas
