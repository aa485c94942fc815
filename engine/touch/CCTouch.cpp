// A touch and its conversion to GL coordinates.
#include "engine/touch/CCTouch.h"

#include "engine/director/CCDirector.h"

namespace canvas {

CCTouch::CCTouch() : id_(0), startPointCaptured_(false) {}

// The conversion runs on every call through the director; nothing is cached.
CCPoint CCTouch::getLocation() const { return CCDirector::sharedDirector()->convertToGL(point_); }

CCPoint CCTouch::getPreviousLocation() const { return CCDirector::sharedDirector()->convertToGL(prevPoint_); }

CCPoint CCTouch::getStartLocation() const { return CCDirector::sharedDirector()->convertToGL(startPoint_); }

// Each call shifts current into previous. The start point is written only on the first call, so
// later calls never move it.
void CCTouch::setTouchInfo(int id, float x, float y) {
  id_ = id;
  prevPoint_ = point_;
  point_ = CCPoint(x, y);
  if (!startPointCaptured_) {
    startPoint_ = point_;
    startPointCaptured_ = true;
  }
}

}  // namespace canvas
