// Design resolution policies, viewport and scissor in design points, and the touch slots.
#include "engine/platform/CCEGLViewProtocol.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCSet.h"
#include "engine/director/CCDirector.h"
#include "engine/touch/CCTouch.h"
#include "engine/touch/EGLTouchDelegate.h"

namespace canvas {
namespace {

// The touch slots are shared by every view of the process: a slot owns one reference to its
// touch; bit i of touchSlotBits marks slot i used; touchIdToSlot maps platform ids to slots.
constexpr int kTouchSlotCount = 5;
// The slot array: kTouchSlotCount touch pointers. A null entry marks an empty slot.
CCTouch* touchSlots[kTouchSlotCount] = {};
unsigned int touchSlotBits = 0;

// A function-local static, so the map is built on first use.
CCDictionary& touchIdToSlot() {
  static CCDictionary map;
  return map;
}

// The slot of a known platform id, or -1.
int slotForId(int id) {
  // The key is the platform id widened to intptr_t. The value is the slot number, boxed in a
  // CCInteger.
  auto* slot = static_cast<CCInteger*>(touchIdToSlot().objectForKey(static_cast<intptr_t>(id)));
  return slot ? slot->getValue() : -1;
}

// Takes the lowest free slot. With bits 0b101, slot 1 is taken and the bits become 0b111. The
// method returns -1 when all five slots are used.
int takeFreeSlot() {
  for (int i = 0; i < kTouchSlotCount; ++i) {
    if (!(touchSlotBits & (1u << i))) {
      touchSlotBits |= 1u << i;
      return i;
    }
  }
  return -1;
}

}  // namespace

CCEGLViewProtocol::CCEGLViewProtocol()
    : delegate_(nullptr), scaleX_(1.0f), scaleY_(1.0f), resolutionPolicy_(kResolutionUnKnown) {
  // The name starts all zero, so it reads as an empty string until setViewName stores one.
  std::memset(viewName_, 0, sizeof(viewName_));
}

CCEGLViewProtocol::~CCEGLViewProtocol() = default;

const CCExtent& CCEGLViewProtocol::getFrameSize() const { return screenSize_; }

// The design size is set equal to the frame, so one design point is one frame pixel until
// setDesignResolutionSize is called.
void CCEGLViewProtocol::setFrameSize(float width, float height) {
  screenSize_ = designResolutionSize_ = CCExtent(width, height);
}

CCExtent CCEGLViewProtocol::getVisibleSize() const {
  // Only no-border crops the design area. For a 1136x640 frame and a 960x640 design, the scale is
  // 1.183, so the visible size is 960x541 and the origin's y is about 49.5.
  if (resolutionPolicy_ == kResolutionNoBorder)
    return CCExtent(screenSize_.width / scaleX_, screenSize_.height / scaleY_);
  return designResolutionSize_;
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const {
  if (resolutionPolicy_ == kResolutionNoBorder)
    return CCPoint((designResolutionSize_.width - screenSize_.width / scaleX_) / 2,
                   (designResolutionSize_.height - screenSize_.height / scaleY_) / 2);
  return CCPointZero;
}

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height, int resolutionPolicy) {
  // A zero width or height is ignored, which keeps the divisions below defined.
  if (width == 0.0f || height == 0.0f) return;
  designResolutionSize_.setExtent(width, height);
  // These are the raw per-axis scales; the policy below adjusts them.
  scaleX_ = screenSize_.width / designResolutionSize_.width;
  scaleY_ = screenSize_.height / designResolutionSize_.height;
  switch (resolutionPolicy) {
    case kResolutionNoBorder:
      scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
      break;
    case kResolutionShowAll:
      scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
      break;
    case kResolutionFixedHeight:
      scaleX_ = scaleY_;
      // With fixed height, the design width follows the frame. A 1136x640 frame with a 960x640
      // design gets scale 1 and design width 1136.
      designResolutionSize_.width = std::ceil(screenSize_.width / scaleX_);
      break;
    case kResolutionFixedWidth:
      scaleY_ = scaleX_;
      designResolutionSize_.height = std::ceil(screenSize_.height / scaleY_);
      break;
    default:
      break;
  }
  // The viewport is centred. With show-all, the same 1136x640 frame and 960x640 design give a
  // 960x640 viewport at x 88.
  float viewPortW = designResolutionSize_.width * scaleX_;
  float viewPortH = designResolutionSize_.height * scaleY_;
  viewPortRect_.setRectangle((screenSize_.width - viewPortW) / 2, (screenSize_.height - viewPortH) / 2,
                             viewPortW, viewPortH);
  resolutionPolicy_ = resolutionPolicy;
  // The director is told only after the new policy is stored.
  CCDirector::sharedDirector()->designResolutionChanged(designResolutionSize_);
}

const CCExtent& CCEGLViewProtocol::getDesignResolutionSize() const { return designResolutionSize_; }

void CCEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate) { delegate_ = delegate; }

