// The more-apps screen's pictures at the bundle root (its brushed-silver backdrops, dividers,
// stars, the rate, mail, follow and exit buttons, the app icons and their placeholder, the
// fortune cookie, the welcome and back buttons and the maker's credit) and the framework's
// corner-advert placeholder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"
#include "assetgen/art/MakerApps.h"
#include "assetgen/art/RewardGroups.h"
#include "assetgen/art/RewardShapes.h"

namespace assetgen::art {
namespace {

// Brushed steel, darker at the top where the screen's white title sits, with fine streaks.
void silverBackdrop(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, h);
  const Colour top = darker(palette::kSteel, 0.15), mid = rgb(palette::kSteel), low = lighter(palette::kSteel, 0.35);
  cairo_pattern_add_color_stop_rgb(ground, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(ground, 0.45, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(ground, 1, low.r, low.g, low.b);
  cairo_set_source(cr, ground);
  cairo_paint(cr);
  cairo_pattern_destroy(ground);
  Scatter s(p.entry.name);
  cairo_set_line_width(cr, 1);
  for (double y = 0; y < h; y += 3) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, w, y + 0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, s.between(0.0, 0.06));
    cairo_stroke(cr);
  }
  // Faint paw prints, the maker's trail across the screen.
  for (int i = 0; i < 7; ++i) pawPrintPath(cr, w * (0.1 + 0.13 * i), h * (0.88 - 0.05 * (i % 2)), std::min(w, h) * 0.05);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_fill(cr);
}

// A groove across the screen between rows of icons: a dark line over a light one.
void divider(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h, y = h / 2;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::max(1.0, h * 0.18));
  cairo_move_to(cr, h, y - h * 0.12);
  cairo_line_to(cr, w - h, y - h * 0.12);
  setColour(cr, darker(palette::kSteel, 0.3), 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, h, y + h * 0.16);
  cairo_line_to(cr, w - h, y + h * 0.16);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_stroke(cr);
}

// The stars over each app's icon: grey while the app is missing, gold once it is installed.
void star(cairo_t* cr, const ArtPiece& p, std::uint32_t fill) {
  const double s = std::min(p.w, p.h);
  starPath(cr, p.w / 2, p.h / 2 + s * 0.05, s / 2 - kThinLine, 0.48);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillAndOutline(cr, fill, 0, p.h, kThinLine);
}

void greyStar(cairo_t* cr, const ArtPiece& p) { star(cr, p, palette::kSilver); }
void goldStar(cairo_t* cr, const ArtPiece& p) { star(cr, p, palette::kYellow); }

void rateGoldButton(cairo_t* cr, const ArtPiece& p) { wordButton(cr, p.w, p.h, palette::kYellow, "star", "Rate"); }
void rateButton(cairo_t* cr, const ArtPiece& p) { wordButton(cr, p.w, p.h, palette::kYellow, "star", "Rate"); }
void followButton(cairo_t* cr, const ArtPiece& p) { wordButton(cr, p.w, p.h, palette::kDeepBlue, "thumbs-up", "Follow"); }
void emailButton(cairo_t* cr, const ArtPiece& p) { wordButton(cr, p.w, p.h, palette::kTeal, "envelope", "Email"); }

void exitButton(cairo_t* cr, const ArtPiece& p) {
  roundButton(cr, 0, 0, p.w, p.h, palette::kRed);
  double x, y, w, h;
  buttonFace(0, 0, p.w, p.h, x, y, w, h);
  drawIcon(cr, "cross-mark", x, y, w, h);
}

// A white arrow pointing left on an orange button.
void backButton(cairo_t* cr, const ArtPiece& p) {
  roundButton(cr, 0, 0, p.w, p.h, palette::kOrange);
  double x, y, w, h;
  buttonFace(0, 0, p.w, p.h, x, y, w, h);
  const double cy = y + h / 2;
  cairo_move_to(cr, x + w * 0.05, cy);
  cairo_line_to(cr, x + w * 0.5, cy - h * 0.42);
  cairo_line_to(cr, x + w * 0.5, cy - h * 0.17);
  cairo_line_to(cr, x + w * 0.95, cy - h * 0.17);
  cairo_line_to(cr, x + w * 0.95, cy + h * 0.17);
  cairo_line_to(cr, x + w * 0.5, cy + h * 0.17);
  cairo_line_to(cr, x + w * 0.5, cy + h * 0.42);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillFlat(cr, rgb(palette::kWhite), outlineOf(palette::kOrange), kThinLine * 1.5);
}

void fortune(cairo_t* cr, const ArtPiece& p) {
  const double s = std::min(p.w, p.h);
  softShadow(cr, p.w / 2, p.h * 0.86, s * 0.36, s * 0.07);
  drawIcon(cr, "fortune-cookie", s * 0.08, s * 0.1, s * 0.84, s * 0.76);
  drawIcon(cr, "sparkles", p.w - s * 0.34, 0, s * 0.32, s * 0.32);
}

