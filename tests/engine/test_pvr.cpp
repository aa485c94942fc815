// PVR v2 and v3 containers from test-made files: level tables, formats, wrappers, and files whose
// headers are truncated or lie about their lengths.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "CczFile.h"
#include "TempDir.h"
#include "TextureGL.h"
#include "engine/textures/CCTexturePVR.h"

using namespace canvas;
using texturetest::GLTest;

namespace {

// Writes v little-endian, lowest byte first.
void put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// A version 2 file: header and dataLength bytes of level data (filled with value).
std::string pvr2(uint32_t key, uint32_t w, uint32_t h, uint32_t dataLength, uint32_t bodyLength,
                 unsigned char value = 0x80) {
  // Header of 52 bytes: header length at 0, height at 4, width at 8, format key at 16, data length
  // at 20, alpha mask at 40, tag at 44. The declared dataLength and the real bodyLength are
  // separate, so a file can claim more data than it has.
  std::string f(52, '\0');
  put32(f, 0, 52);
  put32(f, 4, h);
  put32(f, 8, w);
  put32(f, 16, key);
  put32(f, 20, dataLength);
  put32(f, 40, 0xFF);  // alpha mask
  std::memcpy(&f[44], "PVR!", 4);
  return f + std::string(bodyLength, static_cast<char>(value));
}

std::string pvr3(uint64_t format, uint32_t w, uint32_t h, uint32_t levels, uint32_t metadata,
                 uint32_t bodyLength, uint32_t flags = 0) {
  // Version tag at 0, flags at 4, the 64-bit format split low then high at 8 and 12, height at 24,
  // width at 28, level count at 44 and metadata length at 48; the metadata bytes come before the
  // level data.
  std::string f(52, '\0');
  put32(f, 0, 0x03525650);
  put32(f, 4, flags);
  put32(f, 8, static_cast<uint32_t>(format));
  put32(f, 12, static_cast<uint32_t>(format >> 32));
  put32(f, 24, h);
  put32(f, 28, w);
  put32(f, 44, levels);
  put32(f, 48, metadata);
  return f + std::string(metadata, 'm') + std::string(bodyLength, '\x40');
}

std::string gz(const std::string& raw, const std::string& path) {
  // Writes raw through zlib as a gzip file at path and returns that path.
  gzFile f = gzopen(path.c_str(), "wb");
  gzwrite(f, raw.data(), static_cast<unsigned>(raw.size()));
  gzclose(f);
  return path;
}

class PVRTest : public GLTest {
 protected:
  // Loads a file; null when loading failed (the loader then released itself).
  CCTexturePVR* load(const std::string& name, const std::string& bytes) {
    const std::string path = dir.write(name, bytes);
    auto* pvr = new CCTexturePVR();
    if (!pvr->initWithContentsOfFile(path.c_str())) return nullptr;
    pvr->autorelease();
    return pvr;
  }
  std::vector<uint32_t> levels(CCTexturePVR* pvr) {
    std::vector<uint32_t> out;
    // One entry per mipmap level: its length in bytes.
    for (unsigned i = 0; i < pvr->getNumberOfMipmaps(); ++i) out.push_back(pvr->mipmapAt(i).length);
    return out;
  }
  testsupport::TempDir dir;
};

}  // namespace

