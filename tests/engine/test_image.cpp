// Images: decoding with the premultiplication rules, raw pixels, text rendering and saving.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <webp/encode.h>

#include "TempDir.h"
#include "engine/base/CCPoolStack.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "host/foundation/Bundle.h"
#include "host/image/ImageCodec.h"
#include "host/image/StartupPictures.h"

using namespace canvas;

namespace {

// Opaque orange, half-transparent white.
const unsigned char kRgba[8] = {255, 128, 0, 255, 255, 255, 255, 128};

// Encodes pixels to PNG bytes in memory through the host codec, so tests can write real files
// without stored assets; channels 4 gives RGBA, 3 gives RGB.
std::string png(const unsigned char* px, int w, int h, int channels) {
  std::string out;
  host::ImageCodec::encodePng(px, w, h, channels, out);
  return out;
}

class ImageTest : public ::testing::Test {
 protected:
  // The pushed pool catches the autoreleased images, and setMainPath makes relative names such as
  // "alpha.png" resolve inside the temporary directory, so it has to run before any
  // initWithImageFile call.
  void SetUp() override {
    CCPoolStack::sharedPoolStack()->push();
    host::Bundle::setMainPath(dir.path().string());
  }
  // File utils are purged before the pool stack, and the main path is cleared so no later test
  // resolves names into this test's directory.
  void TearDown() override {
    CCFileUtils::purgeFileUtils();
    CCPoolStack::purgePoolStack();
    host::Bundle::setMainPath("");
  }
  // A new image (released by the fixture's pool when the test ends).
  CCImage* image() {
    auto* img = new CCImage();
    img->autorelease();
    return img;
  }
  testsupport::TempDir dir;
};

struct Ink {
  // The box starts inverted so that any pixel found shrinks it; an image with no ink keeps maxX
  // and maxY at -1.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

// Bounding box of pixels whose channel c is above zero.
Ink inkOf(CCImage* img, int c) {
  Ink ink;
  // Pixels are four bytes each, so channel c of (x, y) sits at (y * width + x) * 4 + c; c 3 reads
  // alpha and c 0 reads red.
  for (int y = 0; y < img->getHeight(); ++y)
    for (int x = 0; x < img->getWidth(); ++x)
      if (img->getData()[(y * img->getWidth() + x) * 4 + c] > 0) {
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      }
  return ink;
}

}  // namespace

TEST_F(ImageTest, DecodesFilesWithThePremultiplicationRules) {
  std::string jpeg;
  const unsigned char rgb[3 * 4] = {10, 200, 30, 10, 200, 30, 10, 200, 30, 10, 200, 30};
  host::ImageCodec::encodeJpeg(rgb, 2, 2, 100, jpeg);
  uint8_t* webpBytes = nullptr;
  size_t webpSize = WebPEncodeLosslessRGBA(kRgba, 2, 1, 8, &webpBytes);
  std::string webp(reinterpret_cast<char*>(webpBytes), webpSize);
  WebPFree(webpBytes);
  // The PNG keeps kRgba straight, the JPEG is opaque RGB and the WebP is lossless so its bytes
  // survive exactly; each format then meets a different premultiplication rule below.
  dir.write("alpha.png", png(kRgba, 2, 1, 4));
  dir.write("photo.jpg", jpeg);
  dir.write("pic.webp", webp);

  CCImage* p = image();
  ASSERT_TRUE(p->initWithImageFile("alpha.png", kCCImageFormatPNG));
  EXPECT_EQ(p->getWidth(), 2);
  EXPECT_EQ(p->getHeight(), 1);
  EXPECT_EQ(p->getBitsPerComponent(), 8);
  EXPECT_TRUE(p->hasAlpha());
  // A PNG with alpha is premultiplied on load: the white pixel with alpha 128 becomes 255 * 128 /
  // 255 = 128 per channel, while the opaque orange is unchanged.
  EXPECT_TRUE(p->isPremultipliedAlpha());
  const unsigned char premultiplied[8] = {255, 128, 0, 255, 128, 128, 128, 128};
  EXPECT_EQ(std::vector<unsigned char>(p->getData(), p->getData() + 8),
            std::vector<unsigned char>(premultiplied, premultiplied + 8));

  CCImage* j = image();
  // The format argument says PNG but the bytes are JPEG, so success shows detection by content;
  // the data still has four channels with alpha 255 and no premultiplication, and green is checked
  // within 3 because JPEG is lossy.
  ASSERT_TRUE(j->initWithImageFile("photo.jpg", kCCImageFormatPNG));  // recognised by content
  EXPECT_TRUE(j->hasAlpha());
  EXPECT_FALSE(j->isPremultipliedAlpha());
  EXPECT_NEAR(j->getData()[1], 200, 3);
  EXPECT_EQ(j->getData()[3], 255);

  CCImage* w = image();
  // WebP data stays straight: the bytes equal kRgba exactly, half-transparent white included.
  ASSERT_TRUE(w->initWithImageFile("pic.webp", kCCImageFormatWEBP));
  EXPECT_FALSE(w->isPremultipliedAlpha());
  EXPECT_EQ(std::vector<unsigned char>(w->getData(), w->getData() + 8),
            std::vector<unsigned char>(kRgba, kRgba + 8));

  // Failing input covers a missing file, a zero-length file, text with no image signature and a
  // WebP header with a garbage payload; each must make init return false.
  dir.write("empty.png", "");
  dir.write("junk.png", "not an image at all");
  dir.write("junk.webp", "RIFF\x10\0\0\0WEBPVP8 garbage");
  for (const char* bad : {"missing.png", "empty.png", "junk.png"})
    EXPECT_FALSE(image()->initWithImageFile(bad, kCCImageFormatPNG)) << bad;
  EXPECT_FALSE(image()->initWithImageFile("junk.webp", kCCImageFormatWEBP));
  // Null data with a length, and real data with length zero, are both refused.
  EXPECT_FALSE(image()->initWithImageData(nullptr, 10, kCCImageFormatPNG));
  EXPECT_FALSE(image()->initWithImageData(kRgba, 0, kCCImageFormatPNG));
}

TEST_F(ImageTest, RawPixelsAreCopiedWhenSizeAndLengthAgree) {
  // Bytes 0 to 15 form a 2 x 2 RGBA image that can be compared byte for byte after the copy.
  unsigned char px[16];
  for (int i = 0; i < 16; ++i) px[i] = static_cast<unsigned char>(i);
  CCImage* img = image();
  // Raw data is read as 8-bit RGBA: 2 * 2 * 4 = 16 bytes matches the given length, so it is
  // accepted, kept straight and marked as having alpha.
  ASSERT_TRUE(img->initWithImageData(px, 16, kCCImageFormatRawData, 2, 2, 8));
  EXPECT_EQ(std::vector<unsigned char>(img->getData(), img->getData() + 16),
            std::vector<unsigned char>(px, px + 16));
  EXPECT_TRUE(img->hasAlpha());
  EXPECT_FALSE(img->isPremultipliedAlpha());
  // A zero width, and a length one byte short of width * height * 4, are both refused.
  EXPECT_FALSE(image()->initWithImageData(px, 16, kCCImageFormatRawData, 0, 2, 8));
  EXPECT_FALSE(image()->initWithImageData(px, 15, kCCImageFormatRawData, 2, 2, 8));  // short data
  // A width of 70000 is past 65535, so even data of the right length (70000 * 4 bytes) is refused;
  // the same width decoded from a PNG file fails as well.
  std::vector<unsigned char> wide(70000 * 4);
  EXPECT_FALSE(image()->initWithImageData(wide.data(), static_cast<long>(wide.size()),
                                          kCCImageFormatRawData, 70000, 1, 8));  // over 16 bits
  std::vector<unsigned char> wideRgb(70000 * 3);
  dir.write("wide.png", png(wideRgb.data(), 70000, 1, 3));
  EXPECT_FALSE(image()->initWithImageFile("wide.png"));
}

TEST_F(ImageTest, TextBitmapsFollowTheLayoutRules) {
  CCImage* two = image();
  // Zero width and height make the bitmap fit the text: two lines are as wide as the longer one
  // and twice the height of one line.
  ASSERT_TRUE(two->initWithString("a much longer line\nshort", 0, 0, kAlignCenter, "Helvetica", 20));
  CCImage* longLine = image();
  ASSERT_TRUE(longLine->initWithString("a much longer line", 0, 0, kAlignCenter, "Helvetica", 20));
  EXPECT_EQ(two->getWidth(), longLine->getWidth());
  EXPECT_EQ(two->getHeight(), 2 * longLine->getHeight());
  EXPECT_TRUE(two->isPremultipliedAlpha());
  const int lineHeight = longLine->getHeight();

  // Vertical placement inside a 100 x 50 box: top, centre, bottom.
  struct Case {
    CCTextAlignMask mask;
    int offset;
  } cases[] = {{kAlignTop, 0}, {kAlignCenter, (50 - lineHeight) / 2}, {kAlignBottom, 50 - lineHeight}};
  // Offsets are measured from the first, top-aligned case; with a line height of 24, for example,
  // centre expects (50 - 24) / 2 = 13 and bottom expects 26.
  int topInk = -1;
  for (const Case& c : cases) {
    CCImage* img = image();
    ASSERT_TRUE(img->initWithString("Hi", 100, 50, c.mask, "Helvetica", 20));
    EXPECT_EQ(img->getWidth(), 100);
    EXPECT_EQ(img->getHeight(), 50);
    // The first row with alpha ink; comparing it with the top case cancels the blank space inside
    // the glyphs above their ink.
    int ink = inkOf(img, 3).minY;
    if (topInk < 0) topInk = ink;
    EXPECT_EQ(ink - topInk, c.offset) << int(c.mask);
  }

  // A stroke of 1.5 adds 2 pixels each way; a shadow of (-3, 4) adds 3 and 4 and moves the
  // text right by 3.
  CCImage* plain = image();
  ASSERT_TRUE(plain->initWithString("Hi", 0, 0, kAlignTopLeft, "Arial", 20, 1, 0, 0));
  CCImage* stroked = image();
  ASSERT_TRUE(stroked->initWithString("Hi", 0, 0, kAlignTopLeft, "Arial", 20, 1, 0, 0, false, 0, 0,
                                      0, 0, true, 0, 0, 1, 1.5f));
  EXPECT_EQ(stroked->getWidth(), plain->getWidth() + 2);
  EXPECT_EQ(stroked->getHeight(), plain->getHeight() + 2);
  CCImage* shadowed = image();
  ASSERT_TRUE(shadowed->initWithString("Hi", 0, 0, kAlignTopLeft, "Arial", 20, 1, 0, 0, true, -3, 4,
                                       1, 0));
  EXPECT_EQ(shadowed->getWidth(), plain->getWidth() + 3);
  EXPECT_EQ(shadowed->getHeight(), plain->getHeight() + 4);
  // The shadow offset of -3 lies left of the text, so the text itself moves right: the left edge
  // of channel 0 ink shifts from plain's minX to minX + 3.
  EXPECT_EQ(inkOf(shadowed, 0).minX, inkOf(plain, 0).minX + 3);

  // Unknown fonts and font file paths fall back to an installed font.
  EXPECT_TRUE(image()->initWithString("x", 0, 0, kAlignCenter, "No Such Font", 12));
  EXPECT_TRUE(image()->initWithString("x", 0, 0, kAlignCenter, "fonts/Marker Felt.ttf", 12));
  // A null string is refused even with an installed font.
  EXPECT_FALSE(image()->initWithString(nullptr, 0, 0, kAlignCenter, "Arial", 12));
}

TEST_F(ImageTest, SavesPngWithOrWithoutAlphaAndJpeg) {
  CCImage* img = image();
  // png() is called twice, so pointer and size come from two temporaries with identical bytes; the
  // pointer's temporary lives until the end of the full expression, which covers the call.
  ASSERT_TRUE(img->initWithImageData(png(kRgba, 2, 1, 4).data(), static_cast<long>(png(kRgba, 2, 1, 4).size())));
  struct Case {
    const char* name;
    bool toRGB;
    host::ImageFileType type;
    bool alpha;
  } cases[] = {{"a.png", false, host::ImageFileType::Png, true},
               {"b.png", true, host::ImageFileType::Png, false},
               {"c.jpg", false, host::ImageFileType::Jpeg, false}};
  // toRGB false keeps alpha in the PNG, toRGB true drops it, and a .jpg name gives JPEG, which
  // carries no alpha; detect and a fresh decode check each written file.
  for (const Case& c : cases) {
    ASSERT_TRUE(img->saveToFile(dir.file(c.name).c_str(), c.toRGB)) << c.name;
    std::string bytes = testsupport::TempDir::read(dir.file(c.name));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    EXPECT_EQ(host::ImageCodec::detect(data, bytes.size()), c.type) << c.name;
    host::DecodedImage back;
    ASSERT_TRUE(host::ImageCodec::decode(data, bytes.size(), back));
    EXPECT_EQ(back.sourceHasAlpha, c.alpha) << c.name;
  }
  // The 32-bit PNG holds the original (not premultiplied) colours again.
  CCImage* again = image();
  ASSERT_TRUE(again->initWithImageFile(dir.file("a.png").c_str()));
  // The stored 128 is divided back by alpha on save (128 * 255 / 128 = 255) and premultiplied
  // again on load, so byte 4 returns to about 128, within 1 for rounding, with alpha still 128.
  EXPECT_NEAR(again->getData()[4], 128, 1);
  EXPECT_EQ(again->getData()[7], 128);

  // Saving fails into a folder that does not exist, and an image that was never initialised has
  // nothing to save.
  EXPECT_FALSE(img->saveToFile(dir.file("no/such/folder/x.png").c_str()));
  EXPECT_FALSE(image()->saveToFile(dir.file("empty.png").c_str()));
}

TEST_F(ImageTest, PicturesDecodedAheadEqualThoseDecodedOnLoad) {
  std::string jpeg;
  const unsigned char rgb[3 * 4] = {10, 200, 30, 10, 200, 30, 10, 200, 30, 10, 200, 30};
  host::ImageCodec::encodeJpeg(rgb, 2, 2, 100, jpeg);
  // dir.write returns each file's full path, so the list names the pictures by absolute path.
  const std::vector<std::string> files = {dir.write("alpha.png", png(kRgba, 2, 1, 4)), dir.write("photo.jpg", jpeg)};
  const std::string list = dir.write("startup-pictures", files[0] + "\n" + files[1] + "\n");
  struct stat before {};
  // Recording the inode before decoding lets the test tell whether the list file was replaced.
  ASSERT_EQ(stat(list.c_str(), &before), 0);

  // The loads until finish use bare names resolved through the bundle's main path, while the list
  // names the same files by full path.
  host::StartupPictures::start(list);
  std::vector<CCImage*> ahead;
  for (const char* name : {"alpha.png", "photo.jpg"}) {
    ahead.push_back(image());
    ASSERT_TRUE(ahead.back()->initWithImageFile(name)) << name;
  }
  host::StartupPictures::finish();
  // Both were asked for by their full paths: the list stays as it was.
  struct stat after {};
  ASSERT_EQ(stat(list.c_str(), &after), 0);
  // An unchanged inode shows the list was not replaced by a newly written file under the same
  // name.
  EXPECT_EQ(after.st_ino, before.st_ino);

  for (size_t i = 0; i < files.size(); ++i) {
    CCImage* onLoad = image();
    ASSERT_TRUE(onLoad->initWithImageFile(files[i].c_str()));
    EXPECT_EQ(ahead[i]->getWidth(), onLoad->getWidth());
    EXPECT_EQ(ahead[i]->getHeight(), onLoad->getHeight());
    EXPECT_EQ(ahead[i]->getBitsPerComponent(), onLoad->getBitsPerComponent());
    EXPECT_EQ(ahead[i]->hasAlpha(), onLoad->hasAlpha());
    EXPECT_EQ(ahead[i]->isPremultipliedAlpha(), onLoad->isPremultipliedAlpha());
    // Compares the whole RGBA buffer of width * height * 4 bytes: 2 * 1 * 4 = 8 for alpha.png and
    // 2 * 2 * 4 = 16 for photo.jpg.
    const size_t bytes = size_t(onLoad->getWidth()) * onLoad->getHeight() * 4;
    EXPECT_EQ(std::vector<unsigned char>(ahead[i]->getData(), ahead[i]->getData() + bytes),
              std::vector<unsigned char>(onLoad->getData(), onLoad->getData() + bytes));
  }
}
