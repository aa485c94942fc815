// The GL view: set-up, layout, presenting, touches, text input, keyboard notifications and the
// slide for the edit box.
#include "engine/platform/linux/EAGLView.h"

#include <algorithm>

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/linux/CCEGLView.h"
#include "engine/textinput/CCTextInputDispatcher.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Clock.h"
#include "host/foundation/RunLoop.h"
#include "host/input/TextInputControl.h"

namespace canvas {
namespace {

EAGLView* s_sharedView = nullptr;  // not owned
// Surface kind read by setupSurface, so a change applies only to views created afterwards;
// existing views keep the surface they were made with.
CCSurfaceKind s_surfaceKind = CCSurfaceKind::Window;

// The size of the platform's small system font, which the caret sits above.
constexpr float kSmallSystemFontSize = 12;

// Phase codes passed from the four touch overrides to deliverTouches; any value other than the
// first three falls to the cancel branch there.
enum { kBegan, kMoved, kEnded, kCancelled };

// Reads a keyboard frame stored as a list of x, y, width, height; a list of any other length,
// including an empty one, gives the zero rectangle.
CCRectangle rectFromValue(const host::Value& value) {
  const host::Value::List& l = value.list();
  if (l.size() != 4) return CCRectangleZero;
  return CCRectangle(static_cast<float>(l[0].doubleValue()), static_cast<float>(l[1].doubleValue()),
                     static_cast<float>(l[2].doubleValue()), static_cast<float>(l[3].doubleValue()));
}

}  // namespace

void EAGLView::setSurfaceKind(CCSurfaceKind kind) { s_surfaceKind = kind; }
CCSurfaceKind EAGLView::surfaceKind() { return s_surfaceKind; }

// The short forms fill in the remaining parameters and forward to the full form, so construction
// and failure handling live in one place.
EAGLView* EAGLView::viewWithFrame(const CCRectangle& frame) {
  return viewWithFrame(frame, kEAGLColorFormatRGB565, 0, false, nullptr, false, 0);
}

EAGLView* EAGLView::viewWithFrame(const CCRectangle& frame, const std::string& pixelFormat) {
  return viewWithFrame(frame, pixelFormat, 0, false, nullptr, false, 0);
}

EAGLView* EAGLView::viewWithFrame(const CCRectangle& frame, const std::string& pixelFormat,
                                  unsigned depthFormat) {
  return viewWithFrame(frame, pixelFormat, depthFormat, false, nullptr, false, 0);
}

EAGLView* EAGLView::viewWithFrame(const CCRectangle& frame, const std::string& pixelFormat,
                                  unsigned depthFormat, bool preserveBackbuffer,
                                  void* /*sharegroup: one context, nothing to share*/, bool multiSampling,
                                  unsigned numberOfSamples) {
  // The caller owns the returned view; when init fails the half-built view is deleted and null
  // returned, so no surfaceless view escapes.
  EAGLView* view = new EAGLView();
  if (!view->init(frame, pixelFormat, depthFormat, preserveBackbuffer, multiSampling, numberOfSamples)) {
    delete view;
    return nullptr;
  }
  return view;
}

// The order matters: the shared-view pointer is set only after the surface exists, so a failed
// init leaves the previous shared view in place. Notification observers and the resize handler
// capture this, and the destructor removes the observers.
bool EAGLView::init(const CCRectangle& frame, const std::string& pixelFormat, unsigned depthFormat,
                    bool preserveBackbuffer, bool multiSampling, unsigned numberOfSamples) {
  isUseUITextField_ = true;
  pixelformat_ = pixelFormat;
  depthFormat_ = depthFormat;
  multiSampling_ = multiSampling;
  requestedSamples_ = numberOfSamples;
  preserveBackbuffer_ = preserveBackbuffer;
  markedText_.reset();
  // Scale read once at creation; every later points-to-pixels conversion in this view uses this
  // value.
  contentScaleFactor_ = host::DeviceProfile::current().scale;
  // All three rectangles start equal, so frame() reports the creation frame until a keyboard slide
  // sets a new target.
  originalRect_ = slideFrom_ = slideTo_ = frame;
  if (!setupSurface()) return false;
  s_sharedView = this;
  keyboardShowNotification_.reset();
  // What the window reports comes here; the keyboard's notifications too.
  input_.setTouchSink(this);
  // Only a window surface receives typed text; an offscreen view has no window to hand to the
  // keyboard.
  if (renderer_->window()) host::Keyboard::shared().setTextInputControl(renderer_->window());
  for (const char* name : {host::kKeyboardWillShowNotification, host::kKeyboardDidShowNotification,
                           host::kKeyboardWillHideNotification, host::kKeyboardDidHideNotification}) {
    host::NotificationCenter::defaultCenter().addObserver(
        this, name, [this](const host::Notification& n) { onUIKeyboardNotification(n); });
  }
  // A window resize re-lays out at once, with the reported size ignored because layoutSubviews
  // reads the drawable's own size.
  input_.setResizeHandler([this](int, int) { layoutSubviews(); });
  return true;
}

bool EAGLView::setupSurface() {
  // Drawable size in pixels is the frame size times the content scale: a 320 x 480 frame at scale
  // 2 asks for 640 x 960.
  int width = static_cast<int>(originalRect_.size.width * contentScaleFactor_);
  int height = static_cast<int>(originalRect_.size.height * contentScaleFactor_);
  renderer_ = CCES2Renderer::create(s_surfaceKind, "Pawclinic", width, height, depthFormat_,
                                    convertPixelFormat(pixelformat_), multiSampling_, requestedSamples_);
  // Null renderer means setup failed; the log line is skipped when the surface reported a
  // framebuffer failure, since that error was already named there.
  if (!renderer_) {
    // That text is for a missing GLES2 context; a drawable of a size the rasteriser refuses was
    // named by the surface itself.
    if (host::lastSurfaceError().failure != host::SurfaceFailure::Framebuffer) CCLog("OpenGL ES 2.O is required.");
    return false;
  }
  size_ =
      CCExtent(static_cast<float>(renderer_->backingWidth()), static_cast<float>(renderer_->backingHeight()));
  // Fits the requested frame size onto whatever backing size the renderer actually produced, and
  // the input mapper uses the same fit to map pointer positions back.
  fit_ = host::PictureFit::fit(width, height, renderer_->backingWidth(), renderer_->backingHeight());
  input_.setPictureFit(fit_);
  return true;
}

void EAGLView::fitFrame() {
  // Uses the creation frame's size, not the current slide, so the fit does not change while the
  // view slides for the keyboard.
  fit_ = host::PictureFit::fit(getWidth(), getHeight(), renderer_->backingWidth(), renderer_->backingHeight());
  input_.setPictureFit(fit_);
  CCEGLView::sharedOpenGLView()->setSurfacePlacement(
      fit_.scaleX(), fit_.scaleY(),
      CCPoint(static_cast<float>(fit_.x), static_cast<float>(fit_.bottomBar())));
}

EAGLView::~EAGLView() {
  *alive_ = false;
  host::NotificationCenter::defaultCenter().removeObserver(this);
  host::Keyboard& keyboard = host::Keyboard::shared();
  keyboard.resign(this);
  // The keyboard's text control is cleared only if it is still this view's window, so a newer
  // view's window is not detached.
  if (renderer_ && renderer_->window() && keyboard.textInputControl() == renderer_->window()) {
    keyboard.setTextInputControl(nullptr);
  }
  keyboardShowNotification_.reset();
  if (s_sharedView == this) s_sharedView = nullptr;
}

EAGLView* EAGLView::sharedEGLView() { return s_sharedView; }

int EAGLView::getWidth() const { return static_cast<int>(originalRect_.size.width * contentScaleFactor_); }
int EAGLView::getHeight() const { return static_cast<int>(originalRect_.size.height * contentScaleFactor_); }

CCRectangle EAGLView::frame() const {
  // Linear slide between slideFrom_ and slideTo_. With start 10.0, end 10.5, now 10.25 and a y
  // slide from 0 to -100, t is 0.5 and y is -50. Only the origin moves; the size is slideTo_'s.
  double now = host::Clock::current().nowSeconds();
  // Also covers the state before any slide, where start and end are both 0, and a zero-length
  // slide: the target is returned at once.
  if (now >= slideEnd_ || slideEnd_ <= slideStart_) return slideTo_;
  float t = static_cast<float>((now - slideStart_) / (slideEnd_ - slideStart_));
  t = std::clamp(t, 0.0f, 1.0f);
  return CCRectangle(slideFrom_.origin.x + (slideTo_.origin.x - slideFrom_.origin.x) * t,
                     slideFrom_.origin.y + (slideTo_.origin.y - slideFrom_.origin.y) * t, slideTo_.size.width,
                     slideTo_.size.height);
}

unsigned EAGLView::convertPixelFormat(const std::string& name) {
  // Any name other than the RGB565 one, including unknown names, gets the second value.
  return name == kEAGLColorFormatRGB565 ? 0x8D62 : 0x8058;
}

// Scales from the view's bounds to the drawable's pixel size: with bounds 320 x 480 and a 640 x
// 960 drawable, (10, 20) maps to (20, 40).
CCPoint EAGLView::convertPointFromViewToSurface(const CCPoint& point) const {
  // Bounds start at (0, 0) and have the frame's size.
  const CCExtent& bounds = originalRect_.size;
  return CCPoint(size_.width * point.x / bounds.width, size_.height * point.y / bounds.height);
}

CCRectangle EAGLView::convertRectFromViewToSurface(const CCRectangle& rect) const {
  const CCExtent& bounds = originalRect_.size;
  return CCRectangle(size_.width * rect.origin.x / bounds.width, size_.height * rect.origin.y / bounds.height,
                     size_.width * rect.size.width / bounds.width,
                     size_.height * rect.size.height / bounds.height);
}

void EAGLView::swapBuffers() {
  // The hook runs before present so anything it draws is part of this frame.
  if (beforePresent_) beforePresent_();
  renderer_->present();
  // The picture follows the frame's slide: the next frame is drawn shifted by the frame's
  // distance from its place (screen points, y down, to surface pixels, y up).
  CCRectangle now = frame();
  // Example: creation y 0, current y -50, scale 2 gives a y shift of 100 pixels; the y terms are
  // subtracted in reverse order because surface y points up.
  CCPoint shift((now.origin.x - originalRect_.origin.x) * contentScaleFactor_,
                (originalRect_.origin.y - now.origin.y) * contentScaleFactor_);
  CCEGLView* glView = CCEGLView::sharedOpenGLView();
  // Re-applying the current projection happens only when the shift changes, so a still view does
  // not redo it every frame.
  if (shift.x != glView->getFrameShiftInPixels().x || shift.y != glView->getFrameShiftInPixels().y) {
    glView->setFrameShiftInPixels(shift);
    CCDirector* director = CCDirector::sharedDirector();
    director->setProjection(director->getProjection());
  }
}

void EAGLView::layoutSubviews() {
  // Resize before reading the backing size: a window keeps its own size, so size_ must come from
  // the renderer, not from the request.
  renderer_->resizeFromLayer(getWidth(), getHeight());
  size_ =
      CCExtent(static_cast<float>(renderer_->backingWidth()), static_cast<float>(renderer_->backingHeight()));
  fitFrame();
  CCDirector* director = CCDirector::sharedDirector();
  // The viewport follows the new placement before the frame is drawn.
  if (director->getOpenGLView()) director->setProjection(director->getProjection());
  // Draws immediately so the new layout shows without waiting for the next frame.
  director->drawScene();
}

void EAGLView::setNeedsLayout() {
  // The weak pointer lets a layout posted before the view's destruction detect that the view is
  // gone, instead of touching a freed view.
  std::weak_ptr<bool> alive = alive_;
  host::RunLoop::main().post([this, alive] {
    auto flag = alive.lock();
    if (flag && *flag) layoutSubviews();
  });
}

int EAGLView::pumpEvents() {
  host::WindowSurface* window = renderer_->window();
  return window ? window->pumpEvents(input_) : 0;
}

void EAGLView::deliverTouches(const std::vector<host::TouchPoint>& touches, int phase) {
  // While the keyboard is up, no touch of any phase reaches the engine; only a began phase can end
  // editing.
  if (isKeyboardShown_) {
    // With the keyboard up a touch only ends the text field's editing.
    if (phase == kBegan && endEditing_) endEditing_();
    return;
  }
  int ids[kMaxTouchesPerEvent];
  float xs[kMaxTouchesPerEvent], ys[kMaxTouchesPerEvent];
  // Touches past kMaxTouchesPerEvent in one event are dropped.
  int count = std::min(static_cast<int>(touches.size()), kMaxTouchesPerEvent);
  CCRectangle now = frame();
  for (int i = 0; i < count; ++i) {
    // Window pixels to the view's own points, then to the view's pixels.
    ids[i] = touches[i].id;
    // Undoes the slide: with scale 2 and the frame at x 10, a touch at pixel 100 is point 50, then
    // 40 in the view, then pixel 80.
    xs[i] = (touches[i].x / contentScaleFactor_ - now.origin.x) * contentScaleFactor_;
    ys[i] = (touches[i].y / contentScaleFactor_ - now.origin.y) * contentScaleFactor_;
  }
  CCEGLView* glView = CCEGLView::sharedOpenGLView();
  switch (phase) {
    case kBegan:
      glView->handleTouchesBegin(count, ids, xs, ys);
      break;
    case kMoved:
      glView->handleTouchesMove(count, ids, xs, ys);
      break;
    case kEnded:
      glView->handleTouchesEnd(count, ids, xs, ys);
      break;
    default:
      glView->handleTouchesCancel(count, ids, xs, ys);
      break;
  }
}

void EAGLView::touchesBegan(const std::vector<host::TouchPoint>& t) { deliverTouches(t, kBegan); }
void EAGLView::touchesMoved(const std::vector<host::TouchPoint>& t) { deliverTouches(t, kMoved); }
void EAGLView::touchesEnded(const std::vector<host::TouchPoint>& t) { deliverTouches(t, kEnded); }
void EAGLView::touchesCancelled(const std::vector<host::TouchPoint>& t) { deliverTouches(t, kCancelled); }

bool EAGLView::canBecomeFirstResponder() {
  // Clears any marked text as a side effect; the result is true only when the engine text field is
  // not in use.
  markedText_.reset();
  return !isUseUITextField_;
}

bool EAGLView::becomeFirstResponder() {
  // The flag is cleared first, so the check below passes; becoming responder always claims the
  // keyboard.
  isUseUITextField_ = false;
  if (!canBecomeFirstResponder()) return false;
  firstResponder_ = true;
  host::Keyboard::shared().activate(this);
  return true;
}

bool EAGLView::resignFirstResponder() {
  // The text-field flag is set back even when this view was not the responder; the call always
  // reports success.
  isUseUITextField_ = true;
  if (!firstResponder_) return true;
  firstResponder_ = false;
  host::Keyboard::shared().resign(this);
  return true;
}

void EAGLView::insertText(const std::string& text) {
  // Marked text is dropped, not committed, when real text or a deletion arrives.
  markedText_.reset();
  CCTextInputDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
}

void EAGLView::deleteBackward() {
  markedText_.reset();
  CCTextInputDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void EAGLView::setMarkedText(const std::string& text) {
  if (text.empty()) {
    markedText_.reset();
  } else {
    markedText_ = text;
  }
}

void EAGLView::unmarkText() {
  // Commits the pending marked text as if it had been typed, then clears it; with nothing marked
  // nothing is sent.
  if (!markedText_) return;
  std::string text = *markedText_;
  CCTextInputDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
  markedText_.reset();
}

int EAGLView::keyboardOrientation() const {
  const host::DeviceProfile& device = host::DeviceProfile::current();
  // From system version 8 the keyboard's frames come in the interface's own orientation.
  if (device.systemVersionNumber() >= 8.0f) return static_cast<int>(host::InterfaceOrientation::Portrait);
  return static_cast<int>(device.orientation);
}

void EAGLView::onUIKeyboardNotification(const host::Notification& notification) {
  // Keyboard frames pass through four steps: screen points to view points, turned into the view's
  // orientation, to pixels, then to design points through the GL view's scale.
  CCRectangle now = frame();
  CCRectangle begin = rectFromValue(notification.userInfo[host::kKeyboardFrameBeginKey]);
  CCRectangle end = rectFromValue(notification.userInfo[host::kKeyboardFrameEndKey]);
  float duration =
      static_cast<float>(notification.userInfo[host::kKeyboardAnimationDurationKey].doubleValue());
  // Screen points to the view's own points.
  for (CCRectangle* r : {&begin, &end}) {
    r->origin.x -= now.origin.x;
    r->origin.y -= now.origin.y;
  }
  // Height used for the caret; for the two axis-swapping orientations the view's width stands in
  // for it.
  const float W = now.size.width, H = now.size.height;
  float viewHeight = H;
  // Case 1 flips y, case 2 flips x, and cases 3 and 4 swap the axes, case 4 also flipping along
  // the width; other orientations leave the rectangle unchanged.
  auto turn = [&](CCRectangle& r) {
    float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (keyboardOrientation()) {
      case 1:
        r = CCRectangle(x, H - y - h, w, h);
        break;
      case 2:
        r = CCRectangle(W - x - w, y, w, h);
        break;
      case 3:
        r = CCRectangle(y, x, h, w);
        break;
      case 4:
        r = CCRectangle(y, W - x - w, h, w);
        break;
      default:
        break;
    }
  };
  int orientation = keyboardOrientation();
  if (orientation == 3 || orientation == 4) viewHeight = W;
  turn(begin);
  turn(end);
  // To pixels, then to design points.
  for (CCRectangle* r : {&begin, &end}) {
    r->origin.x *= contentScaleFactor_;
    r->origin.y *= contentScaleFactor_;
    r->size.width *= contentScaleFactor_;
    r->size.height *= contentScaleFactor_;
  }
  CCEGLView* glView = CCEGLView::sharedOpenGLView();
  float offset = glView->getViewPortRect().origin.y;
  // Example: an offset of -20 moves begin's origin down by 20 and adds 20 to both heights; end's
  // origin is left unchanged.
  if (offset < 0) {
    // The no-border policy cut the design space's bottom off: the keyboard covers that much more.
    begin.origin.y += offset;
    begin.size.height -= offset;
    end.size.height -= offset;
  }
  // Dividing by the GL view's scale turns pixels into design points.
  float sx = 1 / glView->getScaleX(), sy = 1 / glView->getScaleY();
  for (CCRectangle* r : {&begin, &end}) {
    r->origin.x *= sx;
    r->origin.y *= sy;
    r->size.width *= sx;
    r->size.height *= sy;
  }
  CCKeyboardNotificationInfo info;
  info.begin = begin;
  info.end = end;
  info.duration = duration;
  CCTextInputDispatcher* dispatcher = CCTextInputDispatcher::sharedDispatcher();
  if (notification.name == host::kKeyboardWillShowNotification) {
    // Stored so doAnimationWhenAnotherEditBeClicked can post it again.
    keyboardShowNotification_ = notification;
    dispatcher->dispatchKeyboardWillShow(info);
  } else if (notification.name == host::kKeyboardDidShowNotification) {
    dispatcher->dispatchKeyboardDidShow(info);
    // Caret sits above the keyboard's frame plus one small-font height: with view height 480, end
    // y 0 and end height 216, its y is 480 - 228 = 252, with zero height.
    caretRect_ =
        CCRectangle(end.origin.x, viewHeight - (end.origin.y + end.size.height + kSmallSystemFontSize),
                    end.size.width, 0);
    // Set only after did-show, so touches still reach the engine during the show animation.
    isKeyboardShown_ = true;
  } else if (notification.name == host::kKeyboardWillHideNotification) {
    dispatcher->dispatchKeyboardWillHide(info);
  } else if (notification.name == host::kKeyboardDidHideNotification) {
    caretRect_ = CCRectangleZero;
    dispatcher->dispatchKeyboardDidHide(info);
    // Cleared only after did-hide, so touches stay blocked while the keyboard animates away.
    isKeyboardShown_ = false;
  }
}

void EAGLView::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance) {
  CCEGLView* glView = CCEGLView::sharedOpenGLView();
  // Design points to pixels, then to points: distance 100 at scale Y 1.5 is 150 pixels, or 75
  // points at content scale 2. A negative distance becomes 0, so the target is the creation frame.
  float d = std::max(distance, 0.0f) * glView->getScaleY();
  if (contentScaleFactor_ != 0) d /= contentScaleFactor_;
  CCRectangle target = originalRect_;
  switch (keyboardOrientation()) {
    case 1:
      target.origin.y -= d;
      break;
    case 2:
      target.origin.y += d;
      break;
    case 3:
      target.origin.x += d;
      break;
    case 4:
      target.origin.x -= d;
      break;
    default:
      // An orientation outside 1 to 4 leaves any current slide running unchanged.
      return;  // the frame stays
  }
  // The slide begins from wherever the view is now.
  slideFrom_ = frame();
  slideTo_ = target;
  slideStart_ = host::Clock::current().nowSeconds();
  // A negative duration is treated as 0, and frame() then returns the target at once.
  slideEnd_ = slideStart_ + std::max(duration, 0.0f);
}

void EAGLView::doAnimationWhenAnotherEditBeClicked() {
  // Nothing happens until a will-show notification has been stored.
  if (!keyboardShowNotification_) return;
  host::Notification n = *keyboardShowNotification_;
  host::NotificationCenter::defaultCenter().post(n.name, n.object, n.userInfo);
}

}  // namespace canvas
