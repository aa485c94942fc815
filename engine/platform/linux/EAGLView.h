// The view the engine draws into: its renderer's surface (a window, or offscreen), presenting,
// the window's touches turned into pixels of the view for the engine's GL view, the text-input
// responder for engine text fields, the keyboard's notifications converted to design points for
// the text-input dispatcher, and the slide of the view while an edit box is covered.
// Frames are in screen points (origin top-left, y down); pixels = points x content scale.
// Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/CCGeometry.h"
#include "engine/platform/linux/CCES2Renderer.h"
#include "host/gl/PictureFit.h"
#include "host/foundation/NotificationCenter.h"
#include "host/input/InputMapper.h"
#include "host/input/TouchSink.h"
#include "host/ui/Keyboard.h"

namespace canvas {

class EAGLView : public host::TouchSink, public host::TextInputResponder {
 public:
  // Pixel format names.
  static constexpr const char* kEAGLColorFormatRGB565 = "EAGLColorFormat565";
  static constexpr const char* kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
  // The most touches one event passes on.
  static constexpr int kMaxTouchesPerEvent = 10;

  // The views made from now on draw into a window (the default) or offscreen.
  static void setSurfaceKind(CCSurfaceKind kind);
  static CCSurfaceKind surfaceKind();

  // New views, owned by the caller (delete them); null when no surface can be made. The short
  // forms fill in RGB565, no depth buffer, no retained backing and no multisampling. The content
  // scale is the device profile's screen scale.
  static EAGLView* viewWithFrame(const CCRectangle& frame);
  static EAGLView* viewWithFrame(const CCRectangle& frame, const std::string& pixelFormat);
  static EAGLView* viewWithFrame(const CCRectangle& frame, const std::string& pixelFormat,
                                 unsigned depthFormat);
  static EAGLView* viewWithFrame(const CCRectangle& frame, const std::string& pixelFormat,
                                 unsigned depthFormat, bool preserveBackbuffer, void* sharegroup,
                                 bool multiSampling, unsigned numberOfSamples);
  ~EAGLView() override;
  EAGLView(const EAGLView&) = delete;
  EAGLView& operator=(const EAGLView&) = delete;

  // The view whose set-up succeeded last (null once it is destroyed).
  static EAGLView* sharedEGLView();

  // Bounds size x content scale, in pixels: the frame the engine draws.
  int getWidth() const;
  int getHeight() const;
  // The drawable's size in pixels: the frame's, or a window's own (a window fits the desktop's
  // screen and can be resized).
  const CCExtent& surfaceSize() const { return size_; }
  // Where the frame is drawn on the drawable (scaled, centred, bars where the aspects differ); the
  // window's pointer positions come back through it as frame pixels.
  const host::PictureFit& pictureFit() const { return fit_; }
  const std::string& pixelFormat() const { return pixelformat_; }
  unsigned depthFormat() const { return depthFormat_; }
  CCES2Renderer* renderer() const { return renderer_.get(); }
  host::Surface* context() const { return renderer_->context(); }
  bool multiSampling() const { return multiSampling_; }
  void setMultiSampling(bool on) { multiSampling_ = on; }
  float contentScaleFactor() const { return contentScaleFactor_; }

  // The view's frame now (mid-slide while the keyboard moves it) and at creation.
  CCRectangle frame() const;
  const CCRectangle& originalRect() const { return originalRect_; }

  static unsigned convertPixelFormat(const std::string& name);
  CCPoint convertPointFromViewToSurface(const CCPoint& point) const;
  CCRectangle convertRectFromViewToSurface(const CCRectangle& rect) const;

  // Presents the frame drawn since the last call.
  void swapBuffers();
  // Runs after each frame is drawn and before it is presented (the view layer draws itself over
  // the frame there); empty: nothing.
  void setBeforePresent(std::function<void()> hook) { beforePresent_ = std::move(hook); }
  // Sizes an offscreen drawable to the bounds (a window keeps its size), fits the frame on the
  // drawable, then draws one frame at once.
  void layoutSubviews();
  // Lays the view out on the next pass of the main run loop.
  void setNeedsLayout();

