// Buttons and menu items: close, next, gift, checklist, camera, cog, mute, home, back, play and
// the rest, the hint arrow, the progress bar and the tray's expert/basic switch.
#include <cmath>

#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen::art {
namespace {

// A round button in a colour with an icon on its face.
Drawing roundIconButton(std::uint32_t fill, const char* icon, double iconScale = 1) {
  return [fill, icon, iconScale](cairo_t* cr, const ArtPiece& p) {
    roundButton(cr, 0, 0, p.w, p.h, fill);
    double x, y, w, h;
    buttonFace(0, 0, p.w, p.h, x, y, w, h);
    const double grow = (iconScale - 1) / 2;
    drawIconSticker(cr, icon, x - w * grow, y - h * grow, w * iconScale, h * iconScale, kThinLine);
  };
}

// White strokes with a soft darker edge, for marks drawn on a button's face.
void whiteMark(cairo_t* cr, double width, std::uint32_t button) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, outlineOf(button));
  cairo_set_line_width(cr, width + kLine * 1.5);
  cairo_stroke_preserve(cr);
  setColour(cr, palette::kWhite);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A red disc with a white cross: every close button, so it reads the same everywhere (also when
// the photo shows it upside down).
void closeButton(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  roundButton(cr, 0, 0, w, h, palette::kRed);
  const double a = std::min(w, h) * 0.2;
  cairo_move_to(cr, w / 2 - a, h * 0.48 - a);
  cairo_line_to(cr, w / 2 + a, h * 0.48 + a);
  cairo_move_to(cr, w / 2 + a, h * 0.48 - a);
  cairo_line_to(cr, w / 2 - a, h * 0.48 + a);
  whiteMark(cr, std::min(w, h) * 0.13, palette::kRed);
}

// A white chevron pointing right (dir 1) or left (dir -1) on a round button.
Drawing arrowButton(std::uint32_t fill, int dir) {
  return [fill, dir](cairo_t* cr, const ArtPiece& p) {
    const double w = p.w, h = p.h;
    roundButton(cr, 0, 0, w, h, fill);
    const double a = std::min(w, h) * 0.17, cx = w / 2 + dir * a * 0.35, cy = h * 0.48;
    cairo_move_to(cr, cx - dir * a * 1.6, cy);
    cairo_line_to(cr, cx + dir * a, cy);
    cairo_move_to(cr, cx, cy - a);
    cairo_line_to(cr, cx + dir * a, cy);
    cairo_line_to(cr, cx, cy + a);
    whiteMark(cr, std::min(w, h) * 0.11, fill);
  };
}

// A white play triangle with rounded corners centred at (cx, cy).
void playTriangle(cairo_t* cr, double cx, double cy, double size, std::uint32_t button) {
  cairo_move_to(cr, cx - size * 0.38, cy - size * 0.5);
  cairo_line_to(cr, cx + size * 0.5, cy);
  cairo_line_to(cr, cx - size * 0.38, cy + size * 0.5);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, outlineOf(button));
  cairo_set_line_width(cr, size * 0.18 + kLine * 1.5);
  cairo_stroke_preserve(cr);
  setColour(cr, palette::kWhite);
  cairo_set_line_width(cr, size * 0.18);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

// The title's big play button.
void playButton(cairo_t* cr, const ArtPiece& p) {
  pillButton(cr, 0, 0, p.w, p.h, palette::kGreen);
  playTriangle(cr, p.w * 0.52, p.h * 0.47, p.h * 0.46, palette::kGreen);
}

// "More games": a pill with a game pad.
void moreButton(cairo_t* cr, const ArtPiece& p) {
  pillButton(cr, 0, 0, p.w, p.h, palette::kOrange);
  const double s = p.h * 0.66;
  drawIconSticker(cr, "video-game", (p.w - s) / 2, p.h * 0.13, s, s, kThinLine);
}

// The maker's button at the top left: its name beside a quill.
void makerButton(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  pillButton(cr, 0, 0, w, h, palette::kPurple);
  drawIconSticker(cr, "feather", w * 0.08, h * 0.16, h * 0.6, h * 0.6, kThinLine);
  drawText(cr, "Quillfen", w * 0.6, h * 0.47, w * 0.62, h * 0.36);
}

// The mascot's button: a friendly teddy on a blue pill.
void mascotButton(cairo_t* cr, const ArtPiece& p) {
  pillButton(cr, 0, 0, p.w, p.h, palette::kTeal);
  const double s = p.h * 0.72;
  drawIconSticker(cr, "teddy-bear", (p.w - s) / 2, p.h * 0.1, s, s, kThinLine);
}

// Treat this dog: the play triangle and a stethoscope.
void treatButton(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  pillButton(cr, 0, 0, w, h, palette::kGreen);
  const double s = h * 0.64;
  drawIconSticker(cr, "stethoscope", w * 0.56 - s * 0.2, h * 0.14, s, s, kThinLine);
  playTriangle(cr, w * 0.36, h * 0.47, h * 0.42, palette::kGreen);
}

// The next puppy: a dog's face and an arrow on a long blue button.
void nextPuppyButton(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  pillButton(cr, 0, 0, w, h, palette::kBlue);
  const double s = h * 0.68;
  drawIconSticker(cr, "dog-face", w * 0.38 - s / 2, h * 0.12, s, s, kThinLine);
  const double a = h * 0.17, cx = w * 0.64, cy = h * 0.47;
  cairo_move_to(cr, cx - a * 1.6, cy);
  cairo_line_to(cr, cx + a, cy);
  cairo_move_to(cr, cx, cy - a);
  cairo_line_to(cr, cx + a, cy);
  cairo_line_to(cr, cx, cy + a);
  whiteMark(cr, h * 0.11, palette::kBlue);
}

// The hint arrow, pointing at the bottom-right corner of its picture (the game shows it mirrored,
// its tip at the corner it is anchored by). A fat, round, yellow arrow with a white rim.
void hintArrow(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  cairo_save(cr);
  const double tipX = w * 0.92, tipY = h * 0.92, diag = std::hypot(w, h);
  cairo_translate(cr, tipX, tipY);
  cairo_rotate(cr, std::atan2(h, w) + kPi);
  // Along +x from the tip: head, then shaft. The shaft ends where its two corners, with the white
  // border round them, still lie inside the picture, so the tail is drawn whole, not cut by the
  // picture's edge.
  const double head = diag * 0.36, half = std::min(w, h) * 0.46, shaft = half * 0.5;
  const double ux = w / diag, uy = h / diag, border = kLine * 1.5;
  const double len = std::min((tipX - shaft * uy - border) / ux, (tipY - shaft * ux - border) / uy);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, head, -half);
  cairo_line_to(cr, head, -shaft);
  cairo_line_to(cr, len, -shaft);
  cairo_line_to(cr, len, shaft);
  cairo_line_to(cr, head, shaft);
  cairo_line_to(cr, head, half);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, palette::kWhite);
  cairo_set_line_width(cr, kLine * 2.5);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillAndOutline(cr, palette::kYellow, 0, h);
  cairo_restore(cr);
}