TEST_F(PVRTest, Version2LevelTables) {
  CCTexturePVR* three = load("a.pvr", pvr2(0x12, 256, 128, 172032, 172032));
  ASSERT_NE(three, nullptr);
  // RGBA8888 uses 4 bytes per texel: 256 × 128 × 4 = 131072, then 128 × 64 × 4 = 32768 and 64 × 32
  // × 4 = 8192, which together make the 172032 declared.
  EXPECT_EQ(levels(three), (std::vector<uint32_t>{131072, 32768, 8192}));
  EXPECT_EQ(three->getFormat(), kCCTexturePixelFormat_RGBA8888);
  EXPECT_TRUE(three->hasAlpha());
  EXPECT_NE(three->getName(), 0u);

  // The chain halves down to 1 × 1, but the last two levels are counted at 16 bytes each rather
  // than 2 × 1 × 4 = 8 and 1 × 1 × 4 = 4.
  const uint32_t chain = 131072 + 32768 + 8192 + 2048 + 512 + 128 + 32 + 16 + 16;
  CCTexturePVR* full = load("b.pvr", pvr2(0x12, 256, 128, chain, chain));
  ASSERT_NE(full, nullptr);
  ASSERT_EQ(full->getNumberOfMipmaps(), 9u);
  EXPECT_EQ(full->mipmapAt(7).length, 16u);
  EXPECT_EQ(full->mipmapAt(8).length, 16u);

  // Other uncompressed formats by their keys.
  struct Case {
    uint32_t key;
    CCTexturePixelFormat format;
    // A 4 × 4 level has 16 texels, so 2 bytes per texel give 32, 3 give 48 and 1 gives 16.
    uint32_t bytes;  // of a 4 x 4 level
  } cases[] = {{0x10, kCCTexturePixelFormat_RGBA4444, 32}, {0x11, kCCTexturePixelFormat_RGB5A1, 32},
               {0x13, kCCTexturePixelFormat_RGB565, 32},   {0x15, kCCTexturePixelFormat_RGB888, 48},
               {0x1B, kCCTexturePixelFormat_A8, 16},       {0x16, kCCTexturePixelFormat_I8, 16},
               {0x17, kCCTexturePixelFormat_AI88, 32}};
  for (const Case& c : cases) {
    CCTexturePVR* pvr = load("k.pvr", pvr2(c.key, 4, 4, c.bytes, c.bytes));
    ASSERT_NE(pvr, nullptr) << c.key;
    EXPECT_EQ(pvr->getFormat(), c.format) << c.key;
    EXPECT_EQ(levels(pvr), std::vector<uint32_t>{c.bytes}) << c.key;
  }
}

TEST_F(PVRTest, TruncatedAndLyingFilesAreRejected) {
  std::string v3Lies = pvr3(0x0808080861626772ull, 4, 4, 3, 0, 64);  // 3 levels, data for 1
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"short header", pvr2(0x12, 4, 4, 64, 64).substr(0, 40)},
      {"wrong tag", pvr2(0x12, 4, 4, 64, 64).replace(44, 4, "PVR?")},
      {"unknown key", pvr2(0x42, 4, 4, 64, 64)},
      {"v2 data length beyond the file", pvr2(0x12, 4, 4, 4096, 64)},
      {"v2 level cut short", pvr2(0x12, 4, 4, 70, 70)},
      {"v2 more than 16 levels", pvr2(0x1B, 4, 4, 16 * 17, 16 * 17)},
      {"v3 too many levels", pvr3(0x0808080861626772ull, 4, 4, 17, 0, 64 * 17)},
      {"v3 metadata beyond the file", pvr3(0x0808080861626772ull, 4, 4, 1, 0, 64).replace(48, 4, std::string("\xff\xff\0\0", 4))},
      {"v3 levels beyond the file", v3Lies},
      {"v3 unknown format", pvr3(0x1234, 4, 4, 1, 0, 64)},
      {"empty", ""},
  };
  // A 70-byte level table leaves 6 bytes after the first 4 × 4 RGBA8888 level of 64, too few for
  // the next level of 16; 17 A8 levels of 16 bytes exceed the 16-level limit.
  for (const Case& c : cases) EXPECT_EQ(load("bad.pvr", c.bytes), nullptr) << c.name;
}

