// The system-font label: texture sizes, font sizes in pixels, rebuild rules and one drawn frame,
// with the project's installed fonts.
#include <gtest/gtest.h>

#include "DirectorGL.h"
#include "engine/canvas.h"

using namespace canvas;
using testsupport::pixelNear;

namespace {

// Exposes the font request the label renders with.
class ProbeLabel : public CCLabelTTF {
 public:
  static ProbeLabel* create(const char* text, float size) {
    auto* l = new ProbeLabel();
    EXPECT_TRUE(l->initWithString(text, "Helvetica", size, CCExtentZero, kCCTextAlignmentCenter,
                                  kCCVerticalTextAlignmentTop));
    l->autorelease();
    return l;
  }
  using CCLabelTTF::_prepareTextDefinition;
};

using TTFLabelTest = enginetest::GLDirectorTest;

}  // namespace

TEST_F(TTFLabelTest, TextureFitsTheTextOrTheDimensions) {
  CCLabelTTF* fit = CCLabelTTF::create("Hello", "Helvetica", 20);
  ASSERT_NE(fit, nullptr);
  ASSERT_NE(fit->getTexture(), nullptr);
  const CCExtent size = fit->getContentSize();
  EXPECT_GT(size.width, 20);
  EXPECT_GT(size.height, 10);
  EXPECT_TRUE(size.equals(fit->getTexture()->getContentSize()));
  EXPECT_EQ(fit->getHorizontalAlignment(), kCCTextAlignmentCenter);

  // A longer text in the same font makes a wider texture.
  CCLabelTTF* longer = CCLabelTTF::create("Hello Hello", "Helvetica", 20);
  EXPECT_GT(longer->getContentSize().width, size.width);

  CCLabelTTF* boxed = CCLabelTTF::create("Hi", "Arial", 14, CCExtent(100, 40), kCCTextAlignmentRight,
                                         kCCVerticalTextAlignmentBottom);
  ASSERT_NE(boxed, nullptr);
  EXPECT_TRUE(boxed->getContentSize().equals(CCExtent(100, 40)));
  EXPECT_EQ(boxed->getTexture()->getPixelsWide(), 100u);
}

TEST_F(TTFLabelTest, RebuildsOnlyWhenTextFontOrSizeChange) {
  CCLabelTTF* l = CCLabelTTF::create("Paws", "Helvetica", 16);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->getTextureUpdateCount(), 1u);
  l->setString("Paws");
  l->setFontSize(16);
  l->setFontName("Helvetica");
  EXPECT_EQ(l->getTextureUpdateCount(), 1u);
  l->setString("Claws");
  EXPECT_EQ(l->getTextureUpdateCount(), 2u);
  l->setFontSize(18);
  EXPECT_EQ(l->getTextureUpdateCount(), 3u);
  l->setFontName("Arial");
  EXPECT_EQ(l->getTextureUpdateCount(), 4u);
  EXPECT_STREQ(l->getFontName(), "Arial");
  EXPECT_STREQ(l->getString(), "Claws");

  // An empty label has no text texture until a text arrives; font changes do not build one.
  CCLabelTTF* empty = new CCLabelTTF();
  ASSERT_TRUE(empty->init());
  EXPECT_EQ(empty->getTextureUpdateCount(), 0u);
  EXPECT_EQ(empty->getHorizontalAlignment(), kCCTextAlignmentLeft);
  EXPECT_FLOAT_EQ(empty->getFontSize(), 12);
  empty->setFontSize(30);
  EXPECT_EQ(empty->getTextureUpdateCount(), 0u);
  empty->release();
}

TEST_F(TTFLabelTest, FontSizeInPixelsFollowsTheContentScale) {
  struct Case {
    float scale;
    int pixels;
  };
  for (const Case& c : {Case{1, 12}, Case{2, 25}}) {
    director()->setContentScaleFactor(c.scale);
    ProbeLabel* l = ProbeLabel::create("x", 12.5f);
    EXPECT_EQ(l->_prepareTextDefinition(true).fontSize, c.pixels) << c.scale;
    EXPECT_FALSE(l->_prepareTextDefinition(true).shadow.enabled);
    EXPECT_FALSE(l->_prepareTextDefinition(true).stroke.enabled);
  }
  director()->setContentScaleFactor(1);
}

TEST_F(TTFLabelTest, DrawnFrameShowsTheText) {
  // A filled square glyph, centred in a box that covers the surface.
  CCLabelTTF* l = CCLabelTTF::create("\xE2\x96\xA0", "Helvetica", 48, CCExtent(64, 64),
                                     kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter);
  ASSERT_NE(l, nullptr);
  l->setPosition(CCPoint(32, 32));
  frame(l);
  EXPECT_TRUE(pixelNear(*surface, 32, 32, {255, 255, 255, 255}));
  EXPECT_TRUE(pixelNear(*surface, 2, 2, {0, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(*surface, 61, 61, {0, 0, 0, 255}));
}
