// zlib inflating, gzip files, CCZ containers and their keystream cipher.
#include "engine/support/ZipUtils.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/base/CCLog.h"
#include "engine/platform/CCFileUtils.h"
#include "host/foundation/Printable.h"

namespace canvas {

namespace {

constexpr size_t kExpandedKeyWords = 1024;
constexpr size_t kDenseWords = 512;
constexpr size_t kSparseStride = 64;

uint32_t cipherKey[4] = {0, 0, 0, 0};
uint32_t expandedKey[kExpandedKeyWords];
bool expandedKeyValid = false;

// The fixed starting content of the expanded key (the asset tool starts from the same words).
void fillInitialExpandedKey() {
  uint32_t x = 0x2545F491u;
  for (size_t i = 0; i < kExpandedKeyWords; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    expandedKey[i] = x;
  }
}

// Six rounds of XXTEA encipherment over the whole block.
void mixExpandedKey() {
  const uint32_t delta = 0x9E3779B9u;
  const size_t n = kExpandedKeyWords;
  uint32_t* v = expandedKey;
  uint32_t sum = 0, y, z = v[n - 1];
  for (int rounds = 6; rounds > 0; --rounds) {
    sum += delta;
    uint32_t e = (sum >> 2) & 3;
    size_t p;
    for (p = 0; p < n - 1; ++p) {
      y = v[p + 1];
      z = v[p] += (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
                  ((sum ^ y) + (cipherKey[(p & 3) ^ e] ^ z));
    }
    y = v[0];
    z = v[n - 1] += (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
                    ((sum ^ y) + (cipherKey[(p & 3) ^ e] ^ z));
  }
}

uint32_t readBigEndian32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint16_t readBigEndian16(const unsigned char* p) { return uint16_t(p[0] << 8 | p[1]); }

}  // namespace

namespace {

// Inflates into a buffer that starts at sizeHint bytes and doubles up to maxLength. windowBits
// chooses the framing (15: zlib; 15 + 32: zlib or gzip). Z_MEM_ERROR (with a log line) when the
// data inflate to more than maxLength.
int inflateBounded(const unsigned char* in, unsigned int inLength, unsigned char** out, unsigned int* outLength,
                   unsigned int sizeHint, unsigned int maxLength, int windowBits) {
  *out = nullptr;
  *outLength = 0;
  // One byte beyond the limit is room to see that the data go on past it.
  const size_t capacityLimit = size_t(maxLength) + 1;
  // A hint of 0 would never grow by doubling; start from one byte instead.
  size_t bufferSize = std::min<size_t>(sizeHint > 0 ? sizeHint : 1, capacityLimit);
  auto* buffer = static_cast<unsigned char*>(std::malloc(bufferSize));
  if (!buffer) return Z_MEM_ERROR;
  z_stream stream{};
  stream.next_in = const_cast<Bytef*>(in);
  stream.avail_in = inLength;
  stream.next_out = buffer;
  stream.avail_out = static_cast<uInt>(bufferSize);
  int status = inflateInit2(&stream, windowBits);
  if (status != Z_OK) {
    std::free(buffer);
    return status;
  }
  auto fail = [&](int why) {
    inflateEnd(&stream);
    std::free(buffer);
    return why;
  };
  for (;;) {
    status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_STREAM_END) break;
    if (status == Z_NEED_DICT) status = Z_DATA_ERROR;
    if (status == Z_DATA_ERROR || status == Z_MEM_ERROR) return fail(status);
    // Room left but no stream end: the input ran out (truncated data).
    if (stream.avail_out > 0) return fail(Z_DATA_ERROR);
    if (bufferSize >= capacityLimit) {
      CCLog("Zip: the data inflate to more than %u bytes; refused", maxLength);
      return fail(Z_MEM_ERROR);
    }
    const size_t grownSize = std::min(bufferSize * 2, capacityLimit);
    auto* grown = static_cast<unsigned char*>(std::realloc(buffer, grownSize));
    if (!grown) return fail(Z_MEM_ERROR);
    buffer = grown;
    stream.next_out = buffer + bufferSize;
    stream.avail_out = static_cast<uInt>(grownSize - bufferSize);
    bufferSize = grownSize;
  }
  const size_t produced = bufferSize - stream.avail_out;
  if (produced > maxLength) {
    CCLog("Zip: the data inflate to more than %u bytes; refused", maxLength);
    return fail(Z_MEM_ERROR);
  }
  status = inflateEnd(&stream);
  if (status != Z_OK) {
    std::free(buffer);
    return status;
  }
  *out = buffer;
  *outLength = static_cast<unsigned int>(produced);
  return Z_OK;
}

}  // namespace

int ccInflateBuffer(const unsigned char* in, unsigned int inLength, unsigned char** out,
                    unsigned int* outLength, unsigned int sizeHint) {
  return inflateBounded(in, inLength, out, outLength, sizeHint, kCCMaxInflatedLength, 15 + 32);
}

int ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                            unsigned int sizeHint) {
  unsigned int length = 0;
  int status = ccInflateBuffer(in, inLength, out, &length, sizeHint);
  if (status != Z_OK) {
    std::free(*out);
    *out = nullptr;
    return 0;
  }
  return static_cast<int>(length);
}

int ccInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out) {
  return ccInflateMemoryWithHint(in, inLength, out, 256 * 1024);
}

