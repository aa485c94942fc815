// Images of the view layer: bundle look-up with "@2x" scales, decoding failures, PNG round trip,
// redrawing into a canvas, image view placement by content mode, and the activity indicator.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "UiTestSupport.h"
#include "host/host.h"

using namespace host;

namespace {

std::string solidPng(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(std::size_t(w) * h * 4);
  // Fills each RGBA pixel with the given colour and full alpha.
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  std::string png;
  ImageCodec::encodePng(px.data(), w, h, 4, png);
  return png;
}

}  // namespace

TEST(Image, NamedFromTheBundleWithScalesFromTheName) {
  testsupport::TempDir bundle;
  bundle.write("qfcs_star.png", solidPng(16, 16, 200, 200, 0));
  bundle.write("qf_btn_back@2x.png", solidPng(40, 20, 0, 0, 200));
  bundle.write("broken.png", "no image here");
  Bundle::setMainPath(bundle.path().string());
  testsupport::LogCapture log;

  auto star = Image::named("qfcs_star.png");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->size(), (Size{16, 16}));
  // The name without ".png" finds the same file. It returns the very same shared image as long as
  // the first one is alive.
  EXPECT_EQ(Image::named("qfcs_star"), star);  // ".png" assumed, and shared while in use
  auto back = Image::named("qf_btn_back@2x.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->scale(), 2);
  // The "@2x" suffix gives scale 2, so 40 × 20 pixels become 20 × 10 points.
  EXPECT_EQ(back->size(), (Size{20, 10}));
  EXPECT_EQ(Image::named("missing.png"), nullptr);
  EXPECT_TRUE(log.contains("no image named \"missing.png\""));
  EXPECT_EQ(Image::named("broken.png"), nullptr);
  EXPECT_TRUE(log.contains("cannot decode"));
  // Only the bundle path is reset here; the star image loaded earlier stays usable for the round
  // trip below.
  Bundle::setMainPath("");

  std::string png;
  ASSERT_TRUE(star->pngData(png));
  auto again = Image::fromData(png);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixels(), star->pixels());
  EXPECT_EQ(Image::fromData("junk"), nullptr);
  // A 2 × 2 RGBA image needs 16 bytes, and 3 are too few, so the call gives null.
  EXPECT_EQ(Image::fromPixels(2, 2, std::vector<uint8_t>(3)), nullptr);
}

TEST(Image, RedrawnIntoACanvasKeepingProportions) {
  // A 98 x 98 icon in a 196 x 219 canvas, scaled by the smaller factor and centred vertically.
  auto icon = Image::fromData(solidPng(98, 98, 255, 0, 0));
  ASSERT_TRUE(icon);
  // The scale factor is min(196 / 98, 219 / 98) = 2, so the icon is drawn at 196 × 196. (219 −
  // 196) / 2 = 11.5 puts it from y 11.5 to 207.5.
  auto out = icon->drawnInCanvas(Size{196, 219}, Rect(0, 11.5f, 196, 196));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->pixelWidth(), 196);
  EXPECT_EQ(out->pixelHeight(), 219);
  auto alphaAt = [&](int x, int y) { return int(out->pixels()[(std::size_t(y) * 196 + x) * 4 + 3]); };
  EXPECT_EQ(alphaAt(98, 5), 0);      // the band above stays transparent
  EXPECT_EQ(alphaAt(98, 12), 255);   // the icon starts at 11.5
  EXPECT_EQ(alphaAt(98, 206), 255);  // ... and ends at 207.5
  EXPECT_EQ(alphaAt(98, 210), 0);
  // Row 100 lies inside the icon, so its red channel there is full.
  EXPECT_EQ(int(out->pixels()[(100 * 196 + 98) * 4]), 255);
}

TEST(ImageView, PlacesItsImageByContentMode) {
  Rect bounds(0, 0, 100, 50);
  Size image{20, 20};
  struct Case {
    ContentMode mode;
    Rect expected;
  } cases[] = {
      {ContentMode::ScaleToFill, Rect(0, 0, 100, 50)},
      {ContentMode::AspectFit, Rect(25, 0, 50, 50)},
      {ContentMode::AspectFill, Rect(0, -25, 100, 100)},
      {ContentMode::Center, Rect(40, 15, 20, 20)},
  };
  // Worked cases for a 20 × 20 image in 100 × 50: AspectFit scales by min(5, 2.5) = 2.5 to 50 × 50
  // at x 25. AspectFill scales by max(5, 2.5) = 5 to 100 × 100 at y −25. Center leaves the 20 × 20
  // size and places it at (40, 15).
  for (auto& c : cases) EXPECT_EQ(ImageView::placeImage(image, bounds, c.mode), c.expected) << int(c.mode);
  // Built from an image, the view takes the image's size as its frame: 3 × 2 pixels at scale 1,
  // from 24 bytes of RGBA. User interaction starts off.
  auto view = std::make_shared<ImageView>(Image::fromPixels(3, 2, std::vector<uint8_t>(24, 255), 1));
  EXPECT_EQ(view->frame(), Rect(0, 0, 3, 2));
  EXPECT_FALSE(view->isUserInteractionEnabled());
}

TEST(ActivityIndicator, ShowsOnlyWhileAnimatingUnlessToldOtherwise) {
  uitest::ClockFixture f;
  ActivityIndicator spinner;
  EXPECT_TRUE(spinner.isHidden());
  spinner.startAnimating();
  EXPECT_TRUE(spinner.isAnimating());
  EXPECT_FALSE(spinner.isHidden());
  spinner.stopAnimating();
  EXPECT_TRUE(spinner.isHidden());
  // Once it no longer hides when stopped, the stopped spinner is shown.
  spinner.setHidesWhenStopped(false);
  EXPECT_FALSE(spinner.isHidden());
}