  // The window's events (null for an offscreen view). The launch installs the life-cycle hooks
  // and the view layer's hit test on the mapper.
  host::InputMapper* inputMapper() { return renderer_->window() ? &input_ : nullptr; }
  // Hands the window's pending events to the mapper; 0 for an offscreen view.
  int pumpEvents();

  // Touches in pixels of the frame (from the mapper, which maps the window's pixels back through
  // the picture fit); at most ten of one event are passed on.
  void touchesBegan(const std::vector<host::TouchPoint>& touches) override;
  void touchesMoved(const std::vector<host::TouchPoint>& touches) override;
  void touchesEnded(const std::vector<host::TouchPoint>& touches) override;
  void touchesCancelled(const std::vector<host::TouchPoint>& touches) override;
  // While the keyboard is up a touch only ends text-field editing: the text field being edited
  // installs what ends it (null: none).
  void setEndEditingHandler(std::function<void()> handler) { endEditing_ = std::move(handler); }

  // Text-input responder: while first responder it holds the keyboard (host::Keyboard), which
  // hands it the window's typed text.
  bool canBecomeFirstResponder();
  bool becomeFirstResponder();
  bool resignFirstResponder();
  bool isFirstResponder() const { return firstResponder_; }
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  // The return key types a newline, as a phone keyboard's does.
  void insertReturn() override { insertText("\n"); }
  // Empty text: no marked text.
  void setMarkedText(const std::string& text) override;
  void unmarkText();
  bool hasText() const { return false; }
  const std::optional<std::string>& markedText() const { return markedText_; }
  const CCRectangle& caretRect() const { return caretRect_; }
  bool isUseUITextField() const { return isUseUITextField_; }

  // Keyboard notifications (from the platform notification centre).
  void onUIKeyboardNotification(const host::Notification& notification);
  bool isKeyboardShown() const { return isKeyboardShown_; }
  const std::optional<host::Notification>& keyboardShowNotification() const {
    return keyboardShowNotification_;
  }
  void setKeyboardShowNotification(const std::optional<host::Notification>& n) {
    keyboardShowNotification_ = n;
  }

  // Slides the view up by the keyboard's overlap (distance in design points; below 0 counts as
  // 0, which slides it back) over duration seconds on the host clock.
  void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
  // Posts the stored keyboard-will-show notification again (another edit box took focus).
  void doAnimationWhenAnotherEditBeClicked();

 private:
  EAGLView() = default;
  bool init(const CCRectangle& frame, const std::string& pixelFormat, unsigned depthFormat,
            bool preserveBackbuffer, bool multiSampling, unsigned numberOfSamples);
  bool setupSurface();
  // Fits the frame on the drawable's present size and hands the placement to the engine's GL
  // view and the window's input mapping.
  void fitFrame();
  // The orientation the keyboard frames are given in.
  int keyboardOrientation() const;
  void deliverTouches(const std::vector<host::TouchPoint>& touches, int phase);

  std::unique_ptr<CCES2Renderer> renderer_;
  std::string pixelformat_;
  unsigned depthFormat_ = 0;
  bool preserveBackbuffer_ = false;
  CCExtent size_;
  host::PictureFit fit_;
  [[maybe_unused]] bool discardFramebufferSupported_ = false;
  unsigned requestedSamples_ = 0;
  bool isUseUITextField_ = true;
  bool firstResponder_ = false;
  std::optional<std::string> markedText_;
  CCRectangle caretRect_;
  CCRectangle originalRect_;
  std::optional<host::Notification> keyboardShowNotification_;
  bool isKeyboardShown_ = false;
  bool multiSampling_ = false;
  float contentScaleFactor_ = 1;
  host::InputMapper input_;
  std::function<void()> endEditing_;
  std::function<void()> beforePresent_;
  // The frame slides from slideFrom_ to slideTo_ between these clock readings (seconds).
  CCRectangle slideFrom_, slideTo_;
  double slideStart_ = 0, slideEnd_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for posted layouts
};

}  // namespace canvas
