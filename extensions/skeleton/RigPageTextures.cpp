// The atlas reader's page-texture hooks: each page is drawn through an engine texture atlas of
// 128 quads on the page image from the texture cache.
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"
#include "extensions/rig/RigAtlas.h"
#include "extensions/rig/RigExtension.h"

void rigAtlasPageCreateTexture(RigAtlasPage* page, const char* path) {
  canvas::CCTexture2D* texture = canvas::CCTextureCache::sharedTextureCache()->addImage(path);
  if (!texture) return;  // width and height stay 0: the atlas read fails
  canvas::CCTextureAtlas* textureAtlas = canvas::CCTextureAtlas::create(texture, 128);
  if (!textureAtlas) return;
  textureAtlas->retain();
  page->rendererObject = textureAtlas;
  page->width = static_cast<int>(texture->getPixelsWide());
  page->height = static_cast<int>(texture->getPixelsHigh());
}

void rigAtlasPageDisposeTexture(RigAtlasPage* page) {
  if (!page->rendererObject) return;
  static_cast<canvas::CCTextureAtlas*>(page->rendererObject)->release();
  page->rendererObject = nullptr;
}
