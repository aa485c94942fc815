// The director caller on the host's run loop.
#include "engine/platform/linux/CCDirectorCaller.h"

#include "engine/director/CCDirector.h"
#include "host/foundation/RunLoop.h"

namespace canvas {
namespace {

CCDirectorCaller* s_sharedDirectorCaller = nullptr;

}  // namespace

CCDirectorCaller* CCDirectorCaller::sharedDirectorCaller() {
  if (!s_sharedDirectorCaller) s_sharedDirectorCaller = new CCDirectorCaller();
  return s_sharedDirectorCaller;
}

void CCDirectorCaller::destroy() {
  delete s_sharedDirectorCaller;
  s_sharedDirectorCaller = nullptr;
}

void CCDirectorCaller::startMainLoop() {
  displayLink_.reset();
  displayLink_ = std::make_unique<host::FrameDriver>(host::RunLoop::main(), [] {
    if (s_sharedDirectorCaller) s_sharedDirectorCaller->doCaller();
  });
  displayLink_->setFrameInterval(interval_);
  displayLink_->start();
}

void CCDirectorCaller::setAnimationInterval(double seconds) {
  displayLink_.reset();
  interval_ = static_cast<int>(seconds * 60.0);
  startMainLoop();
}

void CCDirectorCaller::doCaller() {
  // The GL view's context is the only one and stays current on the main thread.
  CCDirector::sharedDirector()->mainLoop();
}

}  // namespace canvas
