// A horizontal progress bar with a frame drawn over it: it waits just below the screen, slides
// up to its shown position a moment after being shown, and slides back when hidden. The scenes
// drive its percentage with progress actions. Its node visibility is its shown state.
#pragma once

#include "engine/misc/CCProgressTimer.h"

namespace canvas {
class CCAction;
}

class QFProgressTimer : public canvas::CCProgressTimer {
 public:
  // An autoreleased bar parked below the screen, empty and hidden; null when either image
  // cannot be loaded.
  static QFProgressTimer* create(const char* barImage, const char* frameImage, const canvas::CCPoint& shownPosition);
  bool init(const char* barImage, const char* frameImage, const canvas::CCPoint& shownPosition);
  using canvas::CCProgressTimer::init;

  // While hidden: remembers where it is, then after 1 s slides to the shown position (or runs
  // the custom action).
  void show(canvas::CCAction* custom = nullptr);
  // While shown: after 1 s slides back to where it was shown from and hides (or runs the custom
  // action and stays shown).
  void hide(canvas::CCAction* custom = nullptr);

  virtual canvas::CCPoint getShownPosition();
  virtual void setShownPosition(const canvas::CCPoint& position);

 private:
  void endHide();

  canvas::CCPoint shownPosition;
  canvas::CCPoint parkedPosition;
};
