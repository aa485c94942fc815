// The runtime's file-reading hook: skeleton and atlas files read plain, taken out of a zip
// archive, or deciphered (".qf9") with the asset key that the zip utilities hold.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/CCFileUtils.h"
#include "engine/support/ZipUtils.h"
#include "extensions/rig/RigExtension.h"

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

// XXTEA (corrected block TEA) decipherment of n >= 2 words in place.
void decipherWords(uint32_t* v, uint32_t n, const uint32_t key[4]) {
  uint32_t rounds = 6 + 52 / n;
  uint32_t sum = rounds * kDelta;
  uint32_t y = v[0];
  uint32_t z;
  do {
    uint32_t e = (sum >> 2) & 3;
    uint32_t p;
    for (p = n - 1; p > 0; --p) {
      z = v[p - 1];
      y = v[p] -= (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
    }
    z = v[n - 1];
    y = v[0] -= (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
    sum -= kDelta;
  } while (--rounds);
}

void decipherSkeleton(unsigned char* bytes, int size) {
  int n = size / 4;
  if (n < 2) return;
  uint32_t key[4];
  for (int i = 0; i < 4; ++i) key[i] = canvas::ccGetCCZKeyPart(i);
  std::vector<uint32_t> words(static_cast<size_t>(n));
  std::memcpy(words.data(), bytes, words.size() * 4);
  decipherWords(words.data(), static_cast<uint32_t>(n), key);
  std::memcpy(bytes, words.data(), words.size() * 4);
}

}  // namespace

char* rigReadFile(const char* path, int* outLength) {
  *outLength = 0;
  if (!path) return nullptr;
  canvas::CCFileUtils* files = canvas::CCFileUtils::sharedFileUtils();
  std::string name = path;
  unsigned long size = 0;
  unsigned char* bytes = nullptr;
  bool enciphered = false;

  size_t zip = name.find(".zip");
  if (zip != std::string::npos) {
    std::string entry = name.substr(0, zip) + ".json";
    std::string archive = files->fullPathForFilename(name);
    bytes = files->getFileDataFromZip(archive.c_str(), entry.c_str(), &size);
  } else {
    enciphered = name.find(".qf9") != std::string::npos;
    bytes = files->getFileData(files->fullPathForFilename(name).c_str(), "r", &size);
  }
  // Lengths are 32-bit counts; anything larger is no skeleton or atlas.
  if (!bytes || size > 0x7FFFFFFFul) {
    delete[] bytes;
    return nullptr;
  }
  int length = static_cast<int>(size);
  if (enciphered) decipherSkeleton(bytes, length);

  // A copy on the runtime's allocator with a terminating zero, so text parsers stop at the end.
  char* data = static_cast<char*>(rigMalloc(size + 1));
  if (data) {
    if (size) std::memcpy(data, bytes, size);
    data[size] = '\0';
    *outLength = length;
  }
  delete[] bytes;
  return data;
}
