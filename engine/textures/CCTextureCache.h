// Turns each image file into a texture once: textures keyed by the file's full path (or by a
// caller's key resolved to a full path), loaded by extension (PVR, ETC, or the image decoder),
// and dropped when nothing else holds them. Main thread, GL context current.
#pragma once

#include "engine/base/CCObject.h"

namespace canvas {

class CCDictionary;
class CCImage;
class CCTexture2D;

class CCTextureCache : public CCObject {
 public:
  CCTextureCache();
  ~CCTextureCache() override;

  static CCTextureCache* sharedTextureCache();
  // Releases the cache (and with it every texture that nothing else holds).
  static void purgeSharedTextureCache();

  // The texture of a file, loaded on first use and owned by the cache (retain to keep it);
  // null for a missing or undecodable file or one larger than the maximum texture size.
  CCTexture2D* addImage(const char* path);
  CCTexture2D* addPVRImage(const char* path);
  // ETC files do not load on this platform: null.
  CCTexture2D* addETCImage(const char* path);
  // A texture made from an image, cached under the key's full path when a key is given (the
  // cached one is returned when present). Null when the texture cannot be made; nothing is
  // cached then. Without a key the caller owns the new texture.
  CCTexture2D* addImageWithKey(CCImage* image, const char* key);
  // The texture cached under the key's full path, or null.
  CCTexture2D* textureForKey(const char* key);
  // Drops every texture held by nothing but the cache.
  void removeUnusedTextures();
  void removeTextureForKey(const char* key);

 private:
  CCDictionary* textures;  // owned; holds one reference to each texture
};

}  // namespace canvas
