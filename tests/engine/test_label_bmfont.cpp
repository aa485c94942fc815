// The bitmap-font label: character placement with offsets and kerning, lines, line breaking at
// spaces and anywhere, alignment, reuse of hidden sprites, colour cascading, failures, and one
// drawn frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectorGL.h"
#include "TempDir.h"
#include "engine/canvas.h"
#include "host/foundation/Bundle.h"
#include "host/image/ImageCodec.h"

using namespace canvas;
using testsupport::pixelNear;

namespace {

// Line height 10. A: 8 wide, advance 8 (red cells). B: 8 wide, x offset 1, advance 9 (green).
// Space: no pixels, advance 4. W: 30 wide, advance 30. Kerning A then B: -2.
const char* kFont =
    "info face=\"Test\" size=10 padding=0,0,0,0\n"
    "common lineHeight=10 base=8 scaleW=64 scaleH=16 pages=1\n"
    "page id=0 file=\"test.png\"\n"
    "chars count=4\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8\n"
    "char id=66 x=8 y=0 width=8 height=10 xoffset=1 yoffset=0 xadvance=9\n"
    "char id=32 x=16 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4\n"
    "char id=87 x=24 y=0 width=30 height=10 xoffset=0 yoffset=0 xadvance=30\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

std::string atlasPng() {
  std::vector<unsigned char> px(64 * 16 * 4, 0);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 64; ++x) {
      unsigned char* p = &px[(y * 64 + x) * 4];
      if (x < 8)
        p[0] = 255, p[3] = 255;  // A: red
      else if (x < 16)
        p[1] = 255, p[3] = 255;  // B: green
      else if (x >= 24 && x < 54)
        p[2] = 255, p[3] = 255;  // W: blue
    }
  }
  std::string out;
  host::ImageCodec::encodePng(px.data(), 64, 16, 4, out);
  return out;
}

std::u16string units(const CCLabelBMFont* label) {
  const uint16_t* s = label->getLaidOutString();
  std::u16string out;
  while (s && *s) out += static_cast<char16_t>(*s++);
  return out;
}

class BMLabelTest : public enginetest::GLDirectorTest {
 protected:
  void SetUp() override {
    GLDirectorTest::SetUp();
    host::Bundle::setMainPath(dir.path().string());
    dir.write("fonts/test.fnt", kFont);
    dir.write("fonts/test.png", atlasPng());
  }
  void TearDown() override {
    GLDirectorTest::TearDown();
    CCLabelBMFont::purgeFontConfigurations();
    host::Bundle::setMainPath("");
  }
  CCLabelBMFont* label(const char* text) { return CCLabelBMFont::create(text, "fonts/test.fnt"); }
  static CCSprite* sprite(CCLabelBMFont* l, int tag) { return static_cast<CCSprite*>(l->getChildByTag(tag)); }
  static bool at(CCLabelBMFont* l, int tag, float x, float y) {
    CCSprite* s = sprite(l, tag);
    return s && s->isVisible() && s->getPosition().equals(CCPoint(x, y));
  }
  static unsigned visibleCount(CCLabelBMFont* l) {
    unsigned n = 0;
    for (unsigned i = 0; i < l->getChildrenCount(); ++i)
      n += static_cast<CCNode*>(l->getChildren()->objectAtIndex(i))->isVisible() ? 1 : 0;
    return n;
  }
  testsupport::TempDir dir;
};

}  // namespace

TEST_F(BMLabelTest, PlacesCharactersWithOffsetsAndKerning) {
  CCLabelBMFont* ab = label("AB");
  ASSERT_NE(ab, nullptr);
  EXPECT_STREQ(ab->getString(), "AB");
  EXPECT_STREQ(ab->getFntFile(), "fonts/test.fnt");
  EXPECT_TRUE(ab->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
  EXPECT_TRUE(at(ab, 0, 4, 5));
  EXPECT_TRUE(at(ab, 1, 11, 5));  // 8 + offset 1 + half width 4 + kerning -2
  EXPECT_TRUE(ab->getContentSize().equals(CCExtent(15, 10)));
  EXPECT_EQ(ab->kerningAmountForFirst('A', 'B'), -2);
  EXPECT_EQ(ab->kerningAmountForFirst('B', 'A'), 0);

  // A glyph wider than its advance widens the content past the last advance.
  CCLabelBMFont* w = label("W");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->getContentSize().equals(CCExtent(30, 10)));

  // Characters without a definition take no place.
  CCLabelBMFont* skipped = label("AzA");
  EXPECT_EQ(skipped->getChildByTag(1), nullptr);
  EXPECT_TRUE(at(skipped, 2, 12, 5));
}

TEST_F(BMLabelTest, LinesAndEmptyText) {
  CCLabelBMFont* two = label("A\nB");
  EXPECT_TRUE(two->getContentSize().equals(CCExtent(8, 20)));
  EXPECT_TRUE(at(two, 0, 4, 15));
  EXPECT_TRUE(at(two, 2, 3, 5));  // one line lower, kerned against the A above

  CCLabelBMFont* trailing = label("A\n");
  EXPECT_TRUE(trailing->getContentSize().equals(CCExtent(8, 10)));

  CCLabelBMFont* empty = label("");
  EXPECT_TRUE(empty->getContentSize().equals(CCExtentZero));
  EXPECT_EQ(visibleCount(empty), 0u);

  // Invalid UTF-8 lays out as empty but reads back as set.
  CCLabelBMFont* invalid = label("A\xC0\x80");
  EXPECT_EQ(visibleCount(invalid), 0u);
  EXPECT_STREQ(invalid->getString(), "A\xC0\x80");
}

