// The maker's app icons: a sticker animal standing on a hill, on a tile of the app's colour.
#include "assetgen/art/MakerApps.h"

#include <algorithm>
#include <cstdint>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/RewardShapes.h"

namespace assetgen::art {
namespace {

struct MakerApp {
  const char* animal;
  std::uint32_t colour;
};

const MakerApp kApps[kMakerAppCount] = {
    {"rabbit-face", palette::kLeaf},   {"koala", palette::kSky},          {"frog", palette::kBlue},
    {"pig-face", palette::kGrass},     {"panda", palette::kPink},         {"fox", palette::kTeal},
    {"hamster", palette::kPurple},     {"penguin", palette::kLemon},      {"owl", palette::kOrange},
    {"unicorn", palette::kDeepBlue},   {"tiger-face", palette::kGreen},   {"baby-chick", palette::kPinkRed},
    {"turtle", palette::kYellow},      {"cat-face", palette::kTan},
};

}  // namespace

void drawMakerApp(cairo_t* cr, int n, double x, double y, double w, double h) {
  const MakerApp& app = kApps[((n - 1) % kMakerAppCount + kMakerAppCount) % kMakerAppCount];
  tile(cr, x, y, w, h, app.colour);
  // A lighter hill for the animal to stand on, inside the tile's rim.
  cairo_save(cr);
  roundedRect(cr, x + kLine, y + kLine, w - 2 * kLine, h - 2 * kLine, std::min(w, h) * 0.2);
  cairo_clip(cr);
  ellipse(cr, x + w * 0.5, y + h * 1.02, w * 0.75, h * 0.3);
  setColour(cr, lighter(app.colour, 0.4));
  cairo_fill(cr);
  cairo_restore(cr);
  const double s = std::min(w, h) * 0.66;
  drawIconSticker(cr, app.animal, x + (w - s) / 2, y + h * 0.5 - s * 0.5, s, s, std::min(w, h) * 0.03);
}

void drawMascot(cairo_t* cr, double x, double y, double w, double h) {
  drawIcon(cr, "hedgehog", x, y, w, h);
}

}  // namespace assetgen::art
