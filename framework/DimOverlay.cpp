// Dim overlays and their slots.
#include "framework/DimOverlay.h"

#include "host/ui/View.h"
#include "host/ui/ViewController.h"
#include "host/ui/Window.h"

// Only a hidden previous overlay is taken out of its view. One that another screen sharing the
// slot still shows stays in place, and the slot simply lets go of it.
std::shared_ptr<host::View> DimOverlay::install(Slot& slot, const host::Rect& frame, host::View* parent) {
  if (slot && slot->isHidden()) slot->removeFromSuperview();
  auto overlay = std::make_shared<host::View>(frame);
  // The overlay never takes touches, so they reach the views beneath it. It starts hidden until
  // fadeIn, and fadeIn resets the alpha set here to 0.
  overlay->setUserInteractionEnabled(false);
  overlay->setAlpha(kCreatedAlpha);
  overlay->setBackgroundColor(host::Color::black());
  overlay->setHidden(true);
  overlay->setAccessibilityIdentifier("dimOverlay");
  // The slot is filled even when there is no parent, so fadeIn and fadeOut still find this
  // overlay.
  slot = overlay;
  if (parent) parent->addSubview(overlay);
  return overlay;
}

void DimOverlay::fadeIn(const Slot& slot, double duration, float alpha) {
  if (!slot) return;
  host::View* overlay = slot.get();
  overlay->setHidden(false);
  overlay->setAlpha(0);
  host::View::animate(duration, [overlay, alpha] { overlay->setAlpha(alpha); });
}

void DimOverlay::fadeOut(const Slot& slot) {
  if (!slot) return;
  // The completion holds its own shared pointer, so it hides this overlay even if the slot has
  // been given a new one before the fade ends.
  std::shared_ptr<host::View> overlay = slot;
  host::View::animate(
      kFadeOutDuration, [overlay] { overlay->setAlpha(0); }, [overlay](bool) { overlay->setHidden(true); });
}

host::View* DimOverlay::rootView() {
  host::Window* window = host::Window::keyWindow();
  auto root = window ? window->rootViewController() : nullptr;
  return root ? root->view().get() : nullptr;
}

DimOverlay::Slot& DimOverlay::gateAndAdvertSlot() {
  // Each slot is a function-local static: it is created empty on first call and is the same object
  // for every caller.
  static Slot slot;
  return slot;
}

DimOverlay::Slot& DimOverlay::consentSlot() {
  static Slot slot;
  return slot;
}

DimOverlay::Slot& DimOverlay::voteHelpSlot() {
  static Slot slot;
  return slot;
}