TEST_F(BMLabelTest, ShorterTextHidesSpritesAndLongerOneReusesThem) {
  CCLabelBMFont* l = label("AB");
  CCSprite* second = sprite(l, 1);
  l->setString("A");
  EXPECT_EQ(l->getChildrenCount(), 2u);
  EXPECT_FALSE(second->isVisible());
  EXPECT_TRUE(l->getContentSize().equals(CCExtent(8, 10)));
  l->setString("AB");
  EXPECT_EQ(sprite(l, 1), second);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(l->getChildrenCount(), 2u);
}

TEST_F(BMLabelTest, BreaksLinesAtSpacesOrAnywhere) {
  struct Case {
    const char* text;
    bool anywhere;
    std::u16string laidOut;
  };
  for (const Case& c : {Case{"AA BB", false, u"AA\nBB"}, Case{"AAAB", true, u"AA\nAB"},
                        Case{"WA", true, u"W\nA"},  // a glyph wider than the line stays alone on it
                        Case{"W", true, u"W"}, Case{"AA", false, u"AA"}}) {
    CCLabelBMFont* l = label(c.text);
    l->setLineBreakWithoutSpace(c.anywhere);
    l->setWidth(20);
    EXPECT_EQ(units(l), c.laidOut) << c.text;
    EXPECT_STREQ(l->getString(), c.text);
  }
  CCLabelBMFont* l = label("AA BB");
  l->setWidth(20);
  EXPECT_FALSE(sprite(l, 2)->isVisible());  // the space sprite from before the break
  EXPECT_TRUE(at(l, 3, 3, 5));
  EXPECT_TRUE(l->getContentSize().equals(CCExtent(16, 20)));
  l->setWidth(0);  // no breaking any more
  EXPECT_EQ(units(l), u"AA BB");
}

TEST_F(BMLabelTest, AlignsEachLineInsideTheContentWidth) {
  struct Case {
    CCTextAlignment alignment;
    float secondLineX;
  };
  for (const Case& c :
       {Case{kCCTextAlignmentLeft, 4}, Case{kCCTextAlignmentCenter, 7.5f}, Case{kCCTextAlignmentRight, 11}}) {
    CCLabelBMFont* l = CCLabelBMFont::create("AB\nA", "fonts/test.fnt", -1, c.alignment, CCPointZero);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(at(l, 1, 11, 15)) << c.alignment;  // the longest line fills the width
    EXPECT_TRUE(at(l, 3, c.secondLineX, 5)) << c.alignment;
  }
}

TEST_F(BMLabelTest, ColourCascadesFromTheParent) {
  CCNodeRGBA* parent = CCNodeRGBA::create();
  parent->setCascadeColorEnabled(true);
  parent->setColor({128, 255, 255});
  CCLabelBMFont* l = label("A");
  parent->addChild(l);
  l->setColor({200, 100, 50});
  EXPECT_EQ(l->getColor(), (ccColor3B{200, 100, 50}));
  EXPECT_EQ(l->getDisplayedColor(), (ccColor3B{100, 100, 50}));
  EXPECT_EQ(sprite(l, 0)->getDisplayedColor(), (ccColor3B{100, 100, 50}));
  l->setCascadeColorEnabled(true);
  EXPECT_FALSE(l->isCascadeColorEnabled());

  l->setOpacity(128);
  EXPECT_EQ(l->getDisplayedOpacity(), 128);
  EXPECT_EQ(sprite(l, 0)->getDisplayedOpacity(), 128);
  EXPECT_FALSE(l->isCascadeOpacityEnabled());
  // A sprite made later starts from the label's displayed values.
  l->setString("AB");
  EXPECT_EQ(sprite(l, 1)->getDisplayedColor(), (ccColor3B{100, 100, 50}));
  EXPECT_EQ(sprite(l, 1)->getDisplayedOpacity(), 128);
}

TEST_F(BMLabelTest, MissingFontOrPageImageFails) {
  EXPECT_EQ(CCLabelBMFont::create("A", "fonts/none.fnt"), nullptr);
  dir.write("fonts/nopage.fnt",
            std::string(kFont).replace(std::string(kFont).find("test.png"), 8, "gone.png"));
  EXPECT_EQ(CCLabelBMFont::create("A", "fonts/nopage.fnt"), nullptr);
  CCLabelBMFont* bare = new CCLabelBMFont();
  EXPECT_TRUE(bare->init());  // no font: an empty label
  EXPECT_TRUE(bare->getContentSize().equals(CCExtentZero));
  bare->release();
}

TEST_F(BMLabelTest, DrawnFrameShowsTheGlyphs) {
  CCLabelBMFont* l = label("AB");
  l->setPosition(CCPoint(32.5f, 32));  // content 15 x 10 around its centre: from (25, 27)
  frame(l);
  EXPECT_TRUE(pixelNear(*surface, 28, 31, {255, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(*surface, 37, 31, {0, 255, 0, 255}));
  EXPECT_TRUE(pixelNear(*surface, 20, 31, {0, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(*surface, 28, 40, {0, 0, 0, 255}));
}
