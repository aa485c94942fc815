// The cross-promotion kit's pictures in the bundle's device folders: the more-games panel (its
// backdrop, top bar, section strip, icon holder, badges and tiles), the adverts (slides, the menu
// advert, the big advert), the promoted-message bar with its two buttons, the sample items'
// images and the parental gate's swipe-down hint. The maker's apps are drawn as app icons
// (MakerApps.h); words only where a button or badge says what it does.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/MakerApps.h"
#include "assetgen/art/RewardGroups.h"
#include "assetgen/art/RewardShapes.h"

namespace assetgen::art {
namespace {

// A white play triangle on a green disc: "open this".
void playDisc(cairo_t* cr, double cx, double cy, double r) {
  roundButton(cr, cx - r, cy - r, 2 * r, 2 * r, palette::kGreen);
  const double t = r * 0.42;
  cairo_move_to(cr, cx - t * 0.7, cy - t - r * 0.04);
  cairo_line_to(cr, cx + t * 1.05, cy - r * 0.04);
  cairo_line_to(cr, cx - t * 0.7, cy + t - r * 0.04);
  cairo_close_path(cr);
  fillFlat(cr, rgb(palette::kWhite), outlineOf(palette::kGreen), kThinLine);
}

// A puffy white cloud.
void puff(cairo_t* cr, double cx, double cy, double w) {
  ellipse(cr, cx - w * 0.22, cy + w * 0.06, w * 0.26, w * 0.18);
  ellipse(cr, cx + w * 0.02, cy - w * 0.04, w * 0.28, w * 0.26);
  ellipse(cr, cx + w * 0.26, cy + w * 0.07, w * 0.24, w * 0.17);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColour(cr, palette::kWhite, 0.95);
  cairo_fill(cr);
}

// An advert's little world: sky, sun, clouds and a hill (or the sea) with three of the maker's
// animals on it, and the play button.
struct AdScene {
  std::uint32_t ground;
  bool sea;
  const char* animals[3];
};

void adScene(cairo_t* cr, double w, double h, const AdScene& scene) {
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  const Colour top = rgb(palette::kSky), low = lighter(palette::kSky, 0.7);
  cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, low.r, low.g, low.b);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  drawIcon(cr, "sun", w * 0.04, h * 0.06, h * 0.3, h * 0.3);
  puff(cr, w * 0.4, h * 0.18, w * 0.16);
  puff(cr, w * 0.72, h * 0.12, w * 0.12);
  ellipse(cr, w * 0.32, h * 1.18, w * 0.62, h * 0.5);
  ellipse(cr, w * 0.9, h * 1.25, w * 0.45, h * 0.5);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  fillAndOutline(cr, scene.ground, h * 0.68, h);
  if (scene.sea) {
    for (int i = 0; i < 6; ++i) {
      cairo_arc(cr, w * (0.08 + 0.15 * i), h * 0.84, h * 0.05, kPi, 2 * kPi);
      cairo_new_sub_path(cr);
    }
    setColour(cr, palette::kWhite, 0.7);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
  }
  const double s = h * 0.42;
  for (int i = 0; i < 3; ++i) {
    const double x = w * (0.08 + 0.2 * i), y = h * (0.5 - 0.04 * (i % 2));
    softShadow(cr, x + s / 2, y + s * 0.95, s * 0.4, s * 0.08);
    drawIconSticker(cr, scene.animals[i], x, y, s, s);
  }
  playDisc(cr, w * 0.84, h * 0.58, h * 0.2);
}

const AdScene kFarm{palette::kGrass, false, {"pig-face", "baby-chick", "cow-face"}};
const AdScene kSea{palette::kBlue, true, {"whale", "octopus", "turtle"}};
const AdScene kMeadow{palette::kLeaf, false, {"rabbit-face", "fox", "hedgehog"}};

void bigAd(cairo_t* cr, const ArtPiece& p) { adScene(cr, p.w, p.h, kMeadow); }
void sampleBigAd(cairo_t* cr, const ArtPiece& p) { adScene(cr, p.w, p.h, p.number() == 2 ? kSea : kFarm); }

// A sliding advert: a banner with a lead picture, a row of the maker's apps and the play button.
void slideBanner(cairo_t* cr, double w, double h, std::uint32_t colour, bool bundle, int firstApp) {
  const double in = kLine / 2;
  roundedRect(cr, in, in, w - kLine, h - kLine, h * 0.3);
  fillAndOutline(cr, colour, 0, h);
  roundedRect(cr, h * 0.3, h * 0.08, w - h * 0.6, h * 0.14, h * 0.07);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
  const double lead = h * 0.78;
  if (bundle)
    drawIconSticker(cr, "wrapped-gift", h * 0.2, (h - lead) / 2, lead, lead);
  else
    drawMascot(cr, h * 0.16, (h - lead) / 2, lead * 1.1, lead);
  const double s = h * 0.66, gap = h * 0.12, x0 = h * 0.2 + lead + h * 0.3;
  for (int i = 0; i < 4; ++i) drawMakerApp(cr, firstApp + i, x0 + i * (s + gap), (h - s) / 2, s, s);
  playDisc(cr, w - h * 0.55, h * 0.5, h * 0.3);
}

void defaultSlide(cairo_t* cr, const ArtPiece& p) { slideBanner(cr, p.w, p.h, palette::kPurple, false, 1); }
void bundleSlide(cairo_t* cr, const ArtPiece& p) { slideBanner(cr, p.w, p.h, palette::kOrange, true, 5); }
void sampleSlide(cairo_t* cr, const ArtPiece& p) { slideBanner(cr, p.w, p.h, palette::kTeal, false, 9); }

// The menu advert: one app on a card, a row of stars and the play button.
void menuAdvert(cairo_t* cr, double w, double h, int app, std::uint32_t rim) {
  const double in = kLine / 2;
  roundedRect(cr, in, in, w - kLine, h - kLine, h * 0.22);
  fillSoft(cr, palette::kWhite, 0, h);
  setColour(cr, rgb(rim));
  cairo_set_line_width(cr, kLine * 1.5);
  cairo_stroke(cr);
  const double s = h * 0.78;
  drawMakerApp(cr, app, h * 0.11, (h - s) / 2, s, s);
  const double right = h * 0.11 + s, mid = (right + w) / 2;
  for (int i = -1; i <= 1; ++i) drawIcon(cr, "star", mid + i * h * 0.2 - h * 0.09, h * 0.1, h * 0.18, h * 0.18);
  playDisc(cr, mid, h * 0.62, h * 0.22);
}

void tansyvaleAdvert(cairo_t* cr, const ArtPiece& p) { menuAdvert(cr, p.w, p.h, 1, palette::kLeaf); }
void sampleMenuAdvert(cairo_t* cr, const ArtPiece& p) { menuAdvert(cr, p.w, p.h, 6, palette::kTeal); }

// The more-games panel's backdrop: warm off-white with faint paw prints.
void panelBackdrop(cairo_t* cr, const ArtPiece& p) {
  setColour(cr, tint(palette::kCream, 0.3));
  cairo_paint(cr);
  Scatter s("panel paws");
  for (double y = 20; y < p.h; y += 60)
    for (double x = 20 + (int(y / 60) % 2) * 30; x < p.w; x += 60)
      pawPrintPath(cr, x + s.between(-6, 6), y + s.between(-6, 6), 20);
  setColour(cr, palette::kTan, 0.08);
  cairo_fill(cr);
}

// The panel's top bar: the maker's colour, mascot and name; the close button sits at its right.
void panelTopBar(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  cairo_rectangle(cr, 0, 0, w, h - kLine / 2);
  fillSoft(cr, palette::kPurple, 0, h);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h - kLine / 2);
  cairo_line_to(cr, w, h - kLine / 2);
  setColour(cr, outlineOf(palette::kPurple));
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  drawMascot(cr, 8, h * 0.12, h * 0.9, h * 0.76);
  drawText(cr, "Quillfen", 8 + h + 44, h * 0.5, 100, h * 0.46);
}

