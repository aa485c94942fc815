// The view layer's drawing pass, headless on the offscreen GL surface: a small tree (panels, a
// faded panel, an image, a label, an outlined label, a hidden view, a clipping view) drawn over
// a GL frame and checked at the pixels that matter; the GL state is left as it was found.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PixelCheck.h"
#include "UiTestSupport.h"
#include "host/host.h"

using namespace host;
using testsupport::pixelNear;
using testsupport::readPixel;

namespace {

constexpr const char* kFullBlock = "\xE2\x96\x88";

// A 4 x 4 image of four solid 2 x 2 quadrants: red, green / blue, half-transparent white.
std::shared_ptr<Image> quadrants() {
  std::vector<uint8_t> px(4 * 4 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = &px[(y * 4 + x) * 4];
      int q = (y / 2) * 2 + x / 2;
      const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {128, 128, 128, 128}};
      for (int c = 0; c < 4; ++c) p[c] = colours[q][c];
    }
  return Image::fromPixels(4, 4, px);
}

// Draws the text twice, as an outlined label does: stroked in black, then filled.
class OutlinedLabel : public Label {
 public:
  using Label::Label;
  void drawTextInRect(TextContext& context, const Rect& rect) override {
    Color own = textColor();
    Size shadow = shadowOffset();
    context.setLineWidth(1);
    context.setDrawingMode(TextContext::DrawingMode::Stroke);
    setTextColor(Color::black());
    Label::drawTextInRect(context, rect);
    context.setDrawingMode(TextContext::DrawingMode::Fill);
    setTextColor(own);
    setShadowOffset(Size{5, 5});
    Label::drawTextInRect(context, rect);
    setShadowOffset(shadow);
  }
};

// Window point (x, y) of a 32 x 32 window on a 64 x 64 surface, as GL reads it back.
int px(float x) { return int(x * 2); }
int py(float y) { return 63 - int(y * 2); }

}  // namespace

TEST(ViewRenderer, DrawsASmallTreeOverTheGlFrame) {
  uitest::ClockFixture clock;
  auto surface = createOffscreenSurface(64, 64);
  ASSERT_TRUE(surface);
  ASSERT_TRUE(surface->makeCurrent());
  glClearColor(0, 0, 1, 1);  // the game's frame
  glClear(GL_COLOR_BUFFER_BIT);

  auto window = std::make_shared<Window>(Rect(0, 0, 32, 32));
  auto panel = std::make_shared<View>(Rect(0, 0, 16, 8));
  panel->setBackgroundColor(Color{1, 0, 0, 1});
  auto faded = std::make_shared<View>(Rect(16, 0, 16, 8));
  faded->setBackgroundColor(Color::white());
  faded->setAlpha(0.5f);
  auto picture = std::make_shared<ImageView>(quadrants());
  picture->setFrame(Rect(0, 8, 16, 16));
  auto label = std::make_shared<Label>(Rect(16, 8, 16, 16));
  label->setText(kFullBlock);
  label->setFont(FontDescriptor::system(14));
  label->setTextColor(Color::white());
  label->setTextAlignment(TextAlignment::Center);
  auto hidden = std::make_shared<View>(Rect(0, 0, 32, 32));
  hidden->setBackgroundColor(Color::green());
  hidden->setHidden(true);
  auto clipper = std::make_shared<View>(Rect(0, 24, 8, 8));
  clipper->setClipsToBounds(true);
  auto spill = std::make_shared<View>(Rect(0, 0, 32, 8));  // reaches beyond the clipper
  spill->setBackgroundColor(Color::green());
  clipper->addSubview(spill);
  for (auto& v : std::vector<std::shared_ptr<View>>{panel, faded, picture, label, hidden, clipper}) window->addSubview(v);

  glEnable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ZERO);
  ViewRenderer renderer;
  ASSERT_TRUE(renderer.draw(*window, 64, 64));

  struct Case {
    float x, y;
    testsupport::Rgba rgba;
  } cases[] = {
      {4, 4, {255, 0, 0, 255}},       // panel
      {24, 4, {128, 128, 255, 255}},  // white at half alpha over the blue frame
      {4, 12, {255, 0, 0, 255}},      // image quadrants, stretched 4x
      {12, 12, {0, 255, 0, 255}},
      {4, 20, {0, 0, 255, 255}},
      {12, 20, {128, 128, 255, 255}},  // premultiplied half white over blue
      {24, 16, {255, 255, 255, 255}},  // the middle of the block glyph
      {4, 28, {0, 255, 0, 255}},       // inside the clipper
      {20, 28, {0, 0, 255, 255}},      // clipped away: the frame shows
  };
  for (auto& c : cases) EXPECT_TRUE(pixelNear(*surface, px(c.x), py(c.y), c.rgba)) << c.x << "," << c.y;

  // The GL state the engine relies on is back as it was.
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint src = 0, program = -1;
  glGetIntegerv(GL_BLEND_SRC_RGB, &src);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(program, 0);

  // Dead images give their textures back on the next pass.
  std::size_t before = renderer.textureCount();
  picture->setImage(nullptr);
  label->setText("");
  ASSERT_TRUE(renderer.draw(*window, 64, 64));
  EXPECT_EQ(renderer.textureCount(), before - 2);
}

