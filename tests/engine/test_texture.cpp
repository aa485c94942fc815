// Textures: upload alignment, conversion into each pixel format drawn back, size limits,
// content size and filtering, text textures.
#include <gtest/gtest.h>

#include "TextureGL.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCImage.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/ccShaders.h"

using namespace canvas;
using texturetest::GLTest;

namespace {

// Wraps raw RGBA bytes, w * h * 4 of them with 8 bits per channel, in an autoreleased image the
// caller does not release.
CCImage* rawImage(const unsigned char* rgba, int w, int h) {
  auto* image = new CCImage();
  image->initWithImageData(rgba, w * h * 4, kCCImageFormatRawData, w, h, 8);
  image->autorelease();
  return image;
}

// The texture is autoreleased before init, so a failed init is still freed by the pool and the
// caller just gets null.
CCTexture2D* textureOf(CCImage* image) {
  auto* texture = new CCTexture2D();
  texture->autorelease();
  return texture->initWithImage(image) ? texture : nullptr;
}

// Reads the current GL unpack alignment, which initWithData sets before uploading.
GLint unpackAlignment() {
  GLint value = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
  return value;
}

}  // namespace

// The alignment follows the row's byte length: 3 RGBA8888 pixels is 12 bytes, giving 4; one A8
// byte gives 1; 2 RGB565 pixels is 4 bytes, giving 4; 2 RGBA8888 pixels is 8 bytes, giving 8; one
// AI88 pixel is 2 bytes, giving 2.
TEST_F(GLTest, UploadAlignmentFollowsTheRowLength) {
  struct Case {
    CCTexturePixelFormat format;
    unsigned w, h;
    GLint alignment;
  } cases[] = {{kCCTexturePixelFormat_RGBA8888, 3, 3, 4},
               {kCCTexturePixelFormat_A8, 1, 1, 1},
               {kCCTexturePixelFormat_RGB565, 2, 2, 4},
               {kCCTexturePixelFormat_RGBA8888, 2, 1, 8},
               {kCCTexturePixelFormat_AI88, 1, 1, 2}};
  for (const Case& c : cases) {
    auto* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithData(nullptr, c.format, c.w, c.h, CCExtent(float(c.w), float(c.h))));
    EXPECT_EQ(unpackAlignment(), c.alignment) << c.format << " " << c.w << "x" << c.h;
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_EQ(texture->getShaderProgram(), CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
    texture->release();
  }
  // A content size of 2 by 4 on a 4 by 4 texture gives maxS 2 / 4 = 0.5 and maxT 4 / 4 = 1.
  auto* half = new CCTexture2D();
  ASSERT_TRUE(half->initWithData(nullptr, kCCTexturePixelFormat_RGBA8888, 4, 4, CCExtent(2, 4)));
  EXPECT_FLOAT_EQ(half->getMaxS(), 0.5f);
  EXPECT_FLOAT_EQ(half->getMaxT(), 1.0f);
  EXPECT_FALSE(half->hasPremultipliedAlpha());
  half->release();
}

TEST_F(GLTest, ImagesConvertToTheDefaultAlphaFormatAndDrawBack) {
  // 2 x 1: a colour pixel and a half-transparent one.
  const unsigned char px[8] = {0xFF, 0x80, 0x10, 0xFF, 0x08, 0x04, 0x08, 0x7F};
  struct Case {
    CCTexturePixelFormat format;
    testsupport::Rgba first, second;
  } cases[] = {
      {kCCTexturePixelFormat_RGBA8888, {255, 128, 16, 255}, {8, 4, 8, 127}},
      {kCCTexturePixelFormat_RGB888, {255, 128, 16, 255}, {8, 4, 8, 255}},
      // 0xF81F: 4-bit channels F, 8, 1, F widened by GL.
      {kCCTexturePixelFormat_RGBA4444, {255, 136, 17, 255}, {0, 0, 0, 119}},
      // Alpha below 128 gives 0.
      {kCCTexturePixelFormat_RGB5A1, {255, 132, 16, 255}, {8, 0, 8, 0}},
      // 0x0821 for the second pixel: 1, 1, 1 in 5, 6, 5 bits.
      {kCCTexturePixelFormat_RGB565, {255, 130, 16, 255}, {8, 4, 8, 255}},
      {kCCTexturePixelFormat_A8, {0, 0, 0, 255}, {0, 0, 0, 127}},
  };
  for (const Case& c : cases) {
    // The default alpha format is global, and images are converted into it when made into
    // textures.
    CCTexture2D::setDefaultAlphaPixelFormat(c.format);
    CCTexture2D* texture = textureOf(rawImage(px, 2, 1));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelFormat(), c.format);
    EXPECT_EQ(texture->getPixelsWide(), 2u);
    // Each texel is drawn back and compared within a tolerance, since the narrower formats only
    // approximate the source bytes.
    drawTexture(texture->getName());
    EXPECT_TRUE(texelNear(0, 0, 2, 1, c.first)) << "format " << c.format;
    EXPECT_TRUE(texelNear(1, 0, 2, 1, c.second)) << "format " << c.format;
  }
}

