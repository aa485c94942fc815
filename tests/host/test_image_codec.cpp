// Image decoding (premultiplication on known pixels) and PNG/JPEG encoding.
#include <gtest/gtest.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <cstdlib>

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
  size_t size = WebPEncodeLosslessRGBA(rgba, w, h, w * 4, &out);
  Bytes bytes(out, out + size);
  WebPFree(out);
  return bytes;
}

Bytes tiffOf(const std::uint8_t* rgba, int w, int h) {
  testsupport::TempDir dir;
  TIFF* tif = TIFFOpen(dir.file("t.tif").c_str(), "w");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  std::uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
  TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  for (int y = 0; y < h; ++y)
    TIFFWriteScanline(tif, const_cast<std::uint8_t*>(rgba + y * w * 4), y, 0);
  TIFFClose(tif);
  return toBytes(testsupport::TempDir::read(dir.file("t.tif")));
}

}  // namespace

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
  EXPECT_FALSE(img.sourceHasAlpha);
  EXPECT_FALSE(img.premultiplied);
  const std::uint8_t expected[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 90, 90, 90, 255};
  EXPECT_EQ(Bytes(img.rgba.begin(), img.rgba.end()), Bytes(expected, expected + 16));
}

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
  for (const Bytes* b : {&truncated, &jpegHeaderOnly, &tiffHeaderOnly, &text}) {
    host::DecodedImage img;
    EXPECT_FALSE(host::ImageCodec::decode(b->data(), b->size(), img));
    EXPECT_TRUE(img.rgba.empty());
  }
  host::DecodedImage img;
  EXPECT_FALSE(host::ImageCodec::decode(nullptr, 0, img));
  std::string out;
  EXPECT_FALSE(host::ImageCodec::encodePng(kRgba, 0, 1, 4, out));
  EXPECT_FALSE(host::ImageCodec::encodeJpeg(kRgba, 1, 1, 0, out));
}
