// The engine's abstract GL view: the frame size in pixels, the design resolution mapped onto it
// by one of five policies, the resulting scales and viewport, and the viewport and scissor in
// design points, and the platform's touches (pixels, y down) turned into touches in design points
// through five process-wide touch slots. Concrete views (window, offscreen) derive from it and
// present the frames.
#pragma once

#include "engine/base/CCGeometry.h"

namespace canvas {

class CCSet;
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

  // Touch sets from the platform: count touches as parallel arrays of platform ids and points in
  // pixels (origin top-left, y down). Each new id takes the lowest free of five slots; the
  // handlers see the slot index 0-4 as the touch's id. Ids without a slot are ignored.
  virtual void handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]);
  virtual void handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]);
  virtual void handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]);
  virtual void handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]);

  const char* getViewName() const { return viewName_; }
  EGLTouchDelegate* getTouchDelegate() const { return delegate_; }
  const CCRectangle& getViewPortRect() const { return viewPortRect_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  int getResolutionPolicy() const { return resolutionPolicy_; }

  // Where the picture is drawn away from its place, in surface pixels (y up): the platform view
  // sets it while it slides for the keyboard. Viewport and scissor follow it from their next set.
  void setFrameShiftInPixels(const CCPoint& shift) { frameShift_ = shift; }
  const CCPoint& getFrameShiftInPixels() const { return frameShift_; }
  // Where the frame's pixels land on the surface when the surface shows the frame at another size
  // (a window that fits the desktop's screen): scaled by (scaleX, scaleY), then moved by offset
  // (surface pixels, y up). Viewport and scissor follow it from their next set; (1, 1) and no
  // offset leave them exactly as the frame's.
  void setSurfacePlacement(float scaleX, float scaleY, const CCPoint& offset);
  float getSurfaceScaleX() const { return surfaceScaleX_; }
  float getSurfaceScaleY() const { return surfaceScaleY_; }
  const CCPoint& getSurfaceOffset() const { return surfaceOffset_; }

 protected:
  // A rectangle of frame pixels (y up) as the surface's box for glViewport and glScissor.
  void placeOnSurface(float x, float y, float w, float h, int box[4]) const;
  // Retires the known touches of an end or cancel event into set (which keeps them alive).
  void getSetOfTouchesEndOrCancel(CCSet& set, int num, const int ids[], const float xs[], const float ys[]);

  EGLTouchDelegate* delegate_;  // not owned
  CCExtent screenSize_;
  CCExtent designResolutionSize_;
  CCRectangle viewPortRect_;
  char viewName_[50];
  float scaleX_;
  float scaleY_;
  int resolutionPolicy_;
  CCPoint frameShift_;
  float surfaceScaleX_ = 1;
  float surfaceScaleY_ = 1;
  CCPoint surfaceOffset_;
};

}  // namespace canvas
