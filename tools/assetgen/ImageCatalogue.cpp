// The list of images the game loads. Sizes are in points; the layouts that depend on a size
// (trays, magnifier, tool buttons, full-screen pictures) are noted where they are set.
#include "assetgen/ImageCatalogue.h"

#include "assetgen/DogCatalogue.h"

#include <string>

namespace assetgen {
namespace {

std::string numbered(const std::string& pattern, int n) {
  const auto at = pattern.find("%d");
  return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

class Builder {
 public:
  std::vector<ImageEntry> list;

  // coat: the colour of a picture drawn per coat (0 for the others).
  ImageEntry& add(Place place, const std::string& name, int w, int h, std::uint32_t coat = 0) {
    ImageEntry s;
    s.name = name;
    s.place = place;
    s.width = w;
    s.height = h;
    s.coat = coat;
    list.push_back(s);
    return list.back();
  }
  void series(Place place, const std::string& pattern, int first, int last, int w, int h) {
    for (int i = first; i <= last; ++i) add(place, numbered(pattern, i), w, h);
  }
  ImageEntry& screen(Place place, const std::string& name, bool opaque) {
    ImageEntry& s = add(place, name, 0, 0);
    s.fullScreen = true;
    s.opaque = opaque;
    return s;
  }
  // A root image and its "@2x" twin.
  void rootPair(const std::string& stem, int w, int h) {
    add(Place::Root, stem + ".png", w, h);
    add(Place::Root, stem + "@2x.png", w, h).rootScale = 2;
  }
};

// Coats of the close-up pictures, with the colours they are drawn in.
struct Coat {
  const char* name;
  std::uint32_t rgb;
};
constexpr Coat kCoats[] = {{"doggy", 0xc08040}, {"dalmatian", 0xf4f4f0}, {"basset", 0xd9a066},
                           {"grey_doggy", 0x9a9aa4}, {"black", 0x3a3030}};

constexpr const char* kToolButtons[] = {"clippers", "cream",        "toothbrush", "brush",
                                        "stet",     "syringe_yellow", "octoscope", "flea_spray",
                                        "tweezers", "xray",         "glove",      "medicine"};

constexpr const char* kProblemCards[] = {"cone", "rash", "tufts", "clean", "fleas"};
constexpr const char* kToolCards[] = {"teeth", "otoscope", "tweezers", "clippers", "heart",
                                      "hand", "deworming", "brush", "cream", "vaccination",
                                      "flea_check", "shave", "disinfectant", "flea", "innerear"};
constexpr const char* kNamePlates[] = {"teejay", "tag", "molly", "snowy",
                                       "lola", "captain", "dingo", "princess"};

void addFirstSheet(Builder& b) {
  const Place S = Place::Sheet0;
  b.add(S, "jm_checklist_star.png", 24, 24);
  b.add(S, "jm_work_tray_empty.png", 70, 50);
  b.add(S, "jm_work_heart_ring_blue.png", 64, 64);
  b.add(S, "pc_work_messy_hair.png", 120, 90, 0x8a5a2b);
  b.add(S, "pc_work_meat_tray.png", 70, 50);
  b.add(S, "pc_vaccination_chart.png", 110, 140);
  b.add(S, "pc_worming_chart.png", 110, 140);
  b.add(S, "pc_title_checkup_time.png", 220, 50);
  // The joystick comes in at (0.85 W, 0.15 H), beside the next-patient button, which ends 0.05 of
  // its width inside the right edge at the same height: half the base's width and 1.05 of the
  // button's (26 points, with the menu items) must stay under 0.15 W, 48 points on a phone. The knob
  // follows the finger within 0.3 of the base's width across and of its height up and down: the
  // base is narrow, and tall enough that the knob still moves 16 points up and down.
  b.add(S, "pc_work_xray_joystick_base.png", 36, 56);
  b.add(S, "pc_work_xray_joystick_top.png", 24, 24);
  b.add(S, "jm_work_bin.png", 60, 70);
  // Its alpha is the window the x-ray shows through: opaque, the size of the screen's window.
  b.add(S, "zu_work_xray_screen_brush.png", 104, 72);
  // Plaster and bandage buttons sit four to a row: at most 0.2 x width and 0.15 x height each.
  b.add(S, "jm_selection_tray.png", 280, 260);
  b.add(S, "pc_dummy_tray.png", 84, 376);
  b.add(S, "pc_work_btn_menu_bottom_expert.png", 84, 30);
  b.add(S, "pc_work_btn_menu_bottom_basic.png", 84, 30);
  b.add(S, "pc_work_finger_meat_up_tablet.png", 60, 60);
  b.add(S, "doc_work_body_splinter.png", 30, 30);
  b.add(S, "pc_work_body_glass.png", 30, 30);
  b.add(S, "pc_work_body_cut.png", 36, 16);
  b.add(S, "pc_work_body_rash.png", 50, 40);
  b.add(S, "pc_work_mag_spot_cut.png", 60, 30);
  b.add(S, "pc_purple_swab_overlay.png", 60, 60);
  for (int i = 0; i < 4; ++i)
    b.add(S, std::string("pc_work_mag_spot_tuft_") + kCoats[i].name + ".png", 80, 60, kCoats[i].rgb);
  b.add(S, "pc_work_mag_paws_sore_spot.png", 40, 40);
  b.add(S, "pc_work_mag_paws_cream_splodge.png", 50, 40);
  b.add(S, "pc_work_mag_mouth_teeth_clean.png", 120, 50);
  b.add(S, "pc_work_mag_mouth_teeth_dirty.png", 120, 50);
  b.add(S, "pc_work_mag_mouth_teeth_stains.png", 120, 50);
  b.series(S, "pc_work_mag_mouth_plaque_%d.png", 1, 3, 30, 20);
  b.add(S, "pc_work_mag_paws_nail_full_right.png", 30, 40);
  b.add(S, "pc_work_mag_paw_nail_chopped_right.png", 30, 40);
  b.add(S, "pc_work_mag_spot_flea.png", 20, 20);
  b.add(S, "pc_work_flea_splat.png", 24, 24);
  b.series(S, "doc_work_bandage_type_body_%d.png", 1, 16, 90, 60);
  b.series(S, "doc_work_plaster_type_body_%d.png", 1, 20, 50, 24);
  // The breaks are drawn at (0.5 W, 0.482 H) and show at the finding's marker, up to 84 points
  // to the side: wide enough to hold the bone there.
  b.add(S, "pc_xray_cross_break_full_right.png", 260, 150);
  b.add(S, "pc_xray_cross_break_full_left.png", 260, 150);
  b.series(S, "pc_xray_toy_%d.png", 1, 6, 80, 80);
  b.add(S, "pc_diagnosis_tray_cream.png", 70, 50);
  b.add(S, "pc_work_tissue.png", 60, 50);
  // The cone's halves stand below the dog's head (the front a quarter of its height lower than
  // the back): the rim, 272 x 230 points, goes round the head and its ears, centred 46 points
  // above the back's middle and 99 above the front's (the margin under the drawings sets that).
  b.add(S, "pc_work_neck_cone_back.png", 290, 330);
  b.add(S, "pc_work_neck_cone_front.png", 290, 210);
  b.add(S, "pc_work_scissors_open.png", 70, 50);
  b.add(S, "pc_work_scissors_closed.png", 70, 50);
  // Mud and the wet fur under it stand over the dog's chest and belly at (0.56 W, 0.45 H): big
  // enough to cover them, as the selection's mud patches cover the standing dog.
  b.add(S, "pc_work_body_muck.png", 180, 160);
  b.add(S, "pc_work_body_water.png", 180, 160);
  b.add(S, "pc_work_sponge.png", 60, 40);
  b.add(S, "pc_work_dry_towel.png", 70, 50);
  b.add(S, "pc_flea_spray.png", 50, 80);
  for (int i = 0; i < 4; ++i)
    b.add(S, std::string("pc_long_tuft_") + kCoats[i].name + ".png", 40, 50, kCoats[i].rgb);
}

void addSecondSheet(Builder& b) {
  const Place S = Place::Sheet1;
  // Tray places: at most about 84 x 60 points, so that six fit the 376-point tray.
  b.series(S, "doc_work_tray_place_%d.png", 1, 3, 84, 60);
  b.add(S, "pc_work_btn_menu_basic.png", 42, 30);
  b.add(S, "pc_work_btn_menu_expert.png", 42, 30);
  // Tool buttons and the blank one are swapped on the same sprite: one size for all.
  for (const char* tool : kToolButtons)
    b.add(S, std::string("pc_work_btn_menu_") + tool + ".png", 64, 50);
  b.add(S, "pc_work_btn_menu_blank.png", 64, 50);
  b.add(S, "pc_work_glove.png", 70, 80);
  b.add(S, "pc_work_tweezer_open.png", 30, 100);
  b.add(S, "pc_work_tweezer_closed.png", 30, 100);
  b.add(S, "pc_work_tweezer_closed_glass.png", 30, 100);
  b.add(S, "pc_work_octoscope.png", 40, 100);
  b.add(S, "pc_work_octoscope_in.png", 40, 100);
  b.add(S, "pc_work_item_stet_extended.png", 60, 140);
  b.add(S, "pc_work_mag_mouth_brush.png", 40, 120);
  b.add(S, "pc_work_tablet.png", 24, 16);
  // The joystick keeps the screen's centre half a screen inside the visible area, and the screen
  // comes in at 0.9 H: it must be under 0.2 H (96 points) high to move at all, and narrow enough
  // to reach a finding at 0.76 W on a 320-point-wide screen. Its window shows the x-ray.
  b.add(S, "pc_work_xray_screen.png", 120, 88);
  b.add(S, "pc_work_flea_spray.png", 50, 90);
  b.add(S, "pc_work_syringe_tube.png", 30, 110);
  b.add(S, "pc_work_syringe_tube_cut.png", 30, 110);
  b.add(S, "pc_work_syringe_liquid.png", 14, 80);
  b.add(S, "pc_work_syringe_pull.png", 20, 40);
  b.add(S, "pc_work_hairbrush.png", 60, 100);
  b.add(S, "pc_work_cream_finger_piece.png", 40, 60);
  b.add(S, "pc_work_mag_spot_shaver.png", 50, 90);
  b.add(S, "pc_purple_swab.png", 20, 100);
  b.add(S, "jm_checklist_btn_close.png", 36, 36);
  b.add(S, "pc_work_tray_thorn.png", 70, 50);
  b.add(S, "jm_work_tray_glass.png", 70, 50);
  b.add(S, "pc_work_tablet_tray_empty.png", 70, 50);
  // Instruction cards: shown centred at 0.15 H, under the round close-up whose bottom edge is
  // 100 points below its centre at 0.4 H (0.35 H on tall phones): 30 points high, they end below it
  // on every screen; 160 wide, they stay clear of the tool tray.
  for (const char* c : kProblemCards)
    b.add(S, std::string("pc_instruction_first_problem_") + c + ".png", 160, 30);
  for (const char* c : kToolCards)
    b.add(S, std::string("pc_instruction_tool_work_") + c + ".png", 160, 30);
}

// Names whose lookup may be a file or a frame: both a loose file and a frame of pc_work1.
void addFilesAndFrames(Builder& b) {
  const Place E = Place::FilesAndSheet1;
  b.add(E, "jm_work_heart.png", 40, 36);
  b.add(E, "pc_work_mag_paw_nail_top_right.png", 30, 40);
  b.add(E, "pc_work_cream_slodge.png", 50, 40);
  // The reward tray cover: present buttons sit at (90c + 42.5, h - 87.5r - 55), c = 0..2, r = 0..3.
  // 265 wide, the grid stands in its middle; 373 high, as high as the food pages, with as much room
  // above the top row as below the bottom one.
  b.add(E, "9. Present/ear_tray_present_2.png", 265, 373);
  b.series(E, "9. Present/ear_tray_present_item_%d.png", 1, 12, 60, 60);
  b.series(E, "9. Food/sans_food_%d.png", 1, 12, 50, 50);
  // The holder carries the four game buttons in two rows at 0.35 and 0.75 of its height: square
  // enough that the rows do not overlap.
  b.add(E, "pc_food_promo_qf_holder.png", 240, 240);
  b.add(E, "pc_food_promo_title.png", 200, 40);
  b.add(E, "pc_food_tray_dots_active.png", 12, 12);
  // Shown at scale 600 over the window, tinted black for the veil: it must be plain white.
  b.add(E, "9. Present/del_empty_brush.png", 8, 8);
  // The photo frame is built of stretched copies of this white block, 0.9 of it thick on a phone
  // and 1.8 on a tablet, the right and bottom borders starting 4.5 and 18 points inside the
  // photo's edges: at 10 points the borders reach those edges, so no strip of the picture shows
  // outside the frame (at 4 points the tablet's frame ran as lines 11 points inside the photo).
  b.add(E, "9. Present/white_block.png", 10, 10);
  b.add(E, "qf_save_photo_watermark.png", 80, 24);
  // The red spot bounces inside the ear back's own space: make it window-sized, and as tall as the
  // tall phones so that no screen shows a band of black above and below the ear.
  b.screen(E, "ear_inner_back.png", true).coversTallPhones = true;
  b.screen(E, "ear_inner_top.png", false).coversTallPhones = true;
  // The light finds the spot within 0.45 of the spotlight's width and a tap hits it within 0.55
  // of the spot's: sized so that a small child finds it by sweeping and hits it with a finger.
  // The light stays under 0.45 of the window's width, so the darkness still fills the screen.
  b.add(E, "ear_inner_red_spot.png", 56, 56);
  // A square of black border around a clear middle; the darkness grid tiles it.
  b.add(E, "ear_spotlight_black_square.png", 150, 150);
}

void addTreatmentFiles(Builder& b) {
  const Place F = Place::Files;
  b.screen(F, "pc_work_tiles.png", true).coversTallPhones = true;
  b.add(F, "pc_work_cushion.png", 260, 160);
  b.add(F, "pc_work_cushion_crease.png", 200, 40);
  // The magnifier keeps its rectangle when its texture is swapped: every mouth, paws and spot
  // close-up file has this one size.
  const int mag = 200;
  for (const Coat& c : kCoats)
    b.add(F, std::string("pc_work_mag_mouth_") + c.name + ".png", mag, mag, c.rgb);
  for (const Coat& c : kCoats)
    b.add(F, std::string("pc_work_mag_paws_") + c.name + ".png", mag, mag, c.rgb);
  b.add(F, "pc_work_mag_paws_white.png", mag, mag, 0xfafafa);
  for (const Coat& c : kCoats)
    b.add(F, std::string("pc_work_mag_spot_") + c.name + ".png", mag, mag, c.rgb);
  b.add(F, "pc_work_mag_spot_tuft_black.png", 80, 60, 0x3a3030);
  b.add(F, "pc_long_tuft_black.png", 40, 50, 0x3a3030);
  // Drawn into a window-sized render texture: it must cover the tall phones too.
  b.screen(F, "pc_work_xray_bg_merged.png", true).coversTallPhones = true;
  b.add(F, "xw_work_todo_arrow.png", 40, 50);
  // The bar is centred at 0.55 W, beside the tray switch (84 points wide, centred at 0.13 W on
  // phones): at 172 points the frame ends clear of the switch.
  b.add(F, "ear_wash_progress_bar_green.png", 168, 16);
  b.add(F, "ear_wash_progress_bar_frame.png", 172, 20);
  // The x-ray hint stands at (W - 0.49 w, 0.75 h) (0.52 w on tablets) and pops in with an elastic
  // overshoot to about 1.4 times its size: its picture is larger than the card drawn in it, so the
  // card stays on the screen all the while and settles above the joystick and left of the
  // checklist button (InstructionArt.cpp places it).
  b.add(F, "pc_instruction_puppy_xray.png", 300, 200);
  // The clippers swap textures with each other.
  b.add(F, "pc_work_mag_paws_clippers_open_right.png", 80, 60);
  b.add(F, "pc_work_mag_paws_clippers_closed_right.png", 80, 60);
  b.add(F, "pc_checklist.png", 260, 360);
  b.add(F, "9. Present/trashcan.png", 60, 70);
  b.add(F, "stars-grayscale.png", 32, 32);
  b.add(F, "pc_hairbrush_particle.png", 16, 16);
}

void addMenuItems(Builder& b) {
  const Place M = Place::Files;
  b.add(M, "zoom_mag_btn_close.png", 36, 36);
  b.add(M, "pc_btn_next_puppy_long_blue.png", 180, 44);
  // Small enough to stand clear of the x-ray's joystick beside it (see the joystick's sheet frames).
  b.add(M, "pc_btn_next.png", 26, 26);
  // The gift stands 1.3 of its heights above 0.15 H and the checklist button at 0.35 H: at 40 points
  // the two stay apart on every screen, so a tap on the gift is never taken by the checklist.
  b.add(M, "pc_btn_gift.png", 40, 40);
  b.add(M, "pc_btn_checklist.png", 40, 40);
  b.add(M, "pc_xray_close_arm_btn.png", 50, 50);
  b.add(M, "pc_xray_close_circle_btn.png", 50, 50);
  b.add(M, "eye_intro_btn_cam.png", 60, 60);
  b.add(M, "9. Present/ear_btn_present.png", 60, 60);
  b.add(M, "9. Present/pc_btn_food.png", 60, 60);
  b.series(M, "jm_work_plaster_type_btn_%d.png", 1, 20, 50, 36);
  b.series(M, "jm_work_bandage_type_%d.png", 1, 16, 50, 36);
  // Present buttons stand 90 apart from 42.5 points in: at 64 points the outer ones clear the
  // tray's frame. Food buttons: at most about 60 wide.
  b.series(M, "9. Present/ear_tray_present_btn_%d.png", 1, 12, 64, 64);
  b.add(M, "ear_btn_close.png", 36, 36);
  b.series(M, "9. Food/sans_food_tray_btn_%d.png", 1, 12, 56, 56);
  b.add(M, "pc_btn_more_food.png", 100, 40);
  b.series(M, "pc_food_promo_game_%d.png", 1, 4, 80, 80);
  b.add(M, "pc_btn_cog.png", 50, 50);
  b.add(M, "pc_choose_btn_mute.png", 50, 50);
  b.add(M, "pc_choose_btn_home.png", 50, 50);
  b.add(M, "pcc_intro_btn_play.png", 140, 70);
  b.add(M, "pcc_intro_btn_more.png", 100, 50);
  b.add(M, "qf_intro_top_quillfen.png", 100, 40);
  b.add(M, "pcc_intro_btn_tobble.png", 80, 50);
  b.add(M, "pc_choose_btn_back.png", 50, 50);
  b.add(M, "pc_choose_play_treat.png", 120, 50);
  b.add(M, "qfcollect/main/qfmg_btn_close.png", 36, 36);
}

void addTitleAndSelection(Builder& b) {
  const Place F = Place::Files;
  b.screen(F, "pc_intro_bg.png", true).coversTallPhones = true;
  b.series(F, "pc_intro_cloud_%d.png", 1, 3, 120, 60);
  b.add(F, "pc_intro_shop.png", 240, 200);
  b.add(F, "pc_intro_title_puppy.png", 280, 100);
  b.screen(F, "pc_choose_bg.png", true).coversTallPhones = true;
  // Shown at 0.3 W, scale 0.85 on phones: at 108 points it stays clear of the screen's left edge
  // and of the list of dogs that starts 178 points from the right edge.
  b.add(F, "pc_title_choose_puppy.png", 108, 64);
  b.series(F, "pc_choose_kennel_eyes_%d.png", 1, 3, 40, 20);
  b.add(F, "pc_choose_plane.png", 120, 50);
  // The dog picture is centred in a 178-point cell: at most about 118 x 123 points.
  for (int i = 1; i <= 8; ++i)
    b.add(F, numbered("pc_choose_dog_btn_%d.png", i), 110, 110);
  for (const char* plate : kNamePlates)
    b.add(F, std::string("pc_choose_dog_bone_") + plate + ".png", 100, 36);
  b.add(F, "pc_choose_messy_hair_overlay.png", 100, 80);
  b.add(F, "pc_choose_mud_overlay.png", 100, 80);
}

void addKitFiles(Builder& b) {
  const Place F = Place::Files;
  b.add(F, "store/instr_swipe_down.png", 100, 120);
  b.add(F, "qfcollect/qfslide/qfslide_default.png", 320, 60);
  b.add(F, "qfcollect/qfmenuad/qfmenuad_tansyvale.png", 120, 60);
  b.add(F, "qfcollect/qfslide/qfslide_bundle_larkmoor.png", 320, 60);
  b.add(F, "qfcollect/main/qfmg_off_white_bg_qf.png", 320, 480).opaque = true;
  // As wide as the widest screen, so that the close button at 0.98 W sits on the bar.
  b.add(F, "qfcollect/main/qfmg_qf_top_border.png", 384, 40);
  // The bar's two buttons sit at 0.75 and 0.51 (0.5 and 0.75 on HD screens) of its height: the bar
  // is tall enough, and they low enough, that they stay apart.
  b.add(F, "qfcollect/main/qfcs_push_slide_up_blank.png", 280, 160);
  b.add(F, "qfcollect/main/qfcs_push_slide_up_get.png", 100, 36);
  b.add(F, "qfcollect/main/qfcs_push_slide_up_later.png", 100, 36);
  b.add(F, "qfcollect/main/qfmg_big_ad.jpg", 300, 150).opaque = true;
  b.add(F, "qfcollect/main/qfcollect_suggest.png", 140, 60);
  b.add(F, "qfcollect/main/qfcollect_subscribe.png", 140, 60);
  b.add(F, "qfcollect/main/qfcollect_subscribe_complete.png", 140, 60);
  // Three feedback tiles stand 1.2 of this width apart round the middle: at most about 94 wide.
  b.add(F, "qfcollect/main/qfcollect_fb.png", 90, 60);
  b.add(F, "qfcollect/main/qfmg_more_qfgames_border_blue.png", 300, 40);
  // Icon holders: the icon at 0.63 and the name at 0.16 of the height. The badges hang behind the
  // holder a sixth higher, so only their top shows; rows step by 0.7 of the holder's height and
  // half a badge's, so a badge as tall as the holder keeps the rows apart.
  b.add(F, "qfcollect/main/qfmg_blue_icon_holder.png", 88, 100);
  b.add(F, "qfcollect/main/qfmg_game_gotit.png", 88, 100);
  b.add(F, "qfcollect/main/qfmg_game_fan.png", 88, 100);
  b.add(F, "qfcollect/main/qfmg_game_free.png", 88, 100);
  b.add(F, "qfcollect/main/qfmg_game_new_orange.png", 88, 100);
  b.add(F, "qfcollect/main/qfmg_default_qf.jpg", 64, 64).opaque = true;
  // Images of the sample cross-promotion file's items, shipped so that no download starts.
  b.series(F, "qfcollect/main/qfi_bigad_%d.png", 1, 2, 300, 150);
  b.add(F, "qfcollect/main/qfi_suggest.png", 140, 60);
  b.add(F, "qfcollect/main/qfi_fb.png", 90, 60);
  b.add(F, "qfcollect/main/qfi_rate.png", 90, 60);
  b.add(F, "qfcollect/main/qfi_feedback.png", 90, 60);
  b.series(F, "qfcollect/main/qfi_app_%d.png", 1, 3, 64, 64);
  b.add(F, "qfcollect/main/qfi_slide_1.png", 320, 60);
  b.add(F, "qfcollect/main/qfi_menu_1.png", 120, 60);
  // Particle textures, next to their property lists.
  b.add(F, "particle_bubble.png", 32, 32);
  b.add(F, "particle_foam.png", 32, 32);
  // Drawn for the largest flea the emitter shows (about 22 points), so it stays sharp at 2x.
  b.add(F, "particle_flea.png", 24, 24);
}

// Images the more-apps screen and the app shell read by name from the bundle root.
void addRootImages(Builder& b) {
  const Place U = Place::Root;
  b.add(U, "qfcs_ipad_bgsilver.png", 768, 1024).opaque = true;
  b.add(U, "qfcs_bg_ip5t.png", 320, 568).opaque = true;
  b.add(U, "qfsc_bgsilver.png", 320, 480).opaque = true;
  b.rootPair("qfcs_btn_rate_gold", 120, 40);
  b.add(U, "qfsc_bg_slide_divider.png", 320, 8);
  b.add(U, "qfcs_ipad_bg_slide_divider.png", 768, 12);
  b.rootPair("qfcs_star", 16, 16);
  b.add(U, "qfcs_star_gold@2x.png", 16, 16).rootScale = 2;
  b.rootPair("fortune", 60, 60);
  b.rootPair("qfcs_fb_follow", 100, 36);
  b.rootPair("qfcs_btn_email", 100, 36);
  b.rootPair("qfcs_btn_rate", 100, 36);
  b.rootPair("qfcs_btn_exit_menu", 40, 40);
  b.rootPair("qfcs_cobbit_byqf", 120, 30);
  // Icons of the more-apps grid: about 98 points square.
  b.rootPair("qfcs_icon_placeholder", 98, 98);
  b.rootPair("qfcs_icon_suggesttext", 98, 98);
  for (int i = 1; i <= 14; ++i) {
    const std::string code = (i < 10 ? "0" : "") + std::to_string(i);
    b.rootPair("qfcs_icon_app" + code, 98, 98);
  }
  b.add(U, "qfcs_ipad_top_silver.png", 200, 50);
  b.add(U, "qf_welcome_cobbit_hi.png", 120, 40);
  b.rootPair("qf_btn_back", 40, 40);
}

std::vector<ImageEntry> build() {
  Builder b;
  addFirstSheet(b);
  addSecondSheet(b);
  addFilesAndFrames(b);
  addTreatmentFiles(b);
  addMenuItems(b);
  addTitleAndSelection(b);
  addKitFiles(b);
  addRootImages(b);
  return b.list;
}

}  // namespace

const std::vector<ImageEntry>& imageCatalogue() {
  static const std::vector<ImageEntry> list = build();
  return list;
}

}  // namespace assetgen
