// Rewards and trays, plasters and bandages, and the cross-promotion kit's pictures (the kit's
// screens, the more-apps root images and the framework's corner-advert placeholder). This file
// draws the rewards themselves: the tray cover, toys and treats with their buttons, the reward
// buttons, the bins and the photo's frame pieces; the rest is in the files of RewardGroups.h.
#include <algorithm>
#include <cstdint>

#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/MakerApps.h"
#include "assetgen/art/RewardGroups.h"
#include "assetgen/art/RewardShapes.h"

namespace assetgen::art {
namespace {

// Soft tile colours of the present buttons, one per toy.
const std::uint32_t kPresentTiles[12] = {
    palette::kPink,  palette::kSky,    palette::kLemon, palette::kLeaf,   palette::kPurple, palette::kOrange,
    palette::kTeal,  palette::kYellow, palette::kBlue,  palette::kPinkRed, palette::kGrass, palette::kDeepBlue,
};

// The tray that slides up with the presents or the food: a pink frame round a cream board with
// faint paw prints. The buttons sit on the board; nothing is drawn where they go.
void trayCover(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, in = kLine / 2;
  roundedRect(cr, in, in, w - kLine, h - kLine, 26);
  fillAndOutline(cr, tint(palette::kPink, 0.25), 0, h);
  const double m = 8;  // the frame: thin, so that the outer buttons stand clear of it
  roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 18);
  fillFlat(cr, rgb(palette::kCream), outlineOf(palette::kPink), kThinLine * 1.5);
  cairo_save(cr);
  roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 18);
  cairo_clip(cr);
  Scatter s("tray paws");
  for (double y = m + 20; y < h; y += 46)
    for (double x = m + 18 + (int((y - m) / 46) % 2) * 22; x < w; x += 44)
      pawPrintPath(cr, x + s.between(-4, 4), y + s.between(-4, 4), 16);
  setColour(cr, palette::kPink, 0.12);
  cairo_fill(cr);
  cairo_restore(cr);
  // A shine along the frame's top.
  roundedRect(cr, 30, 3.5, w - 60, 5, 2.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_fill(cr);
}

// A toy on the scene.
void presentItem(cairo_t* cr, const ArtPiece& p) { drawToy(cr, p.number(), 0, 0, p.w, p.h); }

// A present button: the toy on a soft tile with a little bow in the corner.
void presentButton(cairo_t* cr, const ArtPiece& p) {
  const int n = std::clamp(p.number(), 1, 12);
  const double m = p.w * 0.04;
  tile(cr, m, m, p.w - 2 * m, p.h - 2 * m, tint(kPresentTiles[n - 1], 0.55));
  drawToy(cr, n, p.w * 0.14, p.h * 0.16, p.w * 0.72, p.h * 0.72);
  drawIcon(cr, "ribbon", p.w * 0.62, p.h * 0.02, p.w * 0.34, p.h * 0.3);
}

// A treat on the scene.
void foodItem(cairo_t* cr, const ArtPiece& p) { drawTreat(cr, p.number(), 0, 0, p.w, p.h); }

// A food button: the treat on a plate.
void foodButton(cairo_t* cr, const ArtPiece& p) {
  plate(cr, 0, 0, p.w, p.h);
  drawTreat(cr, std::clamp(p.number(), 1, 12), p.w * 0.13, p.h * 0.12, p.w * 0.74, p.h * 0.74);
}

void presentTrayButton(cairo_t* cr, const ArtPiece& p) {
  roundButton(cr, 0, 0, p.w, p.h, palette::kPinkRed);
  double x, y, w, h;
  buttonFace(0, 0, p.w, p.h, x, y, w, h);
  drawIcon(cr, "wrapped-gift", x, y, w, h);
}

void foodTrayButton(cairo_t* cr, const ArtPiece& p) {
  roundButton(cr, 0, 0, p.w, p.h, palette::kLemon);
  double x, y, w, h;
  buttonFace(0, 0, p.w, p.h, x, y, w, h);
  drawDogBowl(cr, x - w * 0.05, y, w * 1.1, h);
}

// The way to the food tray's second page, where the maker's games are: a game pad and an arrow.
void moreFoodButton(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  pillButton(cr, 0, 0, w, h, palette::kGreen);
  const double s = h * 0.62;
  drawIconSticker(cr, "video-game", w * 0.2, (h - s) / 2 - h * 0.03, s * 1.2, s, kThinLine);
  const double ax = w * 0.72, ay = h * 0.47, r = h * 0.2;
  cairo_move_to(cr, ax - r * 0.6, ay - r);
  cairo_line_to(cr, ax + r * 0.9, ay);
  cairo_line_to(cr, ax - r * 0.6, ay + r);
  cairo_close_path(cr);
  fillFlat(cr, rgb(palette::kWhite), outlineOf(palette::kGreen), kThinLine * 1.5);
}

// The board under the four companion games: four wells where their icons sit.
void promoHolder(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, in = kLine / 2;
  roundedRect(cr, in, in, w - kLine, h - kLine, 22);
  fillAndOutline(cr, tint(palette::kSky, 0.45), 0, h);
  // The buttons sit at a quarter and three quarters across, 0.75 and 0.35 up.
  for (double fx : {0.25, 0.75})
    for (double fy : {0.25, 0.65}) {
      const double s = std::min(w, h) * 0.37;
      roundedRect(cr, fx * w - s / 2, fy * h - s / 2, s, s, s * 0.24);
      setColour(cr, palette::kSky, 0.45);
      cairo_fill(cr);
    }
}

void promoTitle(cairo_t* cr, const ArtPiece& p) { ribbonBanner(cr, p.w, p.h, palette::kPurple, "More games"); }

void promoGame(cairo_t* cr, const ArtPiece& p) {
  // The four companion games are the maker's apps 1 to 4.
  drawMakerApp(cr, std::clamp(p.number(), 1, 4), 0, 0, p.w, p.h);
}

// The page dots under the food tray: one picture, dimmed by the game for the page not shown.
void pageDot(cairo_t* cr, const ArtPiece& p) {
  circle(cr, p.w / 2, p.h / 2, std::min(p.w, p.h) / 2 - kThinLine);
  fillAndOutline(cr, palette::kPurple, 0, p.h, kThinLine);
}

// Plain white pieces the game tints (the flash's veil) or stretches (the photo's frame).
void plainWhite(cairo_t* cr, const ArtPiece&) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
}