// A row one pixel wider than the maximum texture size is refused, while exactly the maximum is
// accepted.
TEST_F(GLTest, ImageSizeLimitAndPremultipliedFlag) {
  const int max = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
  ASSERT_GT(max, 0);
  std::vector<unsigned char> row(size_t(max + 1) * 4, 255);
  EXPECT_EQ(textureOf(rawImage(row.data(), max + 1, 1)), nullptr);
  CCTexture2D* exact = textureOf(rawImage(row.data(), max, 1));
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->getPixelsWide(), unsigned(max));
  // Textures from raw images report no premultiplied alpha; the text texture below does.
  EXPECT_FALSE(exact->hasPremultipliedAlpha());
  auto* none = new CCTexture2D();
  none->autorelease();
  EXPECT_FALSE(none->initWithImage(nullptr));

  auto* text = new CCTexture2D();
  text->autorelease();
  ccFontDefinition def;
  def.fontName = "Helvetica";
  def.fontSize = 24;
  def.fontFillColor = {255, 0, 0};
  ASSERT_TRUE(text->initWithString("Hi", def));
  EXPECT_TRUE(text->hasPremultipliedAlpha());
  EXPECT_EQ(text->getPixelFormat(), kCCTexturePixelFormat_RGBA8888);
  EXPECT_GT(text->getPixelsWide(), 10u);
  // A vertical alignment outside the enum's values makes text rendering fail.
  def.vertAlignment = static_cast<CCVerticalTextAlignment>(7);
  auto* badAlignment = new CCTexture2D();
  badAlignment->autorelease();
  EXPECT_FALSE(badAlignment->initWithString("Hi", def));
}

TEST_F(GLTest, FilteringSwitches) {
  auto* texture = new CCTexture2D();
  texture->autorelease();
  texture->initWithData(nullptr, kCCTexturePixelFormat_RGBA8888, 4, 4, CCExtent(4, 4));
  // Binds the texture before the query, since glGetTexParameteriv reads from whatever is bound.
  auto minFilter = [&] {
    GLint value = 0;
    ccGLBindTexture2D(texture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    return value;
  };
  texture->setNearestTexParameters();
  EXPECT_EQ(minFilter(), GL_NEAREST);
  texture->setLinearTexParameters();
  EXPECT_EQ(minFilter(), GL_LINEAR);
}

TEST_F(GLTest, ContentSizeIsInPoints) {
  auto* texture = new CCTexture2D();
  texture->autorelease();
  texture->initWithData(nullptr, kCCTexturePixelFormat_RGBA8888, 128, 64, CCExtent(100, 50));
  // Content size is the pixel size divided by the factor, 100 / 2 = 50 and 50 / 2 = 25, while the
  // pixel size stays 100; the factor is reset because the director is shared.
  CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
  EXPECT_FLOAT_EQ(texture->getContentSize().width, 50);
  EXPECT_FLOAT_EQ(texture->getContentSize().height, 25);
  EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().width, 100);
  CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
}

TEST_F(GLTest, ShaderProgramIsRetainedAndSwapped) {
  auto* texture = new CCTexture2D();
  texture->autorelease();
  auto* program = new CCGLProgram();
  texture->setShaderProgram(program);
  texture->setShaderProgram(program);  // the same program again is safe
  // The texture retains a newly set program once, so setting the same one again still leaves count
  // 2: the test's own reference plus the texture's.
  EXPECT_EQ(program->retainCount(), 2u);
  // Setting null releases the held program, leaving only the test's reference.
  texture->setShaderProgram(nullptr);
  EXPECT_EQ(program->retainCount(), 1u);
  program->release();
}
