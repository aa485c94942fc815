// The sounds, all at the bundle root, with what each stands for in the game.
#include "assetgen/SoundCatalogue.h"

namespace assetgen {
namespace {

std::vector<SoundEntry> build() {
  using namespace recipe;
  std::vector<SoundEntry> s;
  auto add = [&](const std::string& name, Recipe make, int variant = 1) {
    s.push_back({name, SoundKind::Effect, make, variant});
  };
  auto loop = [&](const std::string& name, Recipe make) { s.push_back({name, SoundKind::Loop, make, 1}); };

  s.push_back({"pc_looped_purchased_leveled.mp3", SoundKind::Music, nullptr, 1});
  add("UI_ButtonPush.mp3", buttonPush);
  // Dog voices: the game plays them at the dog's own pitch (0.9 to 1.2).
  for (int i = 1; i <= 5; ++i) add("pcsfx_bark_" + std::to_string(i) + ".mp3", bark, i);
  for (int i = 1; i <= 5; ++i) add("pcsfx_moan_" + std::to_string(i) + ".mp3", moan, i);
  for (int i = 1; i <= 2; ++i) add("pcsfx_panting_" + std::to_string(i) + ".mp3", panting, i);
  for (int i = 1; i <= 5; ++i) add("pcsfx_eat_" + std::to_string(i) + ".mp3", eating, i);
  add("jm_checklist_star.mp3", checklistStar);  // a task done
  add("vamp_chime_short.mp3", chimeShort);      // star bursts
  add("ToolTray_SlideUp.mp3", traySlide);
  add("nusk_click_2.mp3", toolClick);           // tool and close buttons
  add("pcsfx_pill_pickup.mp3", pillPickup);
  add("Cream_Pickup.mp3", creamPickup);
  loop("jm_heart_beat.mp3", heartbeat);
  add("jm_heartmonitor_inplace.mp3", heartMonitor);
  loop("jm_xray_loop.mp3", xrayHum);
  loop("ans_fly_buzz_1.mp3", flyBuzz);
  add("ans_spray.mp3", spray);                  // flea spray
  add("ans_fly_splat.mp3", flySplat);
  add("ans_fly_miss.mp3", flyMiss);
  loop("pc_toothbrush.mp3", toothbrush);
  add("pc_nail_clippers_1.mp3", nailClippers, 1);
  add("pc_nail_clippers_2.mp3", nailClippers, 2);
  loop("ShaverA_UseItem_Loop.mp3", shaver);
  loop("pcsfx_swab_1.mp3", swab);
  add("jm_tweezer_1.wav", tweezer, 1);
  add("jm_tweezer_2.wav", tweezer, 2);
  add("jm_tweezer_dropoff.mp3", tweezerDrop);   // a splinter into the tray
  add("pcsfx_drop_glass.mp3", glassDrop);       // glass into the tray
  add("cream_UseItem_1.mp3", creamDab, 1);
  add("cream_UseItem_2.mp3", creamDab, 2);
  add("ans_syringe_out.mp3", syringeOut);
  add("pcsfx_pill_into_meat_better.mp3", pillIntoMeat);
  add("pcsfx_lift_meat.mp3", liftMeat);
  add("jm_wash_sponge.wav", spongeSqueeze);
  add("thud.wav", thud);                        // a tap on the neck cone
  loop("sl_wash_spray2part.wav", washSpray);
  add("jm_Scissor_Pickup.mp3", scissorPickup);
  loop("jm_Scissor_UseItem_Loop.mp3", scissorsSnipping);
  loop("pcsfx_sponge_alt.mp3", spongeScrub);
  loop("jm_rub.mp3", towelRub);
  loop("jm_cotton_wool.mp3", cottonWool);       // the tissue on the rash
  add("jm_sticker_1.mp3", sticker, 1);
  add("jm_sticker_2.mp3", sticker, 2);
  add("jm_plaster.mp3", plaster);
  add("unwrapwrapper.wav", unwrap);
  loop("pcsfx_plane_overhead.mp3", planeOverhead);
  add("pcsfx_little_growl_1.mp3", growl, 1);
  add("pcsfx_little_growl_2.mp3", growl, 2);
  add("laser_1.mp3", laser);                    // a hit in the ear game
  add("Camera_Push.caf", cameraShutter);
  add("Settings_Cog_Push.caf", cogPush);
  return s;
}

}  // namespace

const std::vector<SoundEntry>& soundCatalogue() {
  static const std::vector<SoundEntry> list = build();
  return list;
}

}  // namespace assetgen
