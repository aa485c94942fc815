// PVR v2/v3 parsing with bounds checks, and the upload of their levels.
#include "engine/textures/CCTexturePVR.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/CCConfiguration.h"
#include "engine/base/ccUtils.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/support/ZipUtils.h"

namespace canvas {

namespace {

constexpr GLenum kGL_BGRA = 0x80E1;
constexpr GLenum kRGB_PVRTC_4BPP = 0x8C00;
constexpr GLenum kRGB_PVRTC_2BPP = 0x8C01;
constexpr GLenum kRGBA_PVRTC_4BPP = 0x8C02;
constexpr GLenum kRGBA_PVRTC_2BPP = 0x8C03;

// Each row holds the GL internal format, upload format, type, bits per pixel, the compressed and
// alpha flags, and the engine format. The PVRTC rows 9 to 12 have no upload format or type.
const CCPVRPixelFormatInfo kFormatTable[] = {
    {GL_RGBA, kGL_BGRA, GL_UNSIGNED_BYTE, 32, false, true, kCCTexturePixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true, kCCTexturePixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true, kCCTexturePixelFormat_RGBA4444},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true, kCCTexturePixelFormat_RGB5A1},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false, kCCTexturePixelFormat_RGB565},
    {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false, kCCTexturePixelFormat_RGB888},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false, kCCTexturePixelFormat_A8},
    {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false, kCCTexturePixelFormat_I8},
    {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true, kCCTexturePixelFormat_AI88},
    {kRGB_PVRTC_2BPP, 0, 0, 2, true, false, kCCTexturePixelFormat_PVRTC2},
    {kRGBA_PVRTC_2BPP, 0, 0, 2, true, true, kCCTexturePixelFormat_PVRTC2},
    {kRGB_PVRTC_4BPP, 0, 0, 4, true, false, kCCTexturePixelFormat_PVRTC4},
    {kRGBA_PVRTC_4BPP, 0, 0, 4, true, true, kCCTexturePixelFormat_PVRTC4},
};

// Maps a v2 format byte to its row in kFormatTable.
struct V2Key {
  uint32_t key;
  int row;
};
const V2Key kV2Keys[] = {{0x1A, 0}, {0x12, 1}, {0x10, 2}, {0x11, 3}, {0x13, 4}, {0x15, 5},
                         {0x1B, 6}, {0x16, 7}, {0x17, 8}, {0x18, 10}, {0x19, 12}};
// Maps a v3 64-bit pixel-format code to its row in kFormatTable.
struct V3Key {
  uint64_t key;
  int row;
};
const V3Key kV3Keys[] = {{0x0808080861726762ull, 0}, {0x0808080861626772ull, 1},
                         {0x0404040461626772ull, 2}, {0x0105050561626772ull, 3},
                         {0x0005060500626772ull, 4}, {0x0008080800626772ull, 5},
                         {0x0000000800000061ull, 6}, {0x000000080000006Cull, 7},
                         {0x000008080000616Cull, 8}, {0, 9}, {1, 10}, {2, 11}, {3, 12}};
// The first nine entries of both key tables lead to uncompressed rows 0 to 8; PVRTC keys follow
// them.
constexpr size_t kKeysWithoutPVRTC = 9;

constexpr unsigned long kHeaderLength = 52;
constexpr uint32_t kPVRv3Version = 0x03525650;

// Builds the value byte by byte, so the result does not depend on the host's byte order.
uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t le64(const unsigned char* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

// Bytes of one level of w x h pixels: PVRTC counts 8 x 4 (2 bpp) or 4 x 4 (4 bpp) blocks, other
// formats single pixels; at least 2 blocks each way.
uint64_t levelBytes(const CCPVRPixelFormatInfo& info, bool pvrtc2, bool pvrtc4, uint32_t w, uint32_t h) {
  // Example: a PVRTC 4 bpp level of 64 x 64 gives 16 x 16 blocks of 16 * 4 / 8 = 8 bytes, 2048
  // bytes in all. A 4 x 4 level gets 1 x 1 blocks raised to 2 x 2, so it counts 32 bytes.
  uint64_t block = 1, across = w, down = h;
  if (pvrtc2) block = 32, across = w / 8, down = h / 4;
  if (pvrtc4) block = 16, across = w / 4, down = h / 4;
  across = std::max<uint64_t>(across, 2);
  down = std::max<uint64_t>(down, 2);
  return across * down * (block * info.bitsPerPixel / 8);
}

}  // namespace

CCTexturePVR::CCTexturePVR()
    : mipmaps(),
      numberOfMipmaps(0),
      width(0),
      height(0),
      name(0),
      alpha(false),
      premultipliedAlpha(false),
      forcePremultipliedAlpha(false),
      retainName(false),
      format(kCCTexturePixelFormat_Default),
      pixelFormatInfo(nullptr) {}

