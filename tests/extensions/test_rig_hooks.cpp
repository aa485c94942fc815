// Test stand-ins for the engine glue of the skeletal-animation runtime, linked into the runtime's
// test program in place of the engine's: files are read from disk as they are, and a page
// "texture" only has the size test_rig_hooks.h gives it.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "test_rig_hooks.h"

char* rigReadFile(const char* path, int* outLength) {
  *outLength = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  char* data = static_cast<char*>(rigMalloc(bytes.size() + 1));
  std::memcpy(data, bytes.data(), bytes.size());
  data[bytes.size()] = '\0';
  *outLength = static_cast<int>(bytes.size());
  return data;
}

void rigAtlasPageCreateTexture(RigAtlasPage* page, const char* path) {
  rigtest::createdTextures().push_back(path);
  auto found = rigtest::pageSizes().find(path);
  std::pair<int, int> size = found == rigtest::pageSizes().end() ? std::make_pair(256, 256) : found->second;
  if (size.first <= 0) return;
  page->rendererObject = new std::string(path);
  ++rigtest::liveTextures();
  page->width = size.first;
  page->height = size.second;
}

void rigAtlasPageDisposeTexture(RigAtlasPage* page) {
  if (!page->rendererObject) return;
  delete static_cast<std::string*>(page->rendererObject);
  page->rendererObject = nullptr;
  --rigtest::liveTextures();
}
