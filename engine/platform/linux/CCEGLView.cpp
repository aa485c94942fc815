// The engine's GL view over the EAGLView.
#include "engine/platform/linux/CCEGLView.h"

#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/support/ccFatal.h"

namespace canvas {
namespace {

// Holds a raw pointer; the destructor clears it, so the next sharedOpenGLView call builds a fresh
// view.
CCEGLView* s_sharedView = nullptr;  // owned by the director once attached

}  // namespace

CCEGLView* CCEGLView::sharedOpenGLView() {
  if (!s_sharedView) s_sharedView = new CCEGLView();
  return s_sharedView;
}

// Without an EAGLView the frame is 0 x 0 and no surface placement is set.
CCEGLView::CCEGLView() {
  EAGLView* view = EAGLView::sharedEGLView();
  float w = view ? static_cast<float>(view->getWidth()) : 0;
  float h = view ? static_cast<float>(view->getHeight()) : 0;
  setFrameSize(w, h);
  if (view) {
    const host::PictureFit& fit = view->pictureFit();
    // Placement uses the picture fit's two scales and an origin at its x offset and bottom-bar
    // height.
    setSurfacePlacement(fit.scaleX(), fit.scaleY(),
                        CCPoint(static_cast<float>(fit.x), static_cast<float>(fit.bottomBar())));
  }
}

CCEGLView::~CCEGLView() {
  // Only the registered view clears the pointer, so deleting any other instance leaves the
  // registration in place.
  if (s_sharedView == this) s_sharedView = nullptr;
}

void CCEGLView::end() {
  // destroy deletes the caller together with the frame driver it owns, which stops further
  // director callbacks.
  CCDirectorCaller::destroy();
  // The EAGLView belongs to whoever made it (the application's window); nothing to take down.
}

bool CCEGLView::isOpenGLReady() { return EAGLView::sharedEGLView() != nullptr; }

void CCEGLView::swapBuffers() {
  if (EAGLView* view = EAGLView::sharedEGLView()) view->swapBuffers();
}

void CCEGLView::setIMEKeyboardState(bool open) {
  EAGLView* view = EAGLView::sharedEGLView();
  if (!view) return;
  if (open) {
    view->becomeFirstResponder();
  } else {
    view->resignFirstResponder();
  }
}

bool CCEGLView::setContentScaleFactor(float contentScaleFactor) {
  // Fatal once any resolution policy has been chosen.
  if (resolutionPolicy_ != kResolutionUnKnown)
    ccFatal("engine/platform/linux/CCEGLView", "m_eResolutionPolicy == kResolutionUnKnown");
  // Both scales take the same factor. Relayout lets the EAGLView pick up the new scale.
  scaleX_ = scaleY_ = contentScaleFactor;
  if (EAGLView* view = EAGLView::sharedEGLView()) view->setNeedsLayout();
  return true;
}

}  // namespace canvas