// A section's strip: a blue band; the section's name is written over it from a ninth of the way in.
void sectionStrip(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  roundedRect(cr, -h, kLine / 2 + h * 0.1, w + h - kLine / 2, h * 0.8 - kLine, h * 0.4);
  fillAndOutline(cr, palette::kBlue, 0, h);
  drawIconSticker(cr, "video-game", w * 0.02, h * 0.22, w * 0.08, h * 0.56, kThinLine);
}

// The frame an app's icon and name sit in: a blue rim, a white well for the icon and a light
// band at the bottom for the name.
void iconHolder(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, in = kLine / 2;
  roundedRect(cr, in, in, w - kLine, h - kLine, 12);
  fillAndOutline(cr, palette::kWhite, 0, h, 0);
  cairo_save(cr);
  roundedRect(cr, in, in, w - kLine, h - kLine, 12);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
  setColour(cr, lighter(palette::kBlue, 0.75));
  cairo_fill(cr);
  cairo_restore(cr);
  roundedRect(cr, in + 0.5, in + 0.5, w - kLine - 1, h - kLine - 1, 12);
  setColour(cr, palette::kBlue);
  cairo_set_line_width(cr, kLine * 1.5);
  cairo_stroke(cr);
}

// The badges hang behind an icon holder of their own size, a sixth higher: only a tab along
// their top shows above the holder, with a word on it.
void badge(cairo_t* cr, double w, double h, std::uint32_t colour, const std::string& word) {
  const double tabW = w * 0.78, tabH = h * 0.3;
  roundedRect(cr, (w - tabW) / 2, kLine / 2, tabW, tabH, h * 0.08);
  fillAndOutline(cr, colour, 0, tabH);
  drawText(cr, word, w / 2, h * 0.085, tabW * 0.86, h * 0.12);
}

