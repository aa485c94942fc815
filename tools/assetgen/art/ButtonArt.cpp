// Buttons and menu items: close, next, gift, checklist, camera, cog, mute, home, back, play and
// the rest, the hint arrow, the progress bar and the tray's expert/basic switch.
#include "assetgen/art/ArtGroups.h"
#include "assetgen/art/ArtKit.h"
#include "assetgen/art/ArtRegistry.h"

namespace assetgen::art {
namespace {

// A round button in a colour with an icon on its face.
Drawing roundIconButton(std::uint32_t fill, const char* icon) {
  return [fill, icon](cairo_t* cr, const ArtPiece& p) {
    roundButton(cr, 0, 0, p.w, p.h, fill);
    double x, y, w, h;
    buttonFace(0, 0, p.w, p.h, x, y, w, h);
    drawIcon(cr, icon, x, y, w, h);
  };
}

}  // namespace

void registerButtonArt(ArtRegistry& r) {
  for (const char* close : {"zoom_mag_btn_close.png", "ear_btn_close.png", "jm_checklist_btn_close.png",
                            "qfcollect/main/qfmg_btn_close.png", "pc_xray_close_arm_btn.png",
                            "pc_xray_close_circle_btn.png"})
    r.add(close, roundIconButton(palette::kRed, "cross-mark"));
  r.add("pc_btn_cog.png", roundIconButton(palette::kSteel, "gear"));
}

}  // namespace assetgen::art
