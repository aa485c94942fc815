// The benchmark stage: surface, director, view and one frame.
#include "support/BenchStage.h"

#include <cstdio>

#include "SurfacePng.h"
#include "engine/base/CCPoolStack.h"
#include "engine/director/CCDirector.h"
#include "engine/nodes/CCScene.h"
#include "host/gl/OffscreenSurface.h"
#include "host/input/WindowEvents.h"

namespace bench {
namespace {

// A GL view presenting to the stage's surface and timing each present.
class BenchView : public canvas::CCEGLViewProtocol {
 public:
  BenchView(host::Surface* surface, PhaseTimer* timer) : surface_(surface), timer_(timer) {
    // The view's frame is the surface's pixel size.
    setFrameSize(static_cast<float>(surface->pixelWidth()), static_cast<float>(surface->pixelHeight()));
  }
  void end() override {}
  bool isOpenGLReady() override { return true; }
  // Only the surface's present is wrapped, so the present timer excludes the draw work before it.
  void swapBuffers() override {
    timer_->start();
    surface_->present();
    timer_->stop();
  }
  void setIMEKeyboardState(bool) override {}

 private:
  host::Surface* surface_;  // not owned
  PhaseTimer* timer_;       // not owned
};

// Window events are read and dropped: the scenes take no input.
class IgnoredEvents : public host::WindowEvents {
 public:
  void pointer(host::PointerPhase, int64_t, int64_t, float, float) override {}
  void textInput(const std::string&) override {}
  void textEditing(const std::string&) override {}
  void editingKey(host::EditingKey) override {}
  void windowState(host::WindowState) override {}
  void resized(int, int) override {}
};

}  // namespace

const char* surfaceName(SurfaceKind kind) { return kind == SurfaceKind::Window ? "window" : "offscreen"; }

std::unique_ptr<BenchStage> BenchStage::create(SurfaceKind kind, int width, int height, host::WindowGLPath path) {
  std::unique_ptr<BenchStage> stage(new BenchStage());
  stage->kind_ = kind;
  if (kind == SurfaceKind::Window) {
    host::WindowFormat format;
    format.glPath = path;
    format.swapInterval = 0;  // no vsync: the frame time is the work's
    std::unique_ptr<host::WindowSurface> window = host::createWindowSurface("Pawclinic bench", width, height, format);
    // The window pointer is kept before ownership moves into surface_, because frame() pumps
    // events through the window type.
    stage->window_ = window.get();
    stage->surface_ = std::move(window);
  } else {
    stage->surface_ = host::createOffscreenSurface(width, height);
  }
  // A surface that cannot be made and a context that cannot be made current both give null.
  if (!stage->surface_ || !stage->surface_->makeCurrent()) {
    std::fprintf(stderr, "bench: no %s surface\n", surfaceName(kind));
    return nullptr;
  }
  canvas::CCDirector* director = canvas::CCDirector::sharedDirector();
  // The view holds the stage's surface and timer by pointer, so both must outlive the view's use.
  director->setOpenGLView(new BenchView(stage->surface_.get(), &stage->presentTimer_));
  director->setProjection(canvas::kCCDirectorProjection2D);
  return stage;
}

BenchStage::~BenchStage() {
  // Pop every scene; the next main loop releases the director while the context is current.
  canvas::CCDirector* director = canvas::CCDirector::sharedDirector();
  // An empty stack gets one blank scene first, so the pop loop and the final main loop always have
  // a scene to pop.
  if (director->getSceneStackCount() == 0) director->pushScene(canvas::CCScene::create());
  while (director->getSceneStackCount() > 0) director->popScene();
  director->mainLoop();
}

void BenchStage::show(canvas::CCScene* scene) {
  canvas::CCDirector* director = canvas::CCDirector::sharedDirector();
  // The first show starts the director and draws nothing. Later shows replace the scene and draw
  // one frame so the replacement takes effect.
  if (director->getRunningScene()) {
    director->replaceScene(scene);
    frame();
  } else {
    director->runWithScene(scene);
  }
}

double BenchStage::frame() {
  const double began = nowMs();
  // Only a window has events to pump; offscreen frames skip this.
  if (window_) {
    IgnoredEvents events;
    window_->pumpEvents(events);
  }
  canvas::CCDirector::sharedDirector()->mainLoop();
  // The wall time covers the event pumping as well as the director frame.
  return nowMs() - began;
}

bool BenchStage::saveScreenshot(const std::string& path) { return testsupport::saveSurfaceAsPng(*surface_, path); }

}  // namespace bench