// The maker's credit line: the mascot and "by Quillfen".
void credit(cairo_t* cr, const ArtPiece& p) {
  const double h = p.h;
  drawMascot(cr, 0, 0, h * 1.2, h);
  drawText(cr, "by Quillfen", (h * 1.2 + p.w) / 2, h * 0.5, p.w - h * 1.3, h * 0.5);
}

// The welcome button: the mascot saying hello from a speech bubble.
void welcome(cairo_t* cr, const ArtPiece& p, std::uint32_t plate) {
  const double w = p.w, h = p.h;
  pillButton(cr, 0, 0, w, h, plate);
  drawMascot(cr, h * 0.16, h * 0.1, h * 0.9, h * 0.72);
  drawIcon(cr, "waving-hand", h * 0.96, h * 0.12, h * 0.5, h * 0.5);
  drawText(cr, "Hi!", (h * 1.5 + w) / 2, h * 0.46, w - h * 1.7, h * 0.5);
}

void welcomePhone(cairo_t* cr, const ArtPiece& p) { welcome(cr, p, palette::kPurple); }
void welcomeTablet(cairo_t* cr, const ArtPiece& p) { welcome(cr, p, palette::kSilver); }

// An app whose icon has not arrived yet: a grey tile with a faint paw.
void iconPlaceholder(cairo_t* cr, const ArtPiece& p) {
  tile(cr, 0, 0, p.w, p.h, palette::kSilver);
  pawPrintPath(cr, p.w / 2, p.h / 2, std::min(p.w, p.h) * 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_fill(cr);
}

// The tile that asks for ideas: a speech bubble with a light bulb in it.
void suggestIcon(cairo_t* cr, const ArtPiece& p) {
  tile(cr, 0, 0, p.w, p.h, palette::kBlue);
  const double s = std::min(p.w, p.h);
  drawIcon(cr, "speech-balloon", s * 0.12, s * 0.14, s * 0.76, s * 0.7);
  drawIcon(cr, "light-bulb", s * 0.34, s * 0.22, s * 0.32, s * 0.4);
}

void appIcon(cairo_t* cr, const ArtPiece& p) {
  // The match is the app's two-digit number, with "@2x" after it for the large copy.
  drawMakerApp(cr, std::max(1, std::atoi(p.match.c_str())), 0, 0, p.w, p.h);
}

// The framework's corner advert until a real one is downloaded: the maker's mascot on an app
// tile with a sparkle.
void cornerAdvert(cairo_t* cr, const ArtPiece& p) {
  const double s = std::min(p.w, p.h);
  tile(cr, 0, 0, p.w, p.h, palette::kPurple);
  drawIconSticker(cr, "hedgehog", s * 0.14, s * 0.2, s * 0.72, s * 0.64, s * 0.025);
  drawIcon(cr, "sparkles", s * 0.66, s * 0.08, s * 0.26, s * 0.26);
}

}  // namespace

void registerKitRootArt(ArtRegistry& r) {
  for (const char* name : {"qfcs_ipad_bgsilver.png", "qfcs_bg_ip5t.png", "qfsc_bgsilver.png"}) r.add(name, silverBackdrop);
  for (const char* name : {"qfsc_bg_slide_divider.png", "qfcs_ipad_bg_slide_divider.png"}) r.add(name, divider);
  for (const char* name : {"qfcs_star.png", "qfcs_star@2x.png"}) r.add(name, greyStar);
  r.add("qfcs_star_gold@2x.png", goldStar);
  for (const char* suffix : {".png", "@2x.png"}) {
    const std::string s = suffix;
    r.add("qfcs_btn_rate_gold" + s, rateGoldButton);
    r.add("qfcs_btn_rate" + s, rateButton);
    r.add("qfcs_fb_follow" + s, followButton);
    r.add("qfcs_btn_email" + s, emailButton);
    r.add("qfcs_btn_exit_menu" + s, exitButton);
    r.add("fortune" + s, fortune);
    r.add("qfcs_cobbit_byqf" + s, credit);
    r.add("qfcs_icon_placeholder" + s, iconPlaceholder);
    r.add("qfcs_icon_suggesttext" + s, suggestIcon);
    r.add("qf_btn_back" + s, backButton);
  }
  r.addPattern("qfcs_icon_app*.png", appIcon);
  r.add("qfcs_ipad_top_silver.png", welcomeTablet);
  r.add("qf_welcome_cobbit_hi.png", welcomePhone);
  r.add("lw_cornerad_placeholder.png", cornerAdvert);
}

}  // namespace assetgen::art