TEST_F(PVRTest, Version3FormatsMetadataAndPremultipliedFlag) {
  // Two levels of 256 and 64 bytes follow 12 bytes of metadata that the loader skips; flag 2 marks
  // the data premultiplied.
  CCTexturePVR* pvr = load("c.pvr", pvr3(0x0808080861626772ull, 8, 8, 2, 12, 256 + 64, 2));
  ASSERT_NE(pvr, nullptr);
  EXPECT_EQ(levels(pvr), (std::vector<uint32_t>{256, 64}));
  EXPECT_TRUE(pvr->hasPremultipliedAlpha());
  EXPECT_TRUE(pvr->isForcePremultipliedAlpha());
  CCTexturePVR* none = load("d.pvr", pvr3(0x0808080861626772ull, 8, 8, 0, 0, 0));
  // Zero levels still loads, but no GL texture is created, so the name stays 0.
  ASSERT_NE(none, nullptr);  // no levels: loads without a GL texture
  EXPECT_EQ(none->getName(), 0u);

  // The texture's own flag comes from the process-wide setting, not the file.
  auto* texture = new CCTexture2D();
  texture->autorelease();
  ASSERT_TRUE(texture->initWithPVRFile(dir.write("e.pvr", pvr3(0x0808080861626772ull, 8, 8, 2, 0, 320, 2)).c_str()));
  // While the process-wide setting is false, the texture reports no premultiplied alpha even
  // though the file's flag is set.
  EXPECT_FALSE(texture->hasPremultipliedAlpha());
  EXPECT_TRUE(texture->hasMipmaps());
  EXPECT_FLOAT_EQ(texture->getMaxS(), 1.0f);
  texture->setLinearTexParameters();
  GLint filter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  // Because the texture has mipmaps, linear parameters give a mipmapped minifying filter.
  EXPECT_EQ(filter, GL_LINEAR_MIPMAP_NEAREST);
  CCTexture2D::setPVRHasPremultipliedAlpha(true);
  auto* again = new CCTexture2D();
  again->autorelease();
  ASSERT_TRUE(again->initWithPVRFile(dir.file("e.pvr").c_str()));
  EXPECT_TRUE(again->hasPremultipliedAlpha());
}

TEST_F(PVRTest, CompressedFilesNeedPVRTCSupport) {
  // Compressed files load only where the device reports PVRTC support, so the expected result
  // follows that flag.
  const bool pvrtc = CCConfiguration::sharedConfiguration()->supportsPVRTC();
  CCTexturePVR* v2 = load("f.pvr", pvr2(0x19, 64, 64, 2048, 2048));
  CCTexturePVR* v3 = load("g.pvr", pvr3(3, 64, 64, 1, 0, 2048));
  EXPECT_EQ(v2 != nullptr, pvrtc);
  EXPECT_EQ(v3 != nullptr, pvrtc);
  if (v2) {
    EXPECT_EQ(levels(v2), std::vector<uint32_t>{2048});
  }
}

TEST_F(PVRTest, WrappedFilesAndDrawingBack) {
  // A 2 x 2 RGBA 4444 level: every texel 0xF00F (red, opaque).
  std::string body;
  for (int i = 0; i < 4; ++i) body += std::string("\x0f\xf0", 2);
  // The header declares 8 bytes of data but sets no body; the 8 bytes appended after it are 2 × 2
  // texels of 2 bytes.
  const std::string file = pvr2(0x10, 2, 2, 8, 0) + body;
  ASSERT_NE(load("h.PVR.CCZ", testsupport::cczFile(file)), nullptr);  // capitals still take the CCZ reader
  ASSERT_NE(load("i.pvr", file), nullptr);
  auto* texture = new CCTexture2D();
  texture->autorelease();
  ASSERT_TRUE(texture->initWithPVRFile(gz(file, dir.file("j.pvr.gz")).c_str()));
  EXPECT_EQ(texture->getPixelFormat(), kCCTexturePixelFormat_RGBA4444);
  EXPECT_EQ(texture->getPixelsWide(), 2u);
  drawTexture(texture->getName());
  EXPECT_TRUE(texelNear(1, 1, 2, 2, {255, 0, 0, 255}));
  // The CCZ tag followed by garbage cannot be unpacked, so loading fails.
  EXPECT_EQ(load("k.ccz", "CCZ!garbage"), nullptr);

  auto* etc = new CCTexture2D();
  etc->autorelease();
  // Six bytes hold no complete PKM header, so the ETC loader refuses it.
  EXPECT_FALSE(etc->initWithETCFile(dir.write("l.pkm", "PKM 10").c_str()));
}