void badgeGotIt(cairo_t* cr, const ArtPiece& p) { badge(cr, p.w, p.h, palette::kGreen, "Got it!"); }
void badgeFan(cairo_t* cr, const ArtPiece& p) { badge(cr, p.w, p.h, palette::kPinkRed, "Fan"); }
void badgeFree(cairo_t* cr, const ArtPiece& p) { badge(cr, p.w, p.h, palette::kBlue, "Free"); }
void badgeNew(cairo_t* cr, const ArtPiece& p) { badge(cr, p.w, p.h, palette::kOrange, "New"); }

// The maker's default icon, until an app's own icon arrives.
void defaultIcon(cairo_t* cr, const ArtPiece& p) {
  setColour(cr, palette::kWhite);
  cairo_paint(cr);
  tile(cr, 0, 0, p.w, p.h, palette::kPurple);
  const double s = std::min(p.w, p.h) * 0.7;
  drawMascot(cr, (p.w - s) / 2, (p.h - s) / 2, s, s);
}

void sampleAppIcon(cairo_t* cr, const ArtPiece& p) { drawMakerApp(cr, 10 + p.number(), 0, 0, p.w, p.h); }

// A tile of the feedback row: an icon over a short word.
void iconTile(cairo_t* cr, double w, double h, std::uint32_t fill, const char* icon, const std::string& word) {
  tile(cr, 0, 0, w, h, fill);
  const double s = h * 0.5;
  drawIconSticker(cr, icon, (w - s) / 2, h * 0.1, s, s, kThinLine);
  drawText(cr, word, w / 2, h * 0.76, w * 0.84, h * 0.24);
}

void feedbackTile(cairo_t* cr, const ArtPiece& p) { iconTile(cr, p.w, p.h, palette::kDeepBlue, "thumbs-up", "Follow"); }
void sampleFollow(cairo_t* cr, const ArtPiece& p) { iconTile(cr, p.w, p.h, palette::kDeepBlue, "thumbs-up", "Follow"); }
void sampleRate(cairo_t* cr, const ArtPiece& p) { iconTile(cr, p.w, p.h, palette::kYellow, "star", "Rate"); }
void sampleFeedback(cairo_t* cr, const ArtPiece& p) { iconTile(cr, p.w, p.h, palette::kTeal, "envelope", "Email"); }

void suggestButton(cairo_t* cr, const ArtPiece& p) { wordButton(cr, p.w, p.h, palette::kBlue, "speech-balloon", "Suggest"); }
void subscribeButton(cairo_t* cr, const ArtPiece& p) { wordButton(cr, p.w, p.h, palette::kGreen, "envelope", "Subscribe"); }
void subscribedButton(cairo_t* cr, const ArtPiece& p) {
  wordButton(cr, p.w, p.h, palette::kLeaf, "check-mark-button", "Subscribed");
}

// The promoted-message bar that slides up from the bottom: a card with a bell; its two buttons
// sit in the middle.
void messageBar(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, in = kLine / 2;
  roundedRect(cr, in, in, w - kLine, h + 20, 20);
  fillSoft(cr, palette::kWhite, 0, h);
  setColour(cr, palette::kPurple);
  cairo_set_line_width(cr, kLine * 1.5);
  cairo_stroke(cr);
  drawIcon(cr, "bell", 14, 12, 30, 30);
  drawMascot(cr, w - 50, h - 44, 40, 34);
}

