// Emitters loaded from particle property lists: the keys, texture lookup beside the list,
// embedded compressed images, and the loading failures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "Deflate.h"
#include "DirectorGL.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "engine/canvas.h"
#include "host/foundation/Bundle.h"
#include "host/image/ImageCodec.h"

using namespace canvas;

namespace {

// Encodes an opaque white RGBA image (every byte 0xff) as PNG. Widths differ between calls so
// tests can tell which image a texture came from.
std::string png(int width, int height) {
  std::string pixels(static_cast<size_t>(width * height * 4), '\xff');
  std::string out;
  host::ImageCodec::encodePng(reinterpret_cast<const unsigned char*>(pixels.data()), width, height, 4, out);
  return out;
}

// Produces base64 with '=' padding. Each full group of three bytes becomes four digits, taken 6
// bits at a time from bit 18 downward.
std::string base64(const std::string& data) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Stops as soon as fewer than three bytes remain, leaving a tail of 0, 1 or 2 bytes for the
  // branches below.
  for (; i + 2 < data.size(); i += 3) {
    const unsigned v =
        (unsigned char)data[i] << 16 | (unsigned char)data[i + 1] << 8 | (unsigned char)data[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += digits[(v >> s) & 63];
  }
  // One leftover byte gives two digits and "==". For example, a 4-byte input has three bytes
  // encoded by the loop and one here.
  if (i + 1 == data.size()) {
    const unsigned v = (unsigned char)data[i] << 16;
    out += digits[(v >> 18) & 63], out += digits[(v >> 12) & 63], out += "==";
  } else if (i + 2 == data.size()) {
    const unsigned v = (unsigned char)data[i] << 16 | (unsigned char)data[i + 1] << 8;
    out += digits[(v >> 18) & 63], out += digits[(v >> 12) & 63], out += digits[(v >> 6) & 63], out += "=";
  }
  return out;
}

using Keys = std::map<std::string, std::string>;

// A property list of string values (the reader hands every value on as text anyway).
std::string plist(const Keys& keys) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
  // Every value is written as a string element, numbers and booleans included.
  for (const auto& [key, value] : keys) out += "<key>" + key + "</key><string>" + value + "</string>\n";
  return out + "</dict></plist>\n";
}

// maxParticles 5 with a lifespan of 2 gives the emission rate of 2.5 checked below. A duration of
// -1 and a finishParticleSize of -1 read back as the infinity and equal-size constants.
Keys gravityKeys() {
  return {{"maxParticles", "5"},
          {"particleLifespan", "2"},
          {"emitterType", "0"},
          {"angle", "90"},
          {"duration", "-1"},
          {"blendFuncSource", "770"},
          {"blendFuncDestination", "1"},
          {"startColorRed", "0.5"},
          {"finishColorAlpha", "0.25"},
          {"startParticleSize", "12"},
          {"finishParticleSize", "-1"},
          {"sourcePositionx", "30"},
          {"sourcePositiony", "40"},
          {"sourcePositionVariancex", "3"},
          {"gravityy", "-9"},
          {"speed", "100"},
          {"rotationIsDir", "true"},
          {"rotationEnd", "45"}};
}

class PlistTest : public enginetest::GLDirectorTest {
 protected:
  void SetUp() override {
    GLDirectorTest::SetUp();
    // Points the bundle at the temp folder, so relative names resolve there. The two stars.png
    // files differ in size, which shows which of them a list loaded.
    host::Bundle::setMainPath(dir.path().string());
    dir.write("effects/stars.png", png(4, 4));
    dir.write("stars.png", png(2, 2));
  }
  void TearDown() override {
    GLDirectorTest::TearDown();
    // Resets the bundle path so later tests do not resolve names into this test's temp folder.
    host::Bundle::setMainPath("");
  }
  CCParticleSystemQuad* load(const std::string& name, const Keys& keys) {
    dir.write(name, plist(keys));
    // Loads by the relative name, so resolution goes through the bundle path set in SetUp.
    return CCParticleSystemQuad::create(name.c_str());
  }
  // Comparing an emitter's texture against the cache's texture for a name shows which file the
  // emitter used.
  CCTexture2D* cached(const char* name) { return CCTextureCache::sharedTextureCache()->addImage(name); }
  testsupport::TempDir dir;
};

}  // namespace