// retainName is set once a CCTexture2D has taken the GL name; otherwise the loader deletes its own
// texture.
CCTexturePVR::~CCTexturePVR() {
  if (name != 0 && !retainName) ccGLDeleteTexture(name);
}

// The header is at least 52 bytes and carries its tag at byte 44; anything shorter or untagged is
// left for the v3 parser to try.
bool CCTexturePVR::unpackPVRv2Data(const unsigned char* data, unsigned long length) {
  if (length < kHeaderLength || std::memcmp(data + 44, "PVR!", 4) != 0) return false;
  // Height comes before width in this header; the v3 header also stores height first, at byte 24.
  const uint32_t headerHeight = le32(data + 4);
  const uint32_t headerWidth = le32(data + 8);
  const uint32_t flags = le32(data + 16);
  const uint32_t dataLength = le32(data + 20);
  const uint32_t alphaMask = le32(data + 40);
  CCConfiguration* config = CCConfiguration::sharedConfiguration();
  // When the driver lacks NPOT support, a dimension that differs from ccNextPowerOfTwo of itself
  // is refused.
  if (!config->supportsNPOT() &&
      (headerWidth != ccNextPowerOfTwo(headerWidth) || headerHeight != ccNextPowerOfTwo(headerHeight)))
    return false;
  // The level data the header claims must be there.
  if (dataLength > length - kHeaderLength) return false;

  // The low byte of the flags picks the format; the scan keeps the last matching key and reads
  // only keyCount entries.
  const uint32_t key = flags & 0xFF;
  // Without PVRTC support only the first nine keys are searched, so the two compressed keys find
  // no row and the file is refused.
  const size_t keyCount = config->supportsPVRTC() ? std::size(kV2Keys) : kKeysWithoutPVRTC;
  const CCPVRPixelFormatInfo* info = nullptr;
  for (size_t i = 0; i < keyCount; ++i)
    if (kV2Keys[i].key == key) info = &kFormatTable[kV2Keys[i].row];
  if (!info) return false;

  numberOfMipmaps = 0;
  width = headerWidth;
  height = headerHeight;
  // The v2 header decides alpha from its mask, not from the table row; v3 takes it from the row.
  alpha = alphaMask != 0;
  format = info->ccPixelFormat;
  pixelFormatInfo = info;

  // Levels follow the 52-byte header back to back, each half the size of the one before in both
  // directions.
  uint32_t offset = 0, w = width, h = height;
  while (offset < dataLength) {
    if (key == 0x1A && !config->supportsBGRA8888()) return false;
    // The two keys that map to the PVRTC rows (10 and 12) switch on 2 bpp or 4 bpp block counting.
    const uint64_t size = levelBytes(*info, key == 0x18, key == 0x19, w, h);
    // A level cut short would make GL read past the file's end; the table holds 16 levels.
    if (size > dataLength - offset || numberOfMipmaps >= kCCPVRMaxMipmaps) return false;
    mipmaps[numberOfMipmaps].address = data + kHeaderLength + offset;
    // The check above keeps size no larger than dataLength, a 32-bit value, so this cast loses
    // nothing.
    mipmaps[numberOfMipmaps].length = static_cast<uint32_t>(size);
    ++numberOfMipmaps;
    // offset stays at or below dataLength, so the sum cannot wrap and the loop ends once the
    // claimed data is used up.
    offset += static_cast<uint32_t>(size);
    // Halving floors at 1: a 64 x 16 image gives 32 x 8, then 16 x 4, and so on down to 1 x 1.
    w = std::max(w / 2, 1u);
    h = std::max(h / 2, 1u);
  }
  return true;
}