void getButton(cairo_t* cr, const ArtPiece& p) { wordButton(cr, p.w, p.h, palette::kGreen, "", "Get"); }
void laterButton(cairo_t* cr, const ArtPiece& p) { wordButton(cr, p.w, p.h, palette::kSteel, "", "Later"); }

// The parental gate's hint: a finger at the top right, where the swipe starts, and a big arrow
// down.
void swipeDown(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, x = w * 0.62, top = h * 0.3, bottom = h - kLine * 2;
  // The arrow's trail and head.
  cairo_move_to(cr, x - 9, top);
  cairo_line_to(cr, x + 9, top);
  cairo_line_to(cr, x + 9, bottom - 26);
  cairo_line_to(cr, x + 22, bottom - 26);
  cairo_line_to(cr, x, bottom);
  cairo_line_to(cr, x - 22, bottom - 26);
  cairo_line_to(cr, x - 9, bottom - 26);
  cairo_close_path(cr);
  fillAndOutline(cr, palette::kBlue, top, bottom);
  // Motion marks beside the trail.
  setColour(cr, palette::kBlue, 0.5);
  cairo_set_line_width(cr, kLine * 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, x - 24 - i * 9, top + 12 + i * 10);
    cairo_line_to(cr, x - 24 - i * 9, top + 34 + i * 10);
  }
  cairo_stroke(cr);
  drawIconSticker(cr, "backhand-index-pointing-down", w * 0.54, 2, w * 0.44, h * 0.36);
}

}  // namespace

void registerKitArt(ArtRegistry& r) {
  r.add("store/instr_swipe_down.png", swipeDown);
  r.add("qfcollect/qfslide/qfslide_default.png", defaultSlide);
  r.add("qfcollect/qfslide/qfslide_bundle_larkmoor.png", bundleSlide);
  r.add("qfcollect/qfmenuad/qfmenuad_tansyvale.png", tansyvaleAdvert);
  r.add("qfcollect/main/qfmg_off_white_bg_qf.png", panelBackdrop);
  r.add("qfcollect/main/qfmg_qf_top_border.png", panelTopBar);
  r.add("qfcollect/main/qfcs_push_slide_up_blank.png", messageBar);
  r.add("qfcollect/main/qfcs_push_slide_up_get.png", getButton);
  r.add("qfcollect/main/qfcs_push_slide_up_later.png", laterButton);
  r.add("qfcollect/main/qfmg_big_ad.jpg", bigAd);
  r.add("qfcollect/main/qfcollect_suggest.png", suggestButton);
  r.add("qfcollect/main/qfcollect_subscribe.png", subscribeButton);
  r.add("qfcollect/main/qfcollect_subscribe_complete.png", subscribedButton);
  r.add("qfcollect/main/qfcollect_fb.png", feedbackTile);
  r.add("qfcollect/main/qfmg_more_qfgames_border_blue.png", sectionStrip);
  r.add("qfcollect/main/qfmg_blue_icon_holder.png", iconHolder);
  r.add("qfcollect/main/qfmg_game_gotit.png", badgeGotIt);
  r.add("qfcollect/main/qfmg_game_fan.png", badgeFan);
  r.add("qfcollect/main/qfmg_game_free.png", badgeFree);
  r.add("qfcollect/main/qfmg_game_new_orange.png", badgeNew);
  r.add("qfcollect/main/qfmg_default_qf.jpg", defaultIcon);
  r.addPattern("qfcollect/main/qfi_bigad_*.png", sampleBigAd);
  r.add("qfcollect/main/qfi_suggest.png", suggestButton);
  r.add("qfcollect/main/qfi_fb.png", sampleFollow);
  r.add("qfcollect/main/qfi_rate.png", sampleRate);
  r.add("qfcollect/main/qfi_feedback.png", sampleFeedback);
  r.addPattern("qfcollect/main/qfi_app_*.png", sampleAppIcon);
  r.add("qfcollect/main/qfi_slide_1.png", sampleSlide);
  r.add("qfcollect/main/qfi_menu_1.png", sampleMenuAdvert);
}

}  // namespace assetgen::art
