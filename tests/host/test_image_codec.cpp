// Image decoding (premultiplication on known pixels) and PNG/JPEG encoding.
#include <gtest/gtest.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "LogCapture.h"
#include "TempDir.h"
#include "host/host.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two pixels: opaque orange and half-transparent white.
const std::uint8_t kRgba[8] = {255, 128, 0, 255, 255, 255, 255, 128};
// What the decoders give for them: colours multiplied by alpha, rounded.
const std::uint8_t kPremultiplied[8] = {255, 128, 0, 255, 128, 128, 128, 128};

Bytes toBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes pngOf(const std::uint8_t* pixels, int w, int h, int channels) {
  std::string out;
  EXPECT_TRUE(host::ImageCodec::encodePng(pixels, w, h, channels, out));
  return toBytes(out);
}

Bytes webpOf(const std::uint8_t* rgba, int w, int h) {
  std::uint8_t* out = nullptr;
  // Lossless, so the pixels reach the decoder unchanged. The buffer is allocated by libwebp and
  // freed with WebPFree.
  size_t size = WebPEncodeLosslessRGBA(rgba, w, h, w * 4, &out);
  Bytes bytes(out, out + size);
  WebPFree(out);
  return bytes;
}

// Writes through libtiff to a temporary file and returns that file's bytes.
Bytes tiffOf(const std::uint8_t* rgba, int w, int h) {
  testsupport::TempDir dir;
  TIFF* tif = TIFFOpen(dir.file("t.tif").c_str(), "w");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // The alpha is marked unassociated, so the colours are stored unmultiplied and the decoder has
  // to premultiply them.
  std::uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
  TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  for (int y = 0; y < h; ++y)
    TIFFWriteScanline(tif, const_cast<std::uint8_t*>(rgba + y * w * 4), y, 0);
  TIFFClose(tif);
  return toBytes(testsupport::TempDir::read(dir.file("t.tif")));
}

// Big-endian, as PNG stores its numbers.
void putBE32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}
// Little-endian, matching the TIFF "II" byte order and RIFF.
void putLE(Bytes& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A well-formed PNG header of the given size, with one empty data chunk.
Bytes pngHeaderOf(std::uint32_t w, std::uint32_t h) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Each chunk is its length, type and data, then a CRC over type and data only. That is why start
  // is taken after the length is written.
  auto chunk = [&b](const char* type, const Bytes& data) {
    putBE32(b, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    putBE32(b, static_cast<std::uint32_t>(crc32(0, b.data() + start, static_cast<uInt>(b.size() - start))));
  };
  Bytes ihdr;
  putBE32(ihdr, w);
  putBE32(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk("IHDR", ihdr);
  chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  chunk("IEND", {});
  return b;
}

// A one-strip greyscale TIFF directory declaring the given size, with one byte of data.
Bytes tiffHeaderOf(std::uint32_t w, std::uint32_t h) {
  // Little-endian TIFF header with the first directory at offset 8.
  Bytes b = {'I', 'I', 42, 0, 8, 0, 0, 0};
  const std::uint32_t entries[][3] = {{256, 4, w}, {257, 4, h},   {258, 3, 8},   {259, 3, 1}, {262, 3, 1},
                                      {273, 4, 0}, {277, 3, 1},   {278, 4, h},   {279, 4, 1}};
  const std::uint32_t count = sizeof(entries) / sizeof(entries[0]);
  // The data sits right after the directory: 8 header bytes, 2 for the count, 12 per entry and 4
  // for the next-directory offset, so 8 + 2 + 9 * 12 + 4 = 122.
  const std::uint32_t dataAt = 8 + 2 + count * 12 + 4;
  putLE(b, count, 2);
  for (const auto& e : entries) {
    putLE(b, e[0], 2);
    putLE(b, e[1], 2);
    // Every entry has a count of 1, and the entry tagged 273 takes the data offset in place of its
    // listed value.
    putLE(b, 1, 4);
    putLE(b, e[0] == 273 ? dataAt : e[2], 4);
  }
  // A next-directory offset of zero ends the list. The single data byte follows at offset 122.
  putLE(b, 0, 4);
  b.push_back(0);
  return b;
}

// A lossless WebP header declaring the given size (each side at most 16384).
Bytes webpHeaderOf(std::uint32_t w, std::uint32_t h) {
  Bytes b = {'R', 'I', 'F', 'F'};
  // The RIFF size counts the "WEBP" tag, the 8-byte chunk header and the 16-byte payload: 4 + 8 +
  // 16 = 28.
  putLE(b, 4 + 8 + 16, 4);
  b.insert(b.end(), {'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'});
  putLE(b, 16, 4);
  b.push_back(0x2F);
  // Width and height are stored less one in 14-bit fields, hence the 16384 limit. For example,
  // 16383 x 1100 packs as 16382 | (1099 << 14).
  putLE(b, (w - 1) | ((h - 1) << 14), 4);
  // Pads the payload to its declared 16 bytes: 1 + 4 + 11.
  b.resize(b.size() + 11, 0);
  return b;
}

// A small JPEG whose frame header is rewritten to declare the given size.
Bytes jpegHeaderOf(std::uint16_t w, std::uint16_t h) {
  const std::uint8_t rgb[3 * 8 * 8] = {};
  std::string out;
  EXPECT_TRUE(host::ImageCodec::encodeJpeg(rgb, 8, 8, 90, out));
  Bytes b = toBytes(out);
  // Finds the first baseline start-of-frame marker (FF C0) and overwrites its big-endian height at
  // +5 and width at +7. The i + 9 bound keeps the write at i + 8 in range.
  for (std::size_t i = 0; i + 9 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0xC0) {
      b[i + 5] = static_cast<std::uint8_t>(h >> 8), b[i + 6] = static_cast<std::uint8_t>(h);
      b[i + 7] = static_cast<std::uint8_t>(w >> 8), b[i + 8] = static_cast<std::uint8_t>(w);
      break;
    }
  }
  return b;
}

}  // namespace

