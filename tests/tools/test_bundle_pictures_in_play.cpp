// Generated pictures against what the game draws over or with them: the checklist's count rings
// hold the count as each device folder's screens letter it, the bursts' star adds little light
// where hundreds pile up, the ear shows folds wherever the small light falls, and the fleas on
// the coat are the cards' brown flea at a size a child sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "BundleFiles.h"
#include "engine/canvas.h"

using namespace bundletest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A device-folder picture, read from the bundle; pixels straight-alpha RGBA.
struct Picture {
  ImageSize size;
  std::vector<unsigned char> rgba;
  int scale = 1;  // pixels per point

  const unsigned char* at(int x, int y) const { return &rgba[(std::size_t(y) * size.width + x) * 4]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < size.width && y < size.height; }
};

Picture load(const std::string& device, const std::string& name) {
  Picture p;
  p.rgba = decodeRgba(readFile(kBundle + "/" + device + "/" + name), &p.size);
  p.scale = device == "ipad" ? 2 : 1;
  return p;
}

// How far from its middle, in points, a count label's ink reaches: the label is the engine's own
// text picture at the font size times the screen's scale, centred on the label's place.
double inkReach(const std::string& text, float fontSize, int scale) {
  canvas::CCImage* image = new canvas::CCImage();
  double reach = -1;
  if (image->initWithString(text.c_str(), 0, 0, canvas::kAlignCenter, "American Typewriter",
                            int(fontSize * scale))) {
    const int w = image->getWidth(), h = image->getHeight();
    const unsigned char* data = image->getData();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (data[(std::size_t(y) * w + x) * 4 + 3] > 64)
          reach = std::max(reach, std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) / scale);
  }
  image->release();
  return reach;
}

// The radius, in points, of the light disc round (x, y) points: the nearest pixel along 32 rays that
// is no longer near-white.
double lightDiscRadius(const Picture& p, double x, double y) {
  double nearest = 1e9;
  for (int ray = 0; ray < 32; ++ray) {
    const double a = ray * 2 * kPi / 32;
    for (double r = 0;; r += 0.25) {
      const int px = int(std::floor((x + std::cos(a) * r) * p.scale)), py = int(std::floor((y + std::sin(a) * r) * p.scale));
      if (!p.inside(px, py)) break;
      const unsigned char* c = p.at(px, py);
      if (std::min({c[0], c[1], c[2]}) < 215 || c[3] < 250) {
        nearest = std::min(nearest, r);
        break;
      }
    }
  }
  return nearest;
}

// Light (0..1) of a pixel, weighted by its alpha: what it adds when blended additively.
double addedLight(const unsigned char* c) { return (0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]) / 255 * c[3] / 255; }

}  // namespace

TEST(BundlePicturesInPlay, ChecklistRingsHoldTheCountAsEachFolderLettersIt) {
  // The phone's 1x pictures are shown with a 17-point count; the 2x ones serve the tablet and
  // the tall phone, which letter it at 35 points. The counts go from 0 to 6.
  const struct {
    const char* device;
    float fontSize;
  } folders[] = {{"iphone", 17}, {"ipad", 35}};
  for (const auto& f : folders) {
    SCOPED_TRACE(f.device);
    const Picture panel = load(f.device, "pc_checklist.png");
    ASSERT_FALSE(panel.rgba.empty());
    double reach = 0;
    for (char digit = '0'; digit <= '6'; ++digit) reach = std::max(reach, inkReach(std::string(1, digit), f.fontSize, panel.scale));
    ASSERT_GT(reach, f.fontSize * 0.3) << "the label font did not render";
    // The count labels' places, as shares of the panel from its bottom left.
    for (const double countY : {0.537, 0.155}) {
      const double w = panel.size.width / double(panel.scale), h = panel.size.height / double(panel.scale);
      const double ring = lightDiscRadius(panel, 0.165 * w, (1 - countY) * h);
      EXPECT_GE(ring, reach + 2) << "count at " << countY << ": ring " << ring << " points, digit reaches " << reach;
    }
  }
}

TEST(BundlePicturesInPlay, BurstStarShowsAloneButAddsLittleLightInAPile) {
  // The bursts add hundreds of tinted stars onto the screen, ten bursts in a row: where they pile
  // up, every star's light adds. A star whose light over its square averages more than 0.08 turns
  // a pile of a dozen white over the checklist; its rim must still be bright enough to show alone.
  for (const char* device : kDevices) {
    SCOPED_TRACE(device);
    const Picture star = load(device, "stars-grayscale.png");
    ASSERT_FALSE(star.rgba.empty());
    double sum = 0, brightest = 0;
    for (int y = 0; y < star.size.height; ++y)
      for (int x = 0; x < star.size.width; ++x) {
        const double light = addedLight(star.at(x, y));
        sum += light;
        brightest = std::max(brightest, light);
      }
    EXPECT_LE(sum / (star.size.width * star.size.height), 0.08);
    EXPECT_GE(brightest, 0.5);
  }
}