TEST_F(PlistTest, ReadsTheGravityKeys) {
  CCParticleSystemQuad* e = load("fx.plist", gravityKeys());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->getTotalParticles(), 5u);
  EXPECT_FLOAT_EQ(e->getEmissionRate(), 2.5f);  // total / life
  EXPECT_FLOAT_EQ(e->getAngle(), 90);
  EXPECT_FLOAT_EQ(e->getDuration(), kCCParticleDurationInfinity);
  EXPECT_EQ(e->getBlendFunc(), (ccBlendFunc{GL_SRC_ALPHA, GL_ONE}));
  EXPECT_FLOAT_EQ(e->getStartColor().r, 0.5f);
  EXPECT_FLOAT_EQ(e->getEndColor().a, 0.25f);
  EXPECT_FLOAT_EQ(e->getStartSize(), 12);
  EXPECT_FLOAT_EQ(e->getEndSize(), kCCParticleStartSizeEqualToEndSize);
  // The source position keys move the node itself and leave the source position at zero.
  EXPECT_TRUE(e->getPosition().equals(CCPoint(30, 40)));  // the node's position
  EXPECT_TRUE(e->getSourcePosition().equals(CCPointZero));
  EXPECT_TRUE(e->getPositionVariance().equals(CCPoint(3, 0)));
  EXPECT_TRUE(e->getGravity().equals(CCPoint(0, -9)));
  EXPECT_FLOAT_EQ(e->getSpeed(), 100);
  EXPECT_TRUE(e->getRotationIsDirection());
  EXPECT_FLOAT_EQ(e->getEndSpin(), 45);
  // getPlistFile holds the resolved path inside the temp folder, not the relative name passed in.
  EXPECT_EQ(e->getPlistFile(), dir.file("fx.plist"));
  EXPECT_EQ(e->getTexture(), nullptr);  // neither a texture file nor image data
}

TEST_F(PlistTest, ReadsTheRadiusKeys) {
  Keys keys = gravityKeys();
  keys["emitterType"] = "1";
  keys["maxRadius"] = "50";
  keys["maxRadiusVariance"] = "5";
  keys["minRadius"] = "10";
  keys["rotatePerSecond"] = "30";
  CCParticleSystemQuad* e = load("radius.plist", keys);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->getEmitterMode(), kCCParticleModeRadius);
  EXPECT_FLOAT_EQ(e->getStartRadius(), 50);
  EXPECT_FLOAT_EQ(e->getStartRadiusVariance(), 5);
  EXPECT_FLOAT_EQ(e->getEndRadius(), 10);
  EXPECT_FLOAT_EQ(e->getEndRadiusVariance(), 0);
  EXPECT_FLOAT_EQ(e->getRotatePerSecond(), 30);
  EXPECT_TRUE(e->getGravity().equals(CCPointZero));  // gravity keys are not read in this mode
}

TEST_F(PlistTest, TextureIsLookedForBesideTheList) {
  struct Case {
    const char* list;
    const char* textureName;
    const char* loaded;
  };
  // Only the file part of textureFileName is used and looked up in the list's folder. Any folder
  // it names is dropped, so all three "effects" lists load effects/stars.png, while the top-level
  // list loads the top-level file.
  for (const Case& c : {Case{"effects/a.plist", "stars.png", "effects/stars.png"},
                        Case{"effects/b.plist", "other/stars.png", "effects/stars.png"},
                        Case{"effects/c.plist", "effects/stars.png", "effects/stars.png"},
                        Case{"d.plist", "stars.png", "stars.png"}}) {
    Keys keys = gravityKeys();
    keys["textureFileName"] = c.textureName;
    CCParticleSystemQuad* e = load(c.list, keys);
    ASSERT_NE(e, nullptr) << c.list;
    EXPECT_EQ(e->getTexture(), cached(c.loaded)) << c.list;
  }
}

TEST_F(PlistTest, EmbeddedImageIsDecodedAndCached) {
  Keys keys = gravityKeys();
  // The PNG is compressed and then base64-encoded, the form the loader expects in
  // textureImageData.
  keys["textureImageData"] = base64(testsupport::deflated(png(8, 4), 31));
  keys["textureFileName"] = "missing.png";  // not loadable: the embedded image is used
  CCParticleSystemQuad* named = load("effects/named.plist", keys);
  ASSERT_NE(named, nullptr);
  ASSERT_NE(named->getTexture(), nullptr);
  EXPECT_EQ(named->getTexture()->getPixelsWide(), 8u);
  // The decoded image is cached under the texture name resolved beside the list, although no such
  // file exists.
  EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey("effects/missing.png"), named->getTexture());

  // Without a file name the image is cached under the list's own path, never an empty key.
  keys.erase("textureFileName");
  CCParticleSystemQuad* unnamed = load("unnamed.plist", keys);
  ASSERT_NE(unnamed, nullptr);
  ASSERT_NE(unnamed->getTexture(), nullptr);
  EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(dir.file("unnamed.plist").c_str()),
            unnamed->getTexture());
  EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(""), nullptr);
}