// detect must name each format from its bytes, and every decoder premultiplies. Half-transparent
// white becomes 255 * 128 / 255 = 128 in each channel, with one step allowed for rounding.
TEST(ImageCodec, DecodersPremultiplyImagesWithAlpha) {
  struct Case {
    const char* name;
    Bytes data;
    host::ImageFileType type;
  } cases[] = {
      {"png", pngOf(kRgba, 2, 1, 4), host::ImageFileType::Png},
      {"webp", webpOf(kRgba, 2, 1), host::ImageFileType::Webp},
      {"tiff", tiffOf(kRgba, 2, 1), host::ImageFileType::Tiff},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::ImageCodec::detect(c.data.data(), c.data.size()), c.type) << c.name;
    host::DecodedImage img;
    ASSERT_TRUE(host::ImageCodec::decode(c.data.data(), c.data.size(), img)) << c.name;
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.height, 1);
    EXPECT_TRUE(img.sourceHasAlpha) << c.name;
    EXPECT_TRUE(img.premultiplied) << c.name;
    ASSERT_EQ(img.rgba.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(img.rgba[i], kPremultiplied[i], 1) << c.name << " byte " << i;
  }
}

TEST(ImageCodec, OpaqueImagesGetFullAlphaAndKeepTheirColours) {
  // 2 x 2 RGB: red, green / blue, grey; rows top to bottom.
  const std::uint8_t rgb[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 90, 90, 90};
  Bytes png = pngOf(rgb, 2, 2, 3);
  host::DecodedImage img;
  ASSERT_TRUE(host::ImageCodec::decode(png.data(), png.size(), img));
  // Without alpha nothing is multiplied: alpha is filled with 255 and the colours come through as
  // written.
  EXPECT_FALSE(img.sourceHasAlpha);
  EXPECT_FALSE(img.premultiplied);
  const std::uint8_t expected[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 90, 90, 90, 255};
  EXPECT_EQ(Bytes(img.rgba.begin(), img.rgba.end()), Bytes(expected, expected + 16));
}