void CCEGLViewProtocol::setSurfacePlacement(float scaleX, float scaleY, const CCPoint& offset) {
  // A non-positive scale falls back to 1, which keeps the divisions in getScissorRect defined.
  surfaceScaleX_ = scaleX > 0 ? scaleX : 1;
  surfaceScaleY_ = scaleY > 0 ? scaleY : 1;
  surfaceOffset_ = offset;
}

void CCEGLViewProtocol::placeOnSurface(float x, float y, float w, float h, int box[4]) const {
  if (surfaceScaleX_ == 1 && surfaceScaleY_ == 1 && surfaceOffset_.x == 0 && surfaceOffset_.y == 0) {
    // The surface is the frame: each value truncated toward zero.
    box[0] = static_cast<int>(x);
    box[1] = static_cast<int>(y);
    box[2] = static_cast<int>(w);
    box[3] = static_cast<int>(h);
    return;
  }
  // Scaled, the edges are rounded so that neighbouring boxes meet without a gap.
  const long left = std::lround(x * surfaceScaleX_ + surfaceOffset_.x);
  const long bottom = std::lround(y * surfaceScaleY_ + surfaceOffset_.y);
  box[0] = static_cast<int>(left);
  box[1] = static_cast<int>(bottom);
  box[2] = static_cast<int>(std::lround((x + w) * surfaceScaleX_ + surfaceOffset_.x) - left);
  box[3] = static_cast<int>(std::lround((y + h) * surfaceScaleY_ + surfaceOffset_.y) - bottom);
}

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h) {
  // The design size is overwritten with this viewport's size.
  designResolutionSize_ = CCExtent(w, h);
  CCDirector::sharedDirector()->setViewportOrigin(CCPoint(x, y));
  int box[4];
  // Design points become frame pixels through the scale, the letterbox offset and frameShift_.
  // placeOnSurface then maps them onto the surface.
  placeOnSurface(x * scaleX_ + viewPortRect_.origin.x + frameShift_.x, y * scaleY_ + viewPortRect_.origin.y + frameShift_.y,
                 w * scaleX_, h * scaleY_, box);
  glViewport(box[0], box[1], box[2], box[3]);
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h) {
  int box[4];
  placeOnSurface(x * scaleX_ + viewPortRect_.origin.x + frameShift_.x, y * scaleY_ + viewPortRect_.origin.y + frameShift_.y,
                 w * scaleX_, h * scaleY_, box);
  glScissor(box[0], box[1], box[2], box[3]);
}

