// Navigation stacks.
#include "host/ui/NavigationController.h"

#include "host/foundation/RunLoop.h"
#include "host/ui/View.h"

namespace host {

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
  // A null root leaves the stack empty, and topViewController is then null.
  if (root) {
    addChild(root);
    root->didMoveToParent(this);
  }
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  // The top is the last child added.
  return children().empty() ? nullptr : children().back();
}

void NavigationController::loadView() {
  ViewController::loadView();
  if (auto top = topViewController()) {
    auto v = top->view();
    // The top child's view is sized to the container and added once the base view exists.
    v->setFrame(view()->bounds());
    view()->addSubview(v);
  }
}

void NavigationController::viewWillAppear(bool) {
  // The top view fills the container whatever size it was given since loading.
  if (auto top = topViewController()) top->view()->setFrame(view()->bounds());
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
  // Pushing null, or a controller already on this stack, does nothing.
  if (!controller || controller->parent() == this) return;
  auto outgoing = topViewController();
  addChild(controller);
  controller->didMoveToParent(this);
  // Before the container view is loaded only the stack changes; loadView later shows the new top.
  if (isViewLoaded()) show(controller, outgoing, animated, true);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  // With fewer than two children nothing is popped, so the root always stays.
  if (children().size() < 2) return nullptr;
  auto outgoing = topViewController();
  auto incoming = children()[children().size() - 2];
  outgoing->willMoveToParent(nullptr);
  if (isViewLoaded()) show(incoming, outgoing, animated, false);
  // The outgoing child leaves the stack after the transition starts; the finish closure holds its
  // own reference, so it stays alive through the slide.
  outgoing->removeFromParent();
  return outgoing;
}

void NavigationController::show(const std::shared_ptr<ViewController>& incoming,
                                const std::shared_ptr<ViewController>& outgoing, bool animated, bool forward) {
  auto container = view();
  // Appearance calls are made only when the container is in a window.
  bool onScreen = container->window() != nullptr;
  auto in = incoming->view();
  Rect b = container->bounds();
  in->setFrame(b);
  if (onScreen) incoming->forwardAppearance(true, false, animated);
  if (onScreen && outgoing) outgoing->forwardAppearance(false, false, animated);
  // Added last, the incoming view lies over the outgoing one during the slide.
  container->addSubview(in);
  auto finish = [incoming, outgoing, onScreen, animated] {
    // Removal is skipped when both are the same view, since that would take the incoming view
    // away.
    if (outgoing && outgoing->isViewLoaded() && outgoing->view() != incoming->view())
      outgoing->view()->removeFromSuperview();
    if (onScreen && outgoing) outgoing->forwardAppearance(false, true, animated);
    if (onScreen) incoming->forwardAppearance(true, true, animated);
  };
  if (animated && onScreen) {
    Point center = in->center();
    // Example: width 320 and centre x 160 start a push at x 480 and a pop at -160; the animation
    // moves it back to 160.
    in->setCenter(Point{center.x + (forward ? b.size.width : -b.size.width), center.y});
    View::animate(kTransitionDuration, 0, kAnimationCurveEaseInOut, [in, center] { in->setCenter(center); },
                  [finish](bool) { finish(); });
  } else {
    finish();
  }
}

}  // namespace host