TEST(BundlePicturesInPlay, EarShowsFoldsWhereverTheLightFalls) {
  // The light's clear middle is 0.24 of the spotlight picture's side across from its centre; it
  // goes wherever the spot wanders (0.15 to 0.85 of the screen each way). Every such circle of the
  // ear (its back under its front rim) must hold visible structure, not one flat colour. The back is centred
  // on the screen; the 2x picture serves the tablet (384 x 512 points) and the tall phone (320 x 568).
  const struct {
    const char* device;
    double screenW, screenH;
  } screens[] = {{"iphone", 320, 480}, {"ipad", 384, 512}, {"ipad", 320, 568}};
  for (const auto& sc : screens) {
    SCOPED_TRACE(std::string(sc.device) + " " + std::to_string(int(sc.screenW)) + "x" + std::to_string(int(sc.screenH)));
    Picture ear = load(sc.device, "ear_inner_back.png");
    const Picture rim = load(sc.device, "ear_inner_top.png");
    const Picture light = load(sc.device, "ear_spotlight_black_square.png");
    ASSERT_FALSE(ear.rgba.empty());
    ASSERT_EQ(rim.rgba.size(), ear.rgba.size());
    ASSERT_FALSE(light.rgba.empty());
    // The ear's front rim lies over its back: the light shows the two together.
    for (std::size_t i = 0; i < ear.rgba.size(); i += 4)
      for (int c = 0; c < 3; ++c)
        ear.rgba[i + c] = static_cast<unsigned char>((rim.rgba[i + c] * rim.rgba[i + 3] + ear.rgba[i + c] * (255 - rim.rgba[i + 3])) / 255);
    const double radius = 0.24 * light.size.width / light.scale;
    const double w = ear.size.width / double(ear.scale), h = ear.size.height / double(ear.scale);
    const double left = (w - sc.screenW) / 2, top = (h - sc.screenH) / 2;
    int flat = 0, circles = 0;
    for (double fy = 0.15; fy <= 0.851; fy += 0.07)
      for (double fx = 0.15; fx <= 0.851; fx += 0.07) {
        const double cx = left + fx * sc.screenW, cy = top + fy * sc.screenH;
        double sum = 0, sum2 = 0;
        int n = 0;
        for (double dy = -radius; dy <= radius; dy += 1)
          for (double dx = -radius; dx <= radius; dx += 1) {
            if (dx * dx + dy * dy > radius * radius) continue;
            const int px = int((cx + dx) * ear.scale), py = int((cy + dy) * ear.scale);
            if (!ear.inside(px, py)) continue;
            const double l = addedLight(ear.at(px, py));
            sum += l;
            sum2 += l * l;
            ++n;
          }
        const double mean = sum / n, spread = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
        ++circles;
        if (spread < 0.05) ++flat;
      }
    EXPECT_EQ(flat, 0) << flat << " of " << circles << " circles of light show one flat colour";
  }
}

TEST(BundlePicturesInPlay, FleasOnTheCoatAreTheCardsFleaAtAVisibleSize) {
  for (const char* device : kDevices) {
    SCOPED_TRACE(device);
    Plist fleas;
    ASSERT_TRUE(readPlist(kBundle + "/" + device + "/fleas.plist", fleas));
    // Even the smallest is over 12 points across (the phone shows 1 pixel a point), and not
    // tinted, so the brown flea with its legs shows as drawn.
    const double smallest = std::atof(fleas.str("startParticleSize").c_str()) -
                            std::atof(fleas.str("startParticleSizeVariance").c_str());
    EXPECT_GE(smallest, 12);
    for (const char* channel : {"Red", "Green", "Blue"}) {
      EXPECT_EQ(std::atof(fleas.str(std::string("startColor") + channel).c_str()), 1.0) << channel;
      EXPECT_EQ(std::atof(fleas.str(std::string("finishColor") + channel).c_str()), 1.0) << channel;
    }
    // The texture holds the brown flea, at least as many pixels as the largest flea shows.
    const Picture flea = load(device, fleas.str("textureFileName"));
    ASSERT_FALSE(flea.rgba.empty());
    const double largest = std::atof(fleas.str("startParticleSize").c_str()) +
                           std::atof(fleas.str("startParticleSizeVariance").c_str());
    EXPECT_GE(flea.size.width, largest * flea.scale);
    double red = 0, blue = 0;
    for (int y = 0; y < flea.size.height; ++y)
      for (int x = 0; x < flea.size.width; ++x)
        if (flea.at(x, y)[3] > 200) {
          red += flea.at(x, y)[0];
          blue += flea.at(x, y)[2];
        }
    EXPECT_GT(red, blue * 1.5) << "the flea is not brown";
  }
}
