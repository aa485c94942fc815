// The game and kit test fixture (see GameTestFixture.h).
#include "GameTestFixture.h"

#include <cmath>
#include <cstdlib>

#include "BuildPaths.h"
#include "SurfacePng.h"
#include "app/EndEverything.h"
#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Random.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/UserDefaults.h"
#include "pawclinic/AssetKey.h"

using namespace canvas;

namespace gametest {

// Fields in order: name, pixel width and height, screen scale, idiom, hdFactor, design width and
// height, resource folder. The design width times hdFactor gives the pixel width: 320 × 1 = 320,
// and 320 × 2 = 640.
const DeviceScreen kPhone320x480{"320x480", 320, 480, 1, host::DeviceIdiom::Phone, 1, 320, 480, "iphone"};
const DeviceScreen kPhone640x1136{"640x1136", 640, 1136, 2, host::DeviceIdiom::Phone, 2, 320, 568, "ipad"};
const DeviceScreen kTablet768x1024{"768x1024", 768, 1024, 1, host::DeviceIdiom::Tablet, 2, 384, 512, "ipad"};
// This is the only screen with four pixels a design point: 1536 / 384 = 4, from scale 2 and
// hdFactor 2.
const DeviceScreen kTablet1536x2048{"1536x2048", 1536, 2048, 2, host::DeviceIdiom::Tablet, 2, 384, 512, "ipad"};

const std::vector<DeviceScreen>& allScreens() {
  // Built once on first call. kTablet1536x2048 is not in the list, so parameterised tests over
  // allScreens never open it.
  static const std::vector<DeviceScreen> screens{kPhone320x480, kPhone640x1136, kTablet768x1024};
  return screens;
}

namespace {
// The phases sendTouch dispatches on. Any value other than the first three goes to the cancel
// branch.
enum { kBegan, kMoved, kEnded, kCancelled };
}  // namespace

// The listener holds only a weak pointer to the record, so a call that arrives after audio_ is
// gone is dropped instead of written to freed memory.
GameTestFixture::GameTestFixture() : audio_(std::make_shared<std::vector<Chime::SimpleAudioEngineCall>>()) {
  host::Bundle::setMainPath(testsupport::build::kBundleDir);
  host::AppHome::setRoot(home.path().string());
  host::UserDefaults::resetStandard();
  // Drops the shared settings and file utilities so they are rebuilt for this test's bundle and
  // home, not kept from an earlier test in the same process.
  CCUserSettings::purgeSharedUserSettings();
  CCFileUtils::purgeFileUtils();
  host::Random::shared().seed(kDefaultSeed);
  // The particles draw from the C library's rand, which a process starts as if seeded with 1: each
  // test starts there too, whatever ran before it in the same process.
  std::srand(1);
  for (int i = 0; i < 4; ++i) ccSetCCZKeyPart(i, pawclinic::kAssetKey[i]);  // as the launch does
  std::weak_ptr<std::vector<Chime::SimpleAudioEngineCall>> record = audio_;
  Chime::setSimpleAudioEngineListener([record](const Chime::SimpleAudioEngineCall& call) {
    if (auto calls = record.lock()) calls->push_back(call);
  });
}

// sendTouch asserts a view, so held touches are cancelled only when openScreen made one.
GameTestFixture::~GameTestFixture() {
  // The engine's touch slots outlive the test: a finger left down (a failure mid-drag) would hold
  // its id, and the next test's touch with that id would be ignored. The platform cancels such a
  // touch; so does the test's end.
  if (view_)
    for (const auto& [id, point] : held_) sendTouch(kCancelled, point.x, point.y, id);
  held_.clear();
  // The listener is cleared before endEverything, so any audio calls made while ending are not
  // recorded.
  Chime::setSimpleAudioEngineListener(nullptr);
  endEverything();  // as the program ends
  delete view_;
}

void GameTestFixture::openScreen(const DeviceScreen& screen) {
  // A failed ASSERT in a void method returns at once, leaving view_ as it was.
  ASSERT_EQ(view_, nullptr) << "one screen per test";
  screen_ = screen;
  // Starts from the idiom's stock profile, then overrides the scale and pixel size with this
  // screen's.
  host::DeviceProfile profile =
      screen.idiom == host::DeviceIdiom::Tablet ? host::DeviceProfile::tablet() : host::DeviceProfile::phone();
  profile.scale = screen.scale;
  profile.pixelWidth = screen.pixelWidth;
  profile.pixelHeight = screen.pixelHeight;
  host::DeviceProfile::setCurrent(profile);
  EAGLView::setSurfaceKind(CCSurfaceKind::Offscreen);
  CCRectangle frame(0, 0, profile.pointWidth(), profile.pointHeight());
  view_ = EAGLView::viewWithFrame(frame, EAGLView::kEAGLColorFormatRGBA8, 0x81A5, false, nullptr, false, 0);
  ASSERT_NE(view_, nullptr);

  // What the launch's screen set-up does with the frame: the flags, then the view and director.
  const ScreenSetup setup = setupScreenFlags(static_cast<float>(screen.pixelWidth), static_cast<float>(screen.pixelHeight));
  // Cross-checks the table above against setupScreenFlags. The string check reads the
  // resourceDirectory global that this call sets.
  ASSERT_EQ(setup.hdFactor, screen.hdFactor);
  ASSERT_EQ(setup.designWidth, screen.designWidth);
  ASSERT_EQ(setup.designHeight, screen.designHeight);
  ASSERT_STREQ(resourceDirectory, screen.resourceFolder);
  CCEGLView* glView = CCEGLView::sharedOpenGLView();
  CCDirector* d = CCDirector::sharedDirector();
  d->setOpenGLView(glView);
  d->setAnimationInterval(1.0 / 60);
  glView->setContentScaleFactor(setup.hdFactor);
  glView->setDesignResolutionSize(setup.designWidth, setup.designHeight, kResolutionNoBorder);
  d->setContentScaleFactor(setup.hdFactor);
  CCFileUtils::sharedFileUtils()->addSearchPath(resourceDirectory);
  host::RunLoop::main().runOnce();  // the view's pending layout
}

CCDirector* GameTestFixture::director() { return CCDirector::sharedDirector(); }

CCExtent GameTestFixture::visibleSize() { return director()->getVisibleSize(); }

// The first scene starts with runWithScene and gets no tick here. A replacement gets one tick, so
// it takes part in a drawn frame before the call returns.
void GameTestFixture::runScene(CCScene* scene) {
  if (director()->getRunningScene()) {
    director()->replaceScene(scene);
    tick();
  } else {
    director()->runWithScene(scene);
  }
}

CCScene* GameTestFixture::runningScene() { return director()->getRunningScene(); }

void GameTestFixture::tick(int frames) {
  // The director's display-link driver is a timer of the main run loop: one refresh, one frame.
  for (int i = 0; i < frames; ++i) {
    // The clock moves before the run loop turns, so the frame's timer sees 1/60 s has passed.
    clock.advance(1.0 / 60);
    host::RunLoop::main().runOnce();
  }
}

void GameTestFixture::advance(double seconds) {
  // The epsilon keeps a product that lands a hair above a whole number from adding a frame. 0.25 s
  // ticks 15 frames, and 0.26 s (15.6) ticks 16.
  tick(static_cast<int>(std::ceil(seconds * 60 - 1e-6)));
}

void GameTestFixture::sendTouch(int phase, float x, float y, int id) {
  ASSERT_NE(view_, nullptr);
  CCEGLView* glView = CCEGLView::sharedOpenGLView();
  const CCRectangle& viewport = glView->getViewPortRect();
  const float winHeight = director()->getWinSize().height;
  host::TouchPoint touch;
  touch.id = id;
  // Y is flipped from design GL coordinates (bottom-left) to window pixels (top-left). With scale
  // 2, a zero origin and a window height of 568, the point (10, 20) becomes (20, 1096).
  touch.x = x * glView->getScaleX() + viewport.origin.x;
  touch.y = (winHeight - y) * glView->getScaleY() + viewport.origin.y;
  std::vector<host::TouchPoint> touches{touch};
  if (phase == kBegan) view_->touchesBegan(touches);
  else if (phase == kMoved) view_->touchesMoved(touches);
  else if (phase == kEnded)
    view_->touchesEnded(touches);
  else
    view_->touchesCancelled(touches);
}

void GameTestFixture::touchDown(float x, float y, int id) {
  // emplace leaves an id that is already held at its earlier point.
  held_.emplace(id, CCPoint(x, y));
  sendTouch(kBegan, x, y, id);
}

void GameTestFixture::touchMove(float x, float y, int id) {
  // Only a held id has its point updated. The move is sent either way.
  if (auto touch = held_.find(id); touch != held_.end()) touch->second = CCPoint(x, y);
  sendTouch(kMoved, x, y, id);
}

void GameTestFixture::touchUp(float x, float y, int id) {
  held_.erase(id);
  sendTouch(kEnded, x, y, id);
}

// Down and up go out with no tick between them, so both reach the view before the next frame.
void GameTestFixture::tap(float x, float y, int id) {
  touchDown(x, y, id);
  touchUp(x, y, id);
}

testsupport::Rgba GameTestFixture::pixelAt(float x, float y) {
  if (!view_) return {-1, -1, -1, -1};
  CCEGLView* glView = CCEGLView::sharedOpenGLView();
  const CCRectangle& viewport = glView->getViewPortRect();
  // No y flip here: design GL coordinates and the read-back share a bottom-left origin. Fractions
  // truncate: 10.7 × 2 = 21.4 reads column 21.
  const int px = static_cast<int>(x * glView->getScaleX() + viewport.origin.x);
  const int py = static_cast<int>(y * glView->getScaleY() + viewport.origin.y);
  return testsupport::readPixel(*view_->context(), px, py);
}

::testing::AssertionResult GameTestFixture::rgbNear(float x, float y, const std::array<int, 3>& rgb, int tolerance) {
  const testsupport::Rgba p = pixelAt(x, y);
  // Alpha is not compared. The first channel out of tolerance is reported.
  for (int i = 0; i < 3; ++i) {
    if (std::abs(p[i] - rgb[i]) > tolerance) {
      return ::testing::AssertionFailure() << "pixel at (" << x << ", " << y << ") is (" << p[0] << ", " << p[1] << ", "
                                           << p[2] << "), expected (" << rgb[0] << ", " << rgb[1] << ", " << rgb[2]
                                           << ") +-" << tolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

bool GameTestFixture::savePng(const std::string& path) {
  return view_ && testsupport::saveSurfaceAsPng(*view_->context(), path);
}

std::vector<Chime::SimpleAudioEngineCall> GameTestFixture::audioCallsOf(const std::string& operation,
                                                                        const std::string& path) const {
  std::vector<Chime::SimpleAudioEngineCall> found;
  for (const auto& call : *audio_)
    if (call.operation == operation && (path.empty() || call.path == path)) found.push_back(call);
  return found;
}

std::string GameTestFixture::defaultsFileText() const {
  // The defaults file lives under the temporary home, because the constructor set AppHome's root
  // to it.
  return testsupport::TempDir::read(host::UserDefaults::standardFilePath());
}

void GameTestFixture::seedRandom(uint32_t seed) { host::Random::shared().seed(seed); }

}  // namespace gametest
