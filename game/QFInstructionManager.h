// A picture hint of the game (for example "use the otoscope here"): it pops in with an elastic
// bounce at its home position, shrinks away once understood, and can swap its picture with a
// small bounce. Its node visibility is its shown state. Pictures are sprite-frame names.
#pragma once

#include <string>

#include "engine/sprites/CCSprite.h"

namespace canvas {
class CCAction;
}

class QFInstructionManager : public canvas::CCSprite {
 public:
  // An autoreleased pop-up at home, hidden at scale 0; null when the frame is not cached.
  static QFInstructionManager* create(const char* frameName, const canvas::CCPoint& home);
  bool init(const char* frameName, const canvas::CCPoint& home);
  using canvas::CCSprite::init;

  // Pops the pop-up in (after 0.25 s) unless it is already fully shown; the action is unused.
  void show(canvas::CCAction* action = nullptr);
  // While shown: shrinks it away and hides it, or runs the custom action (it then stays shown).
  void hide(canvas::CCAction* custom = nullptr);
  // Bounces, shows the cached frame of that name, then shows the pop-up. A name the frame
  // cache lacks keeps the present picture (and is logged).
  void swapFrame(const char* frameName);

  virtual canvas::CCPoint getHomePosition();
  virtual void setHomePosition(const canvas::CCPoint& position);

  bool isSwapPending() const { return swapPending; }

 private:
  void endHide();
  void applyPendingFrame();
  void showAfterSwap();

  canvas::CCPoint homePosition;
  canvas::CCPoint shownFromPosition;  // where the last show started; kept, not read
  std::string pendingFrameName;
  bool swapPending = false;
};