int ccInflateGZipFile(const char* path, unsigned char** out) {
  *out = nullptr;
  gzFile file = gzopen(path, "rb");
  if (!file) return -1;
  // Reads into a buffer that doubles up to one byte past the limit, which tells a file that goes
  // on past it.
  const size_t limit = size_t(kCCMaxInflatedLength) + 1;
  size_t capacity = 512 * 1024;
  size_t total = 0;
  auto* buffer = static_cast<unsigned char*>(std::malloc(capacity));
  bool ok = buffer != nullptr;
  while (ok) {
    if (total == capacity) {
      if (capacity >= limit) {
        CCLog("Zip: %s inflates to more than %u bytes; refused", host::printable(path ? path : "").c_str(),
              kCCMaxInflatedLength);
        ok = false;
        break;
      }
      const size_t grownCapacity = std::min(capacity * 2, limit);
      auto* grown = static_cast<unsigned char*>(std::realloc(buffer, grownCapacity));
      if (!grown) {
        ok = false;
        break;
      }
      buffer = grown;
      capacity = grownCapacity;
    }
    const int read = gzread(file, buffer + total, static_cast<unsigned int>(capacity - total));
    if (read < 0) ok = false;
    if (read <= 0) break;
    total += static_cast<size_t>(read);
  }
  gzclose(file);
  if (!ok) {
    std::free(buffer);
    return -1;
  }
  *out = buffer;
  return static_cast<int>(total);
}

int ccInflateCCZFile(const char* path, unsigned char** out) {
  *out = nullptr;
  unsigned long fileLength = 0;
  unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &fileLength);
  if (!data || fileLength == 0) {
    delete[] data;
    return -1;
  }
  // A file shorter than its 16-byte header cannot hold a length or a body.
  const unsigned char* header = data;
  bool ok = fileLength >= 16 && std::memcmp(header, "CCZ", 3) == 0;
  const uint16_t compression = ok ? readBigEndian16(header + 4) : 0;
  const uint16_t version = ok ? readBigEndian16(header + 6) : 0;
  if (ok && header[3] == '!') {
    ok = version <= 2 && compression == 0;
  } else if (ok && header[3] == 'p') {
    ok = version == 0 && compression == 0;
    if (ok) {
      const size_t count = (fileLength - 12) / 4;
      // Words are deciphered in place through a copy so that unaligned data is never cast.
      auto* words = new (std::nothrow) uint32_t[count > 0 ? count : 1];
      ok = words != nullptr;
      if (ok) {
        std::memcpy(words, data + 12, count * 4);
        ccDecipherCCZWords(words, count);
        std::memcpy(data + 12, words, count * 4);
        delete[] words;
      }
    }
  } else {
    ok = false;
  }
  if (!ok) {
    delete[] data;
    return -1;
  }
  const uint32_t length = readBigEndian32(data + 12);
  if (length > kCCMaxInflatedLength || fileLength - 16 > 0xFFFFFFFFu) {
    CCLog("Zip: %s claims %u bytes, more than %u; refused", host::printable(path ? path : "").c_str(), length,
          kCCMaxInflatedLength);
    delete[] data;
    return -1;
  }
  // The buffer grows with what really inflates, so a header that lies costs nothing.
  unsigned char* buffer = nullptr;
  unsigned int produced = 0;
  const int status = inflateBounded(data + 16, static_cast<unsigned int>(fileLength - 16), &buffer, &produced,
                                    std::min<uint32_t>(length, 1024 * 1024), length, 15);
  delete[] data;
  // Fewer bytes than the header promises is a damaged file, not a success.
  if (status != Z_OK || produced != length) {
    std::free(buffer);
    return -1;
  }
  *out = buffer;
  return static_cast<int>(length);
}

void ccDecipherCCZWords(uint32_t* words, size_t count) {
  if (!expandedKeyValid) {
    // Always mixed from the fixed starting content, so the words depend on the current key
    // alone (as for the asset tool), not on keys set earlier in the process.
    fillInitialExpandedKey();
    mixExpandedKey();
    expandedKeyValid = true;
  }
  size_t p = 0;
  size_t i = 0;
  for (; i < count && i < kDenseWords; ++i) {
    words[i] ^= expandedKey[p];
    p = (p + 1) % kExpandedKeyWords;
  }
  for (i = kDenseWords; i < count; i += kSparseStride) {
    words[i] ^= expandedKey[p];
    p = (p + 1) % kExpandedKeyWords;
  }
}

void ccSetCCZKeyPart(int index, uint32_t value) {
  // An index outside 0..3 would write beyond the key.
  if (index < 0 || index > 3) return;
  if (cipherKey[index] != value) {
    cipherKey[index] = value;
    expandedKeyValid = false;
  }
}

uint32_t ccGetCCZKeyPart(int index) { return index < 0 || index > 3 ? 0 : cipherKey[index]; }

}  // namespace canvas
