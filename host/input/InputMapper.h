// Maps a window's events to their receivers: fingers and the mouse become touches in the pixels of
// the picture shown in the window (see setPictureFit), with ids that are unique while they are down (first offered to the view layer's hit test, then to the GL
// view), typed text, marked text and editing keys go to the keyboard's current responder (a text
// field or the GL view, see Keyboard), window states to the life-cycle hooks.
// Main thread.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "host/gl/PictureFit.h"
#include "host/input/LifecycleTracker.h"
#include "host/input/TouchSink.h"
#include "host/input/WindowEvents.h"

namespace host {

class InputMapper : public WindowEvents {
 public:
  // Asked first with each new touch (phase Down, pixels): true when a view of the view layer
  // took it. Such a touch then goes to the hit test for its whole life and never to the touch
  // sink; a touch it refused goes to the sink for its whole life.
  using HitTest = std::function<bool(PointerPhase phase, const TouchPoint& touch)>;
  using ResizeHandler = std::function<void(int pixelWidth, int pixelHeight)>;

  // Receivers are not owned; null drops what they would receive.
  void setTouchSink(TouchSink* sink) { touchSink_ = sink; }
  void setLifecycle(AppLifecycle* lifecycle) { lifecycle_.setLifecycle(lifecycle); }
  void setHitTest(HitTest hitTest) { hitTest_ = std::move(hitTest); }
  void setResizeHandler(ResizeHandler handler) { resize_ = std::move(handler); }
  // Where the picture the touches are meant for lies in the window: pointer positions are mapped
  // back to the picture's pixels before anything sees them, and a touch that starts on the bars
  // beside the picture is ignored for its life. The identity (the default) maps nothing.
  void setPictureFit(const PictureFit& fit) { fit_ = fit; }
  const PictureFit& pictureFit() const { return fit_; }
  // Off (as a view starts): while one touch is down, further fingers are ignored for their life.
  void setMultipleTouchEnabled(bool enabled) { multipleTouch_ = enabled; }
  bool isMultipleTouchEnabled() const { return multipleTouch_; }

  const LifecycleTracker& lifecycle() const { return lifecycle_; }
  size_t touchesDown() const { return contacts_.size(); }

  void pointer(PointerPhase phase, int64_t device, int64_t finger, float x, float y) override;
  void textInput(const std::string& text) override;
  void textEditing(const std::string& text) override;
  void editingKey(EditingKey key) override;
  void windowState(WindowState state) override;
  void resized(int pixelWidth, int pixelHeight) override;

 private:
  struct Contact {
    int32_t id;
    bool toViewLayer;
    float x, y;  // where it was last seen, in the window's pixels
  };
  int32_t allocateId();

  TouchSink* touchSink_ = nullptr;     // not owned
  HitTest hitTest_;
  ResizeHandler resize_;
  LifecycleTracker lifecycle_;
  bool multipleTouch_ = false;
  PictureFit fit_;
  std::map<std::pair<int64_t, int64_t>, Contact> contacts_;  // by (device, finger)
  int32_t nextId_ = 1;
};

}  // namespace host
