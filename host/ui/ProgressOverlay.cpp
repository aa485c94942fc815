// The progress overlay: one view kept while shown, placed on top of the key window.
#include "host/ui/ProgressOverlay.h"

#include "host/foundation/Log.h"
#include "host/ui/ActivityIndicator.h"
#include "host/ui/Window.h"

namespace host {

namespace {

// One overlay state for the whole process: the overlay while it is up, its spinner, and the
// recorded calls.
struct OverlayState {
  std::shared_ptr<View> view;
  std::shared_ptr<ActivityIndicator> spinner;
  std::vector<std::string> history;
};

OverlayState& state() {
  static OverlayState s;
  return s;
}

std::shared_ptr<View> makeOverlay(const Rect& screen, std::shared_ptr<ActivityIndicator>& spinner) {
  auto cover = std::make_shared<View>(screen);
  cover->setUserInteractionEnabled(false);
  cover->setAccessibilityIdentifier("progressOverlay");
  float side = ProgressOverlay::kSide;
  // The square is centred on the screen rect; the 40-point spinner starts at side / 2 - 20, which
  // is 30 points in for a 100-point side, so it sits centred in the square.
  auto square = std::make_shared<View>(Rect(screen.midX() - side / 2, screen.midY() - side / 2, side, side));
  square->setBackgroundColor(Color{0, 0, 0, 0.75f});
  spinner = std::make_shared<ActivityIndicator>(Rect(side / 2 - 20, side / 2 - 20, 40, 40));
  spinner->startAnimating();
  square->addSubview(spinner);
  cover->addSubview(square);
  return cover;
}

}  // namespace

void ProgressOverlay::show() {
  OverlayState& s = state();
  // Recorded before any check, so a show without a key window still appears in the history.
  s.history.push_back("show");
  Window* window = Window::keyWindow();
  if (!window) {
    logWrite("ProgressOverlay: no key window to show the progress overlay in\n");
    return;
  }
  // Already in this window, it is only raised, not rebuilt; in another window or detached, it is
  // removed and rebuilt to this window's bounds.
  if (s.view && s.view->window() == window) {
    window->bringSubviewToFront(s.view);
    return;
  }
  if (s.view) s.view->removeFromSuperview();
  s.view = makeOverlay(window->bounds(), s.spinner);
  window->addSubview(s.view);
}

void ProgressOverlay::dismiss() {
  OverlayState& s = state();
  // Like show, recorded even when nothing is up.
  s.history.push_back("dismiss");
  if (!s.view) return;
  s.spinner->stopAnimating();
  s.view->removeFromSuperview();
  s.view.reset();
  s.spinner.reset();
}

bool ProgressOverlay::isVisible() {
  const OverlayState& s = state();
  // A view that has left its window counts as not visible even while state still holds it.
  return s.view && s.view->window() != nullptr;
}

std::shared_ptr<View> ProgressOverlay::view() { return isVisible() ? state().view : nullptr; }

std::vector<std::string> ProgressOverlay::history() { return state().history; }

void ProgressOverlay::reset() {
  OverlayState& s = state();
  if (s.view) s.view->removeFromSuperview();
  s.view.reset();
  s.spinner.reset();
  // Unlike dismiss, reset also forgets the history and records nothing.
  s.history.clear();
}

}  // namespace host