TEST_F(PlistTest, LoadingFailures) {
  Keys badType = gravityKeys();
  // Only types 0 (gravity) and 1 (radius) are accepted; anything else makes create return null.
  badType["emitterType"] = "2";
  EXPECT_EQ(load("type.plist", badType), nullptr);

  Keys notBase64 = gravityKeys();
  // Characters outside the base64 alphabet fail decoding. The whole load then returns null, rather
  // than an emitter without a texture.
  notBase64["textureImageData"] = "@@@@";
  EXPECT_EQ(load("b64.plist", notBase64), nullptr);

  Keys notCompressed = gravityKeys();
  // Valid base64 whose bytes are not compressed fails at decompression.
  notCompressed["textureImageData"] = base64("plain bytes, not compressed");
  EXPECT_EQ(load("raw.plist", notCompressed), nullptr);

  Keys notAnImage = gravityKeys();
  // Decompresses correctly but is not an image, so image decoding fails.
  notAnImage["textureImageData"] = base64(testsupport::deflated("not an image", 31));
  EXPECT_EQ(load("junk.plist", notAnImage), nullptr);

  // A missing file and a truncated list both make create return null.
  EXPECT_EQ(CCParticleSystemQuad::create("absent.plist"), nullptr);
  dir.write("broken.plist", "<plist><dict><key>x</key>");
  EXPECT_EQ(CCParticleSystemQuad::create("broken.plist"), nullptr);
}

TEST_F(PlistTest, CountAndLifeEdges) {
  Keys none = gravityKeys();
  none["maxParticles"] = "0";
  CCParticleSystemQuad* empty = load("none.plist", none);
  ASSERT_NE(empty, nullptr);
  // With a total of 0 the emitter never emits, however long it runs.
  for (int i = 0; i < 10; ++i) empty->update(0.5f);
  EXPECT_EQ(empty->getParticleCount(), 0u);

  Keys instant = gravityKeys();
  instant["particleLifespan"] = "0";
  CCParticleSystemQuad* burst = load("instant.plist", instant);
  ASSERT_NE(burst, nullptr);
  // The rate is total divided by life, so a life of 0 gives 5 / 0, an infinite rate.
  EXPECT_TRUE(std::isinf(burst->getEmissionRate()));
}

TEST_F(PlistTest, ParticleCountAboveTheIndexLimitIsRefused) {
  testsupport::LogCapture log;
  Keys many = gravityKeys();
  many["maxParticles"] = "70000";  // 16-bit indices would wrap past 16384 quads
  EXPECT_EQ(load("many.plist", many), nullptr);
  // The count is refused with a logged message rather than clamped. 2147483647 is refused the same
  // way, and exactly 16384 is accepted.
  EXPECT_TRUE(log.contains("more than the 16384 an emitter holds"));
  many["maxParticles"] = "2147483647";
  EXPECT_EQ(load("huge.plist", many), nullptr);
  many["maxParticles"] = "16384";
  CCParticleSystemQuad* most = load("most.plist", many);
  ASSERT_NE(most, nullptr);
  EXPECT_EQ(most->getTotalParticles(), 16384u);
}

TEST_F(PlistTest, TextureNamesThatLeaveTheListsFolderAreNotLoaded) {
  dir.write("secret.png", png(3, 3));
  testsupport::LogCapture log;
  Keys climbing = gravityKeys();
  climbing["textureFileName"] = "..";
  // The name ".." would leave the list's folder. The emitter is still created, but with no texture
  // and a logged message.
  CCParticleSystemQuad* e = load("effects/up.plist", climbing);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->getTexture(), nullptr);
  EXPECT_TRUE(log.contains("lies outside the folder of its list"));

  // A list handed over as a dictionary has no folder: its names stay inside the bundle.
  for (const std::string& name : {dir.file("secret.png"), std::string("effects/../secret.png")}) {
    Keys keys = gravityKeys();
    keys["textureFileName"] = name;
    dir.write("dict.plist", plist(keys));
    CCDictionary* dictionary =
        CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(dir.file("dict.plist"));
    ASSERT_NE(dictionary, nullptr);
    auto* system = new CCParticleSystemQuad();
    // Initialisation still succeeds; only the texture is refused.
    EXPECT_TRUE(system->initWithDictionary(dictionary, nullptr)) << name;
    EXPECT_EQ(system->getTexture(), nullptr) << name;
    dictionary->release();
    // Stops the system's update before the test's only reference is released.
    system->unscheduleUpdate();
    system->release();
  }
}
