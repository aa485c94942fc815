// The engine's abstract GL view: the frame size in pixels, the design resolution mapped onto it
// by one of five policies, the resulting scales and viewport, and the viewport and scissor in
// design points. Concrete views (window, offscreen) derive from it and present the frames.
#pragma once

#include "engine/base/CCGeometry.h"

namespace canvas {

class EGLTouchDelegate;

enum ResolutionPolicy {
  kResolutionExactFit = 0,
  kResolutionNoBorder = 1,
  kResolutionShowAll = 2,
  kResolutionFixedHeight = 3,
  kResolutionFixedWidth = 4,
  kResolutionUnKnown = 5,
};

class CCEGLViewProtocol {
 public:
  CCEGLViewProtocol();
  virtual ~CCEGLViewProtocol();

  // Releases the view's resources (the director's tear-down calls it last).
  virtual void end() = 0;
  virtual bool isOpenGLReady() = 0;
  // Presents the frame just drawn.
  virtual void swapBuffers() = 0;
  virtual void setIMEKeyboardState(bool open) = 0;

  virtual const CCExtent& getFrameSize() const;
  // Frame size and design size both become (width, height).
  virtual void setFrameSize(float width, float height);
  virtual CCExtent getVisibleSize() const;
  virtual CCPoint getVisibleOrigin() const;
  // A zero width or height changes nothing.
  virtual void setDesignResolutionSize(float width, float height, int resolutionPolicy);
  virtual const CCExtent& getDesignResolutionSize() const;
  virtual void setTouchDelegate(EGLTouchDelegate* delegate);
  virtual void setViewPortInPoints(float x, float y, float w, float h);
  virtual void setScissorInPoints(float x, float y, float w, float h);
  virtual bool isScissorEnabled();
  virtual CCRectangle getScissorRect();
  // Null or empty text is ignored; at most 49 bytes are kept (always terminated).
  virtual void setViewName(const char* viewName);

  const char* getViewName() const { return viewName_; }
  EGLTouchDelegate* getTouchDelegate() const { return delegate_; }
  const CCRectangle& getViewPortRect() const { return viewPortRect_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  int getResolutionPolicy() const { return resolutionPolicy_; }

 protected:
  EGLTouchDelegate* delegate_;  // not owned
  CCExtent screenSize_;
  CCExtent designResolutionSize_;
  CCRectangle viewPortRect_;
  char viewName_[50];
  float scaleX_;
  float scaleY_;
  int resolutionPolicy_;
};

}  // namespace canvas
