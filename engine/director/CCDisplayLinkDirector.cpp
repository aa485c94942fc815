// The display-link director: one frame per display-link callback unless stopped.
#include "engine/director/CCDisplayLinkDirector.h"

#include "engine/base/CCPoolStack.h"
#include "engine/platform/linux/CCDirectorCaller.h"

namespace canvas {

// A pending purge takes the place of the frame; purgeDirector releases this director, so it must
// return at once without touching members.
void CCDisplayLinkDirector::mainLoop() {
  if (purgeRequested_) {
    purgeRequested_ = false;
    purgeDirector();  // releases this director
    return;
  }
  // While stopped, the callback still arrives but draws nothing.
  if (invalid_) return;
  drawScene();
  // Popped after each drawn frame so that frame's autoreleased objects are let go.
  CCPoolStack::sharedPoolStack()->pop();
}

void CCDisplayLinkDirector::startAnimation() {
  // Stamps the last-update time with now before frames resume.
  ccGetTimeValue(lastUpdate_);
  invalid_ = false;
  CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(animationInterval_);
}

void CCDisplayLinkDirector::stopAnimation() { invalid_ = true; }

void CCDisplayLinkDirector::setAnimationInterval(double interval) {
  animationInterval_ = interval;
  // Restarts only a running animation so the caller takes the new interval; when stopped, the
  // stored value is applied by the next startAnimation.
  if (!invalid_) {
    stopAnimation();
    startAnimation();
  }
}

}  // namespace canvas
