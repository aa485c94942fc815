// Touches from the view layer to the GL view, in pixels.
#include "app/GLHostView.h"

#include "engine/platform/linux/EAGLView.h"

namespace {

// Touches arrive in view-layer points and the GL view takes pixels. At a content scale of 2, the
// point (10, 20) becomes (20, 40), sent as a one-touch list.
std::vector<host::TouchPoint> pixels(const canvas::EAGLView& view, const host::Touch& touch) {
  const float scale = view.contentScaleFactor();
  return {host::TouchPoint{touch.id, touch.windowLocation.x * scale, touch.windowLocation.y * scale}};
}

}  // namespace

// With no GL view the touch is dropped. The same holds for the other three phases.
void GLHostView::touchBegan(const host::Touch& touch) {
  if (glView_) glView_->touchesBegan(pixels(*glView_, touch));
}

void GLHostView::touchMoved(const host::Touch& touch) {
  if (glView_) glView_->touchesMoved(pixels(*glView_, touch));
}

void GLHostView::touchEnded(const host::Touch& touch) {
  if (glView_) glView_->touchesEnded(pixels(*glView_, touch));
}

void GLHostView::touchCancelled(const host::Touch& touch) {
  if (glView_) glView_->touchesCancelled(pixels(*glView_, touch));
}