bool CCEGLViewProtocol::isScissorEnabled() { return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

CCRectangle CCEGLViewProtocol::getScissorRect() {
  GLfloat params[4] = {0, 0, 0, 0};
  glGetFloatv(GL_SCISSOR_BOX, params);
  // Back from the surface to the frame's pixels.
  params[0] = (params[0] - surfaceOffset_.x) / surfaceScaleX_;
  params[1] = (params[1] - surfaceOffset_.y) / surfaceScaleY_;
  params[2] /= surfaceScaleX_;
  params[3] /= surfaceScaleY_;
  return CCRectangle((params[0] - viewPortRect_.origin.x) / scaleX_,
                     (params[1] - viewPortRect_.origin.y) / scaleY_, params[2] / scaleX_,
                     params[3] / scaleY_);
}

void CCEGLViewProtocol::setViewName(const char* viewName) {
  if (!viewName || !*viewName) return;
  // Long names are cut to fit, and the last byte is always a terminator.
  std::strncpy(viewName_, viewName, sizeof(viewName_) - 1);
  viewName_[sizeof(viewName_) - 1] = '\0';
}

// The point in design points, still y down.
static void setTouchPoint(CCTouch* touch, int slot, float x, float y, const CCRectangle& viewPort,
                          float scaleX, float scaleY) {
  // The letterbox offset is removed and the result is divided by the scale, turning frame pixels
  // into design points.
  touch->setTouchInfo(slot, (x - viewPort.origin.x) / scaleX, (y - viewPort.origin.y) / scaleY);
}

void CCEGLViewProtocol::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]) {
  CCSet set;
  for (int i = 0; i < num; ++i) {
    if (slotForId(ids[i]) >= 0) continue;  // still in use: a second began is ignored
    int slot = takeFreeSlot();
    if (slot < 0) continue;  // more than five fingers: ignored for their whole life
    // The new touch's reference is the one its slot owns.
    CCTouch* touch = new CCTouch();
    touchSlots[slot] = touch;
    setTouchPoint(touch, slot, xs[i], ys[i], viewPortRect_, scaleX_, scaleY_);
    CCInteger* boxed = new CCInteger(slot);
    // This boxed slot number is what slotForId reads back for later moves and ends.
    touchIdToSlot().setObject(boxed, static_cast<intptr_t>(ids[i]));
    boxed->release();
    set.addObject(touch);
  }
  // The delegate is not called when no new touch began.
  if (set.count() == 0 || !delegate_) return;
  delegate_->touchesBegan(&set, nullptr);
}

void CCEGLViewProtocol::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]) {
  CCSet set;
  for (int i = 0; i < num; ++i) {
    int slot = slotForId(ids[i]);
    // Unknown ids, such as a sixth finger, are skipped.
    if (slot < 0) continue;
    CCTouch* touch = touchSlots[slot];
    if (!touch) return;
    setTouchPoint(touch, slot, xs[i], ys[i], viewPortRect_, scaleX_, scaleY_);
    set.addObject(touch);
  }
  if (set.count() == 0 || !delegate_) return;
  delegate_->touchesMoved(&set, nullptr);
}

void CCEGLViewProtocol::getSetOfTouchesEndOrCancel(CCSet& set, int num, const int ids[], const float xs[],
                                                   const float ys[]) {
  for (int i = 0; i < num; ++i) {
    int slot = slotForId(ids[i]);
    if (slot < 0) continue;
    CCTouch* touch = touchSlots[slot];
    if (!touch) return;
    setTouchPoint(touch, slot, xs[i], ys[i], viewPortRect_, scaleX_, scaleY_);
    set.addObject(touch);
    touch->release();  // the set holds it until the handlers are done
    touchSlots[slot] = nullptr;
    // The slot is freed and the id forgotten, so the same id can begin again.
    touchSlotBits &= ~(1u << slot);
    touchIdToSlot().removeObjectForKey(static_cast<intptr_t>(ids[i]));
  }
}

void CCEGLViewProtocol::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]) {
  CCSet set;
  getSetOfTouchesEndOrCancel(set, num, ids, xs, ys);
  // Unlike began and moved, the delegate is called even when the set is empty.
  if (delegate_) delegate_->touchesEnded(&set, nullptr);
}

void CCEGLViewProtocol::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]) {
  CCSet set;
  getSetOfTouchesEndOrCancel(set, num, ids, xs, ys);
  if (delegate_) delegate_->touchesCancelled(&set, nullptr);
}

}  // namespace canvas