TEST(ViewRenderer, DrawsIntoTheAreaWhereTheGamesPictureIsFitted) {
  uitest::ClockFixture clock;
  auto surface = createOffscreenSurface(64, 64);
  ASSERT_TRUE(surface && surface->makeCurrent());
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // A 32 x 64-point window shown in the middle 24 x 48 pixels of the surface, with bars beside it.
  auto window = std::make_shared<Window>(Rect(0, 0, 32, 64));
  auto top = std::make_shared<View>(Rect(0, 0, 32, 32));
  top->setBackgroundColor(Color{1, 0, 0, 1});
  auto spill = std::make_shared<View>(Rect(-16, 32, 64, 32));  // wider than the window
  spill->setBackgroundColor(Color::green());
  window->addSubview(top);
  window->addSubview(spill);
  ViewRenderer renderer;
  ASSERT_TRUE(renderer.draw(*window, 64, 64, Rect(20, 8, 24, 48)));
  EXPECT_FLOAT_EQ(renderer.contentScale(), 0.75f);
  struct Case {
    int x, yDown;
    testsupport::Rgba rgba;
  } cases[] = {
      {21, 9, {255, 0, 0, 255}},   // the window's top-left corner
      {42, 31, {255, 0, 0, 255}},  // the red view's far corner
      {21, 33, {0, 255, 0, 255}},  // the green view
      {42, 54, {0, 255, 0, 255}},
      {18, 40, {0, 0, 255, 255}},  // the bars: nothing drawn beyond the area
      {45, 40, {0, 0, 255, 255}},
      {30, 4, {0, 0, 255, 255}},
      {30, 60, {0, 0, 255, 255}},
  };
  for (auto& c : cases) EXPECT_TRUE(pixelNear(*surface, c.x, 63 - c.yDown, c.rgba)) << c.x << "," << c.yDown;
}

TEST(ViewRenderer, DrawsWhatAnimationsShowAtTheirTime) {
  uitest::ClockFixture clock;
  auto surface = createOffscreenSurface(64, 64);
  ASSERT_TRUE(surface && surface->makeCurrent());
  auto window = std::make_shared<Window>(Rect(0, 0, 32, 32));
  auto panel = std::make_shared<View>(Rect(0, 0, 32, 32));
  panel->setBackgroundColor(Color::white());
  panel->setAlpha(0);
  window->addSubview(panel);
  View::animate(1, 0, kAnimationCurveLinear, [&] { panel->setAlpha(1); });
  clock.tick(0.5);
  ViewRenderer renderer;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  renderer.draw(*window, 64, 64);
  EXPECT_TRUE(pixelNear(*surface, 32, 32, {128, 128, 128, 255}));
}

TEST(Label, OutlinedVariantStrokesThenFillsAndRestoresItself) {
  auto label = std::make_shared<OutlinedLabel>(Rect(0, 0, 40, 40));
  label->setText(kFullBlock);
  label->setFont(FontDescriptor::named("Helvetica", 30));
  label->setTextColor(Color::white());
  label->setTextAlignment(TextAlignment::Center);
  label->setShadowOffset(Size{0, 0});
  auto image = label->renderedText(1);
  ASSERT_TRUE(image);
  EXPECT_EQ(label->shadowOffset(), (Size{0, 0}));
  EXPECT_EQ(label->textColor(), Color::white());
  // Along the middle row: transparent, then a dark outline, then the white fill.
  const auto& p = image->pixels();
  int y = image->pixelHeight() / 2, firstInk = -1;
  for (int x = 0; x < image->pixelWidth(); ++x)
    if (p[(y * image->pixelWidth() + x) * 4 + 3] > 128) {
      firstInk = x;
      break;
    }
  ASSERT_GT(firstInk, 0);
  EXPECT_LT(p[(y * image->pixelWidth() + firstInk) * 4], 128);  // the outline is dark
  int middle = (y * image->pixelWidth() + image->pixelWidth() / 2) * 4;
  EXPECT_EQ(p[middle], 255);
  EXPECT_EQ(p[middle + 3], 255);
  // Drawn once: the same image until something changes.
  EXPECT_EQ(label->renderedText(1), image);
  label->setText("A");
  EXPECT_NE(label->renderedText(1), image);
}

TEST(ViewRenderer, DrawsATextFieldsTextOrItsPlaceholder) {
  uitest::ClockFixture clock;
  auto surface = createOffscreenSurface(64, 64);
  ASSERT_TRUE(surface && surface->makeCurrent());
  auto window = std::make_shared<Window>(Rect(0, 0, 32, 32));
  auto field = std::make_shared<TextField>(Rect(0, 0, 32, 16));
  field->setFont(FontDescriptor::system(14));
  field->setTextColor(Color::white());
  field->setTextAlignment(TextAlignment::Center);
  field->setText(kFullBlock);
  window->addSubview(field);
  ViewRenderer renderer;
  auto drawn = [&](float x, float y) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.draw(*window, 64, 64);
    return readPixel(*surface, px(x), py(y));
  };
  EXPECT_EQ(drawn(16, 8), (testsupport::Rgba{255, 255, 255, 255}));
  // An empty field shows its placeholder in grey.
  field->setText("");
  field->setPlaceholder(kFullBlock);
  EXPECT_NEAR(drawn(16, 8)[0], 179, 1);
}
