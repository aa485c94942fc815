// The sounds, all at the bundle root.
#include "assetgen/SoundCatalogue.h"

namespace assetgen {
namespace {

std::vector<SoundEntry> build() {
  std::vector<SoundEntry> s;
  auto add = [&](const std::string& name, Voice voice, double pitch = 0, bool loops = false) {
    s.push_back({name, voice, pitch, 0, loops});
  };
  auto loop = [&](const std::string& name, Voice voice, double pitch = 0) { add(name, voice, pitch, true); };

  loop("pc_looped_purchased_leveled.mp3", Voice::Music);
  add("UI_ButtonPush.mp3", Voice::Click, 1400);
  // Dog voices: the game plays them at the dog's own pitch, so each family keeps one timbre.
  for (int i = 1; i <= 5; ++i) add("pcsfx_bark_" + std::to_string(i) + ".mp3", Voice::Bark, 300 + 40 * i);
  for (int i = 1; i <= 5; ++i) add("pcsfx_moan_" + std::to_string(i) + ".mp3", Voice::Moan, 420 + 35 * i);
  for (int i = 1; i <= 2; ++i) add("pcsfx_panting_" + std::to_string(i) + ".mp3", Voice::Pant, 0);
  for (int i = 1; i <= 5; ++i) add("pcsfx_eat_" + std::to_string(i) + ".mp3", Voice::Eat, 0);
  add("jm_checklist_star.mp3", Voice::Chime, 1320);
  add("vamp_chime_short.mp3", Voice::Chime, 880);
  add("ToolTray_SlideUp.mp3", Voice::Whoosh);
  add("nusk_click_2.mp3", Voice::Click, 2200);
  add("pcsfx_pill_pickup.mp3", Voice::Click, 1800);
  add("Cream_Pickup.mp3", Voice::Whoosh);
  loop("jm_heart_beat.mp3", Voice::Pulse, 60);
  add("jm_heartmonitor_inplace.mp3", Voice::Chime, 1000);
  loop("jm_xray_loop.mp3", Voice::Hum, 120);
  loop("ans_fly_buzz_1.mp3", Voice::Buzz, 220);
  add("ans_spray.mp3", Voice::Whoosh);
  add("ans_fly_splat.mp3", Voice::Thud, 140);
  add("ans_fly_miss.mp3", Voice::Zap, 900);
  loop("pc_toothbrush.mp3", Voice::Scrub, 6);
  add("pc_nail_clippers_1.mp3", Voice::Click, 3000);
  add("pc_nail_clippers_2.mp3", Voice::Click, 2600);
  loop("ShaverA_UseItem_Loop.mp3", Voice::Buzz, 110);
  loop("pcsfx_swab_1.mp3", Voice::Scrub, 3);
  add("jm_tweezer_1.wav", Voice::Click, 2400);
  add("jm_tweezer_2.wav", Voice::Click, 2000);
  add("jm_tweezer_dropoff.mp3", Voice::Thud, 220);
  add("pcsfx_drop_glass.mp3", Voice::Chime, 2600);
  add("cream_UseItem_1.mp3", Voice::Whoosh);
  add("cream_UseItem_2.mp3", Voice::Whoosh);
  add("ans_syringe_out.mp3", Voice::Whoosh);
  add("pcsfx_pill_into_meat_better.mp3", Voice::Thud, 180);
  add("pcsfx_lift_meat.mp3", Voice::Whoosh);
  add("jm_wash_sponge.wav", Voice::Whoosh);
  add("thud.wav", Voice::Thud, 90);
  loop("sl_wash_spray2part.wav", Voice::Hiss);
  add("jm_Scissor_Pickup.mp3", Voice::Click, 1600);
  loop("jm_Scissor_UseItem_Loop.mp3", Voice::Snip, 4);
  loop("pcsfx_sponge_alt.mp3", Voice::Scrub, 2);
  loop("jm_rub.mp3", Voice::Scrub, 4);
  loop("jm_cotton_wool.mp3", Voice::Hiss);
  add("jm_sticker_1.mp3", Voice::Chime, 1760);
  add("jm_sticker_2.mp3", Voice::Chime, 1980);
  add("jm_plaster.mp3", Voice::Whoosh);
  add("unwrapwrapper.wav", Voice::Whoosh);
  loop("pcsfx_plane_overhead.mp3", Voice::Drone, 75);
  add("pcsfx_little_growl_1.mp3", Voice::Moan, 160);
  add("pcsfx_little_growl_2.mp3", Voice::Moan, 140);
  add("laser_1.mp3", Voice::Zap, 1500);
  add("Camera_Push.caf", Voice::Click, 1200);
  add("Settings_Cog_Push.caf", Voice::Click, 900);
  return s;
}

}  // namespace

const std::vector<SoundEntry>& soundCatalogue() {
  static const std::vector<SoundEntry> list = build();
  return list;
}

}  // namespace assetgen