// The progress bar's fill: a green rounded bar with a sheen.
void progressBar(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  roundedRect(cr, 0, 0, w, h, h / 2);
  fillSoft(cr, palette::kGreen, 0, h);
  cairo_new_path(cr);
  roundedRect(cr, h * 0.3, h * 0.15, w - h * 0.6, h * 0.25, h * 0.12);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_fill(cr);
}

// The progress bar's frame: a white rim with an outline, see-through inside, and a paw at the end.
void progressFrame(cairo_t* cr, const ArtPiece& p) {
  const double w = p.w, h = p.h;
  const double rim = 3;  // the bar is 2 points inside the frame all round: the rim covers its edge
  roundedRect(cr, kLine / 2, kLine / 2, w - kLine, h - kLine, h / 2);
  roundedRect(cr, rim, rim, w - 2 * rim, h - 2 * rim, (h - 2 * rim) / 2);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColour(cr, palette::kWhite);
  cairo_fill_preserve(cr);
  setColour(cr, palette::kInk);
  cairo_set_line_width(cr, kThinLine);
  cairo_stroke(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The tray's switch between the basic and the expert tools: a pill with the set's sign and word.
Drawing traySwitch(std::uint32_t fill, const char* icon, const char* word) {
  return [fill, icon, word](cairo_t* cr, const ArtPiece& p) {
    const double w = p.w, h = p.h;
    pillButton(cr, 0, 0, w, h, fill);
    const double s = h * 0.7;
    drawIconSticker(cr, icon, w * 0.06, h * 0.1, s, s, kThinLine);
    drawText(cr, word, w * 0.06 + s + (w * 0.88 - s) / 2, h * 0.46, w * 0.88 - s - kLine, h * 0.42);
  };
}

// A tab above the tray: rounded on top, flat below, with the set's sign.
Drawing trayTab(std::uint32_t fill, const char* icon) {
  return [fill, icon](cairo_t* cr, const ArtPiece& p) {
    const double w = p.w, h = p.h, r = h * 0.35;
    cairo_move_to(cr, kLine / 2, h);
    cairo_line_to(cr, kLine / 2, r);
    cairo_arc(cr, r + kLine / 2, r + kLine / 2, r, kPi, 1.5 * kPi);
    cairo_arc(cr, w - r - kLine / 2, r + kLine / 2, r, 1.5 * kPi, 0);
    cairo_line_to(cr, w - kLine / 2, h);
    cairo_close_path(cr);
    fillAndOutline(cr, fill, 0, h);
    const double s = h * 0.72;
    drawIconSticker(cr, icon, (w - s) / 2, h * 0.16, s, s, kThinLine);
  };
}

}  // namespace

void registerButtonArt(ArtRegistry& r) {
  for (const char* close : {"zoom_mag_btn_close.png", "ear_btn_close.png", "jm_checklist_btn_close.png",
                            "qfcollect/main/qfmg_btn_close.png", "pc_xray_close_arm_btn.png",
                            "pc_xray_close_circle_btn.png"})
    r.add(close, closeButton);
  r.add("pc_btn_next.png", arrowButton(palette::kGreen, 1));
  r.add("pc_choose_btn_back.png", arrowButton(palette::kOrange, -1));
  r.add("pc_btn_gift.png", roundIconButton(palette::kPink, "wrapped-gift", 1.15));
  r.add("pc_btn_checklist.png", roundIconButton(palette::kGreen, "clipboard", 1.15));
  r.add("eye_intro_btn_cam.png", roundIconButton(palette::kBlue, "camera-with-flash", 1.1));
  r.add("pc_btn_cog.png", roundIconButton(palette::kBlue, "gear", 1.1));
  r.add("pc_choose_btn_mute.png", roundIconButton(palette::kBlue, "speaker-high-volume", 1.05));
  r.add("pc_choose_btn_home.png", roundIconButton(palette::kGreen, "house", 1.05));
  r.add("pcc_intro_btn_play.png", playButton);
  r.add("pcc_intro_btn_more.png", moreButton);
  r.add("qf_intro_top_quillfen.png", makerButton);
  r.add("pcc_intro_btn_tobble.png", mascotButton);
  r.add("pc_choose_play_treat.png", treatButton);
  r.add("pc_btn_next_puppy_long_blue.png", nextPuppyButton);
  r.add("xw_work_todo_arrow.png", hintArrow);
  r.add("ear_wash_progress_bar_green.png", progressBar);
  r.add("ear_wash_progress_bar_frame.png", progressFrame);
  r.add("pc_work_btn_menu_bottom_expert.png", traySwitch(palette::kOrange, "syringe", "Expert"));
  r.add("pc_work_btn_menu_bottom_basic.png", traySwitch(palette::kBlue, "stethoscope", "Basic"));
  r.add("pc_work_btn_menu_expert.png", trayTab(palette::kOrange, "syringe"));
  r.add("pc_work_btn_menu_basic.png", trayTab(palette::kBlue, "stethoscope"));
}

}  // namespace assetgen::art