// The v3 header begins with a fixed 32-bit little-endian version word; a file without it fails
// here.
bool CCTexturePVR::unpackPVRv3Data(const unsigned char* data, unsigned long length) {
  if (length < kHeaderLength || le32(data) != kPVRv3Version) return false;
  const uint32_t flags = le32(data + 4);
  // The 64-bit format code must equal a key exactly. Codes 0 to 3 are the PVRTC entries (rows 9 to
  // 12).
  const uint64_t pixelFormat = le64(data + 8);
  CCConfiguration* config = CCConfiguration::sharedConfiguration();
  const size_t keyCount = config->supportsPVRTC() ? std::size(kV3Keys) : kKeysWithoutPVRTC;
  const CCPVRPixelFormatInfo* info = nullptr;
  for (size_t i = 0; i < keyCount; ++i)
    if (kV3Keys[i].key == pixelFormat) info = &kFormatTable[kV3Keys[i].row];
  if (!info) return false;
  alpha = info->alpha;
  // A v3 file always reports that its premultiplication is forced, and bit 0x2 of the flags gives
  // the value.
  forcePremultipliedAlpha = true;
  premultipliedAlpha = (flags & 0x2) != 0;
  format = info->ccPixelFormat;
  pixelFormatInfo = info;

  width = le32(data + 28);
  height = le32(data + 24);
  const uint32_t levels = le32(data + 44);
  const uint64_t metadataLength = le32(data + 48);
  // Levels come straight from the header, so more than the 16-entry table is refused. The metadata
  // block must also fit before the first level.
  if (levels > kCCPVRMaxMipmaps || kHeaderLength + metadataLength > length) return false;
  numberOfMipmaps = levels;
  const bool pvrtc2 = pixelFormat == 0 || pixelFormat == 1;
  const bool pvrtc4 = pixelFormat == 2 || pixelFormat == 3;
  // Level data starts after the header and the skipped metadata; offset never passes length,
  // because each step is checked first.
  uint64_t offset = kHeaderLength + metadataLength;
  uint32_t w = width, h = height;
  for (unsigned int i = 0; i < levels; ++i) {
    // Key 0 maps to row 0, which uploads in the BGRA format, so the driver must support BGRA8888.
    if (pixelFormat == kV3Keys[0].key && !config->supportsBGRA8888()) return false;
    const uint64_t size = levelBytes(*info, pvrtc2, pvrtc4, w, h);
    if (size > length - offset) return false;  // level data missing: the count or size lies
    mipmaps[i].address = data + offset;
    mipmaps[i].length = static_cast<uint32_t>(size);
    offset += size;
    w = std::max(w / 2, 1u);
    h = std::max(h / 2, 1u);
  }
  return true;
}

// Reads the levels that an unpack call recorded, so it must run while the file buffer is still
// alive. Any false return leaves name set, so releasing the loader deletes the half-made texture.
bool CCTexturePVR::createGLTexture() {
  // With no levels (a v2 header whose data length is 0) no GL texture is made and name stays 0,
  // yet the load counts as a success.
  if (numberOfMipmaps == 0) return true;
  if (name != 0) ccGLDeleteTexture(name);
  // Rows are tightly packed in the file; an RGB888 level of odd width has rows that are not a
  // multiple of 4 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(1, &name);
  ccGLBindTexture2D(name);
  // Mipmap filtering is used only when the file carried more than one level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  numberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  while (glGetError() != GL_NO_ERROR) {
  }  // errors of earlier calls are not this upload's
  const CCPVRPixelFormatInfo& info = *pixelFormatInfo;
  GLsizei w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
  for (unsigned int i = 0; i < numberOfMipmaps; ++i) {
    // Compressed rows go through glCompressedTexImage2D with the exact byte length; other rows
    // pass the table's upload format and type.
    if (info.compressed) {
      if (!CCConfiguration::sharedConfiguration()->supportsPVRTC()) return false;
      glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), info.internalFormat, w, h, 0,
                             static_cast<GLsizei>(mipmaps[i].length), mipmaps[i].address);
    } else {
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), static_cast<GLint>(info.internalFormat), w, h,
                   0, info.format, info.type, mipmaps[i].address);
    }
    // The error is checked after each level, so the first level GL rejects stops the upload.
    if (glGetError() != GL_NO_ERROR) return false;
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
  }
  return true;
}

bool CCTexturePVR::initWithContentsOfFile(const char* path) {
  // The extension is matched case-insensitively anywhere in the path, and ".ccz" is tried before
  // ".gz".
  std::string lower = path ? path : "";
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  unsigned char* data = nullptr;
  long length = 0;
  bool fromZip = false;
  if (path && lower.find(".ccz") != std::string::npos) {
    length = ccInflateCCZFile(path, &data);
    fromZip = true;
  } else if (path && lower.find(".gz") != std::string::npos) {
    length = ccInflateGZipFile(path, &data);
    fromZip = true;
  } else if (path) {
    unsigned long size = 0;
    data = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
    length = static_cast<long>(size);
  }
  // Inflated buffers are released with std::free and file reads with delete[]; fromZip keeps each
  // buffer with its own release.
  auto freeData = [&] {
    if (fromZip)
      std::free(data);
    else
      delete[] data;
  };
  if (length <= 0 || !data) {
    freeData();
    release();
    return false;
  }
  // Starting from zero state means a failed parse leaves name 0, so the destructor deletes nothing
  // it does not own.
  numberOfMipmaps = 0;
  name = 0;
  width = height = 0;
  pixelFormatInfo = nullptr;
  alpha = premultipliedAlpha = forcePremultipliedAlpha = false;
  retainName = false;
  const auto size = static_cast<unsigned long>(length);
  bool ok = unpackPVRv2Data(data, size);
  if (!ok) {
    // A v2 attempt may have counted levels before failing; clearing them keeps those levels out of
    // a failed v3 attempt.
    numberOfMipmaps = 0;
    ok = unpackPVRv3Data(data, size);
  }
  if (ok) ok = createGLTexture();
  // The mipmap addresses point into data, so the buffer is freed only after the upload; from here
  // on they dangle.
  freeData();
  if (!ok) {
    release();
    return false;
  }
  return true;
}

}  // namespace canvas
