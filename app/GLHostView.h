// The GL view's place in the view layer: a view over the whole window whose touches (after the
// views above it and the gesture recognizers attached to it have seen them) go on to the engine's
// EAGLView in window pixels. It draws nothing: the GL frame shows through.
#pragma once

#include "host/ui/View.h"

namespace canvas {
class EAGLView;
}

class GLHostView : public host::View {
 public:
  // glView: not retained; the application delegate owns it and outlives this view.
  GLHostView(host::Rect frame, canvas::EAGLView* glView) : host::View(frame), glView_(glView) {}
  std::string runtimeClassName() const override { return "GLHostView"; }

  canvas::EAGLView* glView() const { return glView_; }

  void touchBegan(const host::Touch& touch) override;
  void touchMoved(const host::Touch& touch) override;
  void touchEnded(const host::Touch& touch) override;
  void touchCancelled(const host::Touch& touch) override;

 private:
  canvas::EAGLView* glView_;  // not retained
};
