// The engine's GL view: the view protocol over the one EAGLView, which it presents to and whose
// keyboard state it switches. Created on first use; the director owns it once attached (and
// deletes it at its tear-down), after which the next use creates a fresh one.
#pragma once

#include "engine/platform/CCEGLViewProtocol.h"

namespace canvas {

class CCEGLView : public CCEGLViewProtocol {
 public:
  // Frame and design size = the shared EAGLView's size in pixels (0 x 0 without one).
  static CCEGLView* sharedOpenGLView();
  ~CCEGLView() override;

  // Stops the frame driver.
  void end() override;
  // True while a shared EAGLView exists.
  bool isOpenGLReady() override;
  void swapBuffers() override;
  // Open: the EAGLView becomes the text-input responder (the keyboard shows); else it resigns.
  void setIMEKeyboardState(bool open) override;
  // Both design scales = factor, then the EAGLView is laid out again. Allowed only before a
  // design resolution is set (an assertion).
  virtual bool setContentScaleFactor(float contentScaleFactor);

 private:
  CCEGLView();
};

}  // namespace canvas
