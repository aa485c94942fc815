// The outlined label: a black outline under the filled text, whose shadow falls 5 points right
// and down whatever offset the label has, which it keeps.
#include <gtest/gtest.h>

#include <memory>

#include "app/MyLabel.h"
#include "host/ui/Image.h"

namespace {

struct Box {
  int minX = 1 << 30, maxX = -1, count = 0;
  void add(int x) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    ++count;
  }
};

// The columns holding black, red and white pixels of a rendered label.
struct Inks {
  Box black, red, white;
};

Inks inks(host::Label& label) {
  Inks found;
  std::shared_ptr<host::Image> image = label.renderedText(1);
  if (!image) return found;
  const auto& px = image->pixels();
  for (int y = 0; y < image->pixelHeight(); ++y) {
    for (int x = 0; x < image->pixelWidth(); ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * image->pixelWidth() + x) * 4];
      if (p[3] < 200) continue;
      if (p[0] < 60 && p[1] < 60 && p[2] < 60) found.black.add(x);
      if (p[0] > 180 && p[1] < 80 && p[2] < 80) found.red.add(x);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) found.white.add(x);
    }
  }
  return found;
}

template <class L>
std::shared_ptr<L> label() {
  auto l = std::make_shared<L>(host::Rect(0, 0, 120, 60));
  l->setText("HI");
  l->setFont(host::FontDescriptor::system(36));
  l->setTextColor(host::Color::white());
  l->setShadowColor(host::Color{1, 0, 0, 1});
  l->setShadowOffset(host::Size{0, 0});
  return l;
}

TEST(MyLabel, DrawsAnOutlineThenTheFillWithItsShadowFiveToTheRight) {
  auto outlined = label<MyLabel>();
  Inks mine = inks(*outlined);
  // The label keeps its own shadow offset and colour.
  EXPECT_EQ(outlined->shadowOffset(), (host::Size{0, 0}));
  EXPECT_EQ(outlined->textColor(), host::Color::white());

  ASSERT_GT(mine.white.count, 0);
  ASSERT_GT(mine.black.count, 0);  // the outline
  ASSERT_GT(mine.red.count, 0);    // the fill pass's shadow
  EXPECT_NEAR(mine.red.maxX, mine.white.maxX + 5, 1.5);

  // A plain label with the same settings: no outline, and its shadow hidden under the text.
  auto plain = label<host::Label>();
  Inks theirs = inks(*plain);
  EXPECT_EQ(theirs.black.count, 0);
  EXPECT_LE(theirs.red.maxX, theirs.white.maxX + 1);
}

}  // namespace
