// The dim overlay that the framework's modal screens lay over the screen behind them: a black,
// touch-transparent view created hidden at alpha 0.45, faded in when its screen appears and out
// (then hidden) when it disappears. Each screen class names its current overlay through a slot;
// the parental gate and the companion-app advert share one slot, so whichever loaded last owns
// the overlay both fade.
#pragma once

#include <memory>

#include "host/ui/Geometry.h"

namespace host {
class View;
}

class DimOverlay {
 public:
  using Slot = std::shared_ptr<host::View>;

  static constexpr float kCreatedAlpha = 0.45f;
  static constexpr double kFadeOutDuration = 0.1;

  // A new overlay of frame that replaces the one in slot and is added to parent (when there is
  // one). The slot's previous overlay is taken out of its view only when it is hidden, so an
  // overlay another screen still shows stays where it is.
  static std::shared_ptr<host::View> install(Slot& slot, const host::Rect& frame, host::View* parent);
  // Unhides the slot's overlay at alpha 0 and fades it to alpha over duration.
  static void fadeIn(const Slot& slot, double duration, float alpha);
  // Fades the slot's overlay to 0 over kFadeOutDuration and hides it when that ends.
  static void fadeOut(const Slot& slot);

  // The view of the key window's root controller, where overlays go by default; null when none.
  static host::View* rootView();

  // The slots: the gate and the advert share one; the consent and vote-help prompts have their own.
  static Slot& gateAndAdvertSlot();
  static Slot& consentSlot();
  static Slot& voteHelpSlot();
};
