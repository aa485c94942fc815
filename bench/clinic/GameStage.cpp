// The game's benchmark stage: the launch's set-up of the engine on a device's GL view, frames on
// the manual clock, and the tear-down that leaves the process as it found it.
#include "clinic/GameStage.h"

#include <unistd.h>

#include <cstdio>

#include "SurfacePng.h"
#include "app/EndEverything.h"
#include "app/ScreenSetup.h"
#include "engine/canvas.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Random.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/UserDefaults.h"
#include "pawclinic/AssetKey.h"

using namespace canvas;

namespace bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

}  // namespace

bool deviceProfileNamed(const std::string& name, host::DeviceProfile& profile) {
  if (name == "phone") {
    profile = host::DeviceProfile::phone();
  } else if (name == "tablet") {
    profile = host::DeviceProfile::tablet();
  } else {
    return false;
  }
  return true;
}

std::unique_ptr<GameStage> GameStage::create(SurfaceKind kind, const std::string& device, unsigned seed) {
  host::DeviceProfile profile;
  if (!deviceProfileNamed(device, profile)) {
    std::fprintf(stderr, "bench: no device \"%s\" (phone or tablet)\n", device.c_str());
    return nullptr;
  }
  std::unique_ptr<GameStage> stage(new GameStage());
  if (!stage->open(kind, profile, seed)) {
    std::fprintf(stderr, "bench: no %s surface for the %s\n", surfaceName(kind), device.c_str());
    return nullptr;
  }
  return stage;
}

bool GameStage::open(SurfaceKind kind, const host::DeviceProfile& device, unsigned seed) {
  kind_ = kind;
  home_ = std::filesystem::temp_directory_path() / ("pawclinic-bench-home-" + std::to_string(getpid()));
  std::filesystem::create_directories(home_);
  host::Bundle::setMainPath(PAWCLINIC_BUNDLE_DIR);
  host::AppHome::setRoot(home_.string());
  host::UserDefaults::resetStandard();
  CCUserSettings::purgeSharedUserSettings();
  CCFileUtils::purgeFileUtils();
  previousClock_ = host::Clock::install(&clock_);
  clockInstalled_ = true;
  host::Random::shared().seed(seed);
  host::DeviceProfile::setCurrent(device);

  // What the launch does: the view at the device's frame, then the director and the screen set-up.
  EAGLView::setSurfaceKind(kind == SurfaceKind::Window ? CCSurfaceKind::Window : CCSurfaceKind::Offscreen);
  view_ = EAGLView::viewWithFrame(CCRectangle(0, 0, device.pointWidth(), device.pointHeight()),
                                  EAGLView::kEAGLColorFormatRGBA8, 0x81A5, false, nullptr, false, 0);
  if (!view_) return false;
  // The renderer falls back to offscreen when no window opens: that is not a window's figure.
  if (kind == SurfaceKind::Window && !view_->renderer()->window()) return false;
  for (int i = 0; i < 4; ++i) ccSetCCZKeyPart(i, pawclinic::kAssetKey[i]);
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(CCEGLView::sharedOpenGLView());
  director->setDisplayStats(false);
  director->setAnimationInterval(kFrameSeconds);
  setupScreen();
  view_->setBeforePresent([this] {
    drawnCpu_ = threadCpuMs();
    presentStart_ = nowMs();
    drawn_ = true;
  });
  host::RunLoop::main().runOnce();  // the view's pending layout
  return true;
}

GameStage::~GameStage() {
  if (view_) view_->setBeforePresent(nullptr);
  endEverything();  // as the program ends
  delete view_;
  if (clockInstalled_) host::Clock::install(previousClock_);
  std::error_code ignored;
  if (!home_.empty()) std::filesystem::remove_all(home_, ignored);
}

void GameStage::show(CCScene* scene) {
  CCDirector* director = CCDirector::sharedDirector();
  if (director->getRunningScene()) {
    director->replaceScene(scene);
  } else {
    director->runWithScene(scene);
  }
  frame();
}

double GameStage::frame() {
  const double began = nowMs();
  frameCpuStart_ = threadCpuMs();
  drawn_ = false;
  view_->pumpEvents();
  clock_.advance(kFrameSeconds);
  host::RunLoop::main().runOnce();
  const double ended = nowMs();
  if (drawn_) {
    engineCpuMs_ += drawnCpu_ - frameCpuStart_;
    presentMs_ += ended - presentStart_;
    ++presented_;
  }
  return ended - began;
}

void GameStage::framesFor(double seconds) {
  double total = 0;
  do {
    total += frame();
  } while (total < seconds * 1000);
}

void GameStage::resetTimers() {
  engineCpuMs_ = 0;
  presentMs_ = 0;
  presented_ = 0;
}

bool GameStage::saveScreenshot(const std::string& path) {
  return testsupport::saveSurfaceAsPng(*view_->context(), path);
}

std::string GameStage::pixelSize() const {
  std::string size = std::to_string(view_->getWidth()) + "x" + std::to_string(view_->getHeight());
  // A window fits the screen: the frame is drawn at the window's own size.
  const host::PictureFit& fit = view_->pictureFit();
  if (!fit.isIdentity()) size += "-drawn-" + std::to_string(fit.width) + "x" + std::to_string(fit.height);
  return size;
}

}  // namespace bench