// JPEG is lossy even at quality 100, so each channel may drift by up to 3, while alpha must be
// exactly 255.
TEST(ImageCodec, JpegRoundTripsASolidColourWithinTolerance) {
  std::vector<std::uint8_t> rgb(16 * 8 * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200, rgb[i + 1] = 100, rgb[i + 2] = 50;
  std::string jpeg;
  ASSERT_TRUE(host::ImageCodec::encodeJpeg(rgb.data(), 16, 8, 100, jpeg));
  Bytes data = toBytes(jpeg);
  EXPECT_EQ(host::ImageCodec::detect(data.data(), data.size()), host::ImageFileType::Jpeg);
  host::DecodedImage img;
  ASSERT_TRUE(host::ImageCodec::decode(data.data(), data.size(), img));
  EXPECT_EQ(img.width, 16);
  EXPECT_EQ(img.height, 8);
  EXPECT_FALSE(img.premultiplied);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    EXPECT_NEAR(img.rgba[i], 200, 3);
    EXPECT_NEAR(img.rgba[i + 1], 100, 3);
    EXPECT_NEAR(img.rgba[i + 2], 50, 3);
    EXPECT_EQ(img.rgba[i + 3], 255);
  }
}

TEST(ImageCodec, DamagedOrUnknownDataFails) {
  Bytes png = pngOf(kRgba, 2, 1, 4);
  Bytes truncated(png.begin(), png.begin() + png.size() / 2);
  Bytes jpegHeaderOnly = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0};
  Bytes tiffHeaderOnly = {'I', 'I', 42, 0, 8, 0, 0, 0};
  Bytes text = toBytes("hello, not an image");
  // A failed decode must leave rgba empty, whether the data is cut in half, stops after a JPEG or
  // TIFF header, or is not an image at all.
  for (const Bytes* b : {&truncated, &jpegHeaderOnly, &tiffHeaderOnly, &text}) {
    host::DecodedImage img;
    EXPECT_FALSE(host::ImageCodec::decode(b->data(), b->size(), img));
    EXPECT_TRUE(img.rgba.empty());
  }
  host::DecodedImage img;
  // Null data, a zero width and a JPEG quality of 0 are refused as well.
  EXPECT_FALSE(host::ImageCodec::decode(nullptr, 0, img));
  std::string out;
  EXPECT_FALSE(host::ImageCodec::encodePng(kRgba, 0, 1, 4, out));
  EXPECT_FALSE(host::ImageCodec::encodeJpeg(kRgba, 1, 1, 0, out));
}

// Each header declares a size the decoders refuse; the image must stay empty and the log must
// mention the limit. The pixel budget allows 4096 x 4096 = 16,777,216 but not 4097 x 4096. So the
// JPEG's 60000 x 300 = 18,000,000 and the WebP's 16383 x 1100 = 18,021,300 are over it, and a side
// over 65535 fails on its own.
TEST(ImageCodec, HeadersClaimingHugeImagesAreRefusedBeforeAllocating) {
  struct Case {
    const char* name;
    Bytes data;
  } cases[] = {
      {"png side over 65535", pngHeaderOf(900000, 900000)},
      {"png over the pixel budget", pngHeaderOf(65535, 65535)},
      {"tiff side over 65535", tiffHeaderOf(900000, 900000)},
      {"jpeg over the pixel budget", jpegHeaderOf(60000, 300)},
      {"webp over the pixel budget", webpHeaderOf(16383, 1100)},
  };
  for (const Case& c : cases) {
    testsupport::LogCapture log;
    host::DecodedImage img;
    EXPECT_FALSE(host::ImageCodec::decode(c.data.data(), c.data.size(), img)) << c.name;
    EXPECT_TRUE(img.rgba.empty()) << c.name;
    EXPECT_TRUE(log.contains("over the decoders' limit")) << c.name << ": " << log.text();
  }
  EXPECT_TRUE(host::ImageCodec::sizeAllowed(4096, 4096));
  EXPECT_TRUE(host::ImageCodec::sizeAllowed(65535, 1));
  EXPECT_FALSE(host::ImageCodec::sizeAllowed(65536, 1));
  EXPECT_FALSE(host::ImageCodec::sizeAllowed(4097, 4096));
  // A zero side is refused, while a 65535 x 1 strip fits both limits.
  EXPECT_FALSE(host::ImageCodec::sizeAllowed(0, 1));
}