// The maker's mark in the photo's corner: the mascot and the maker's name on a purple pill.
void watermark(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, in = kThinLine / 2;
  roundedRect(cr, in, in, w - kThinLine, h - kThinLine, h / 2);
  setColour(cr, palette::kPurple, 0.9);
  cairo_fill_preserve(cr);
  setColour(cr, palette::kWhite, 0.9);
  cairo_set_line_width(cr, kThinLine);
  cairo_stroke(cr);
  drawMascot(cr, h * 0.18, h * 0.12, h * 0.78, h * 0.78);
  drawText(cr, "Quillfen", (h + w) / 2, h * 0.5, w - h * 1.2, h * 0.42);
}

void trashCan(cairo_t* cr, const ArtPiece& p) { drawBin(cr, 0, 0, p.w, p.h, palette::kGrass); }
void plasterBin(cairo_t* cr, const ArtPiece& p) { drawBin(cr, 0, 0, p.w, p.h, palette::kBlue); }

}  // namespace

void registerRewardArt(ArtRegistry& r) {
  r.add("9. Present/ear_tray_present_2.png", trayCover);
  r.addPattern("9. Present/ear_tray_present_item_*.png", presentItem);
  r.addPattern("9. Present/ear_tray_present_btn_*.png", presentButton);
  r.addPattern("9. Food/sans_food_*.png", foodItem);
  r.addPattern("9. Food/sans_food_tray_btn_*.png", foodButton);
  r.add("9. Present/ear_btn_present.png", presentTrayButton);
  r.add("9. Present/pc_btn_food.png", foodTrayButton);
  r.add("pc_btn_more_food.png", moreFoodButton);
  r.add("pc_food_promo_qf_holder.png", promoHolder);
  r.add("pc_food_promo_title.png", promoTitle);
  r.addPattern("pc_food_promo_game_*.png", promoGame);
  r.add("pc_food_tray_dots_active.png", pageDot);
  r.add("9. Present/del_empty_brush.png", plainWhite);
  r.add("9. Present/white_block.png", plainWhite);
  r.add("qf_save_photo_watermark.png", watermark);
  r.add("9. Present/trashcan.png", trashCan);
  r.add("jm_work_bin.png", plasterBin);
  registerChecklistArt(r);
  registerDressingArt(r);
  registerKitArt(r);
  registerKitRootArt(r);
}

}  // namespace assetgen::art
