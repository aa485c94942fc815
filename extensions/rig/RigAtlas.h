// Texture atlases of the skeletal-animation runtime: pages (texture images) and named regions
// read from an atlas text file. Each page's texture comes from the engine's page-texture hook.
#pragma once

enum RigAtlasFormat : int {
  RIG_ATLAS_ALPHA, RIG_ATLAS_INTENSITY, RIG_ATLAS_LUMINANCE_ALPHA, RIG_ATLAS_RGB565,
  RIG_ATLAS_RGBA4444, RIG_ATLAS_RGB888, RIG_ATLAS_RGBA8888,
};

enum RigAtlasFilter : int {
  RIG_ATLAS_NEAREST, RIG_ATLAS_LINEAR, RIG_ATLAS_MIPMAP, RIG_ATLAS_MIPMAP_NEAREST_NEAREST,
  RIG_ATLAS_MIPMAP_LINEAR_NEAREST, RIG_ATLAS_MIPMAP_NEAREST_LINEAR, RIG_ATLAS_MIPMAP_LINEAR_LINEAR,
};

// Wrap codes.
enum { RIG_ATLAS_WRAP_NONE = 0, RIG_ATLAS_CLAMP_TO_EDGE = 1, RIG_ATLAS_REPEAT = 2 };

struct RigAtlasPage {
  const char* name;  // the image file name as written
  int format;        // RigAtlasFormat, or -1
  int minFilter, magFilter;  // RigAtlasFilter, or -1
  int uWrap, vWrap;
  void* rendererObject;  // the engine's texture atlas for the page (held by the texture hooks)
  int width, height;     // texture size in pixels
  RigAtlasPage* next;
};

struct RigAtlasRegion {
  const char* name;
  int x, y;           // top-left pixel in the page
  int width, height;  // packed size
  float u, v, u2, v2;
  int offsetX, offsetY;
  int origWidth, origHeight;
  int index;
  int rotate;
  int* splits;  // null or left, right, top, bottom (owned)
  int* pads;    // null or 4 values (owned)
  RigAtlasPage* page;
  RigAtlasRegion* next;
};

struct RigAtlas {
  RigAtlasPage* pages;      // file order
  RigAtlasRegion* regions;  // file order
};

// Null when the file cannot be read or is malformed, or when a page's image cannot be loaded.
RigAtlas* rigAtlasReadFile(const char* path);
// Reads length bytes of atlas text; page images are looked up in directory.
RigAtlas* rigAtlasRead(const char* text, int length, const char* directory);
// Releases pages (through the texture-dispose hook) and regions.
void rigAtlasDispose(RigAtlas* self);
RigAtlasRegion* rigAtlasFindRegion(const RigAtlas* self, const char* name);

RigAtlasPage* rigAtlasPageCreate(const char* name);
void rigAtlasPageDispose(RigAtlasPage* self);
RigAtlasRegion* rigAtlasRegionCreate();
void rigAtlasRegionDispose(RigAtlasRegion* self);
