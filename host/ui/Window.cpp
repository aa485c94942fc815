// Windows: the root controller and touch routing.
#include "host/ui/Window.h"

#include <algorithm>
#include <cmath>

#include "host/foundation/Clock.h"
#include "host/ui/GestureRecognizer.h"
#include "host/ui/ScrollView.h"
#include "host/ui/ViewController.h"

namespace host {

namespace {
// keyWindow returns this until another window calls makeKeyAndVisible.
Window* gKeyWindow = nullptr;  // not retained; cleared by the window's destructor
}

Window::Window(Rect frame) : View(frame) {}

Window::~Window() {
  if (gKeyWindow == this) gKeyWindow = nullptr;
}

Window* Window::keyWindow() { return gKeyWindow; }

void Window::makeKeyAndVisible() { gKeyWindow = this; }

// Setting the same controller again does nothing. The old root gets its disappear calls only if
// its view was ever loaded. The new root's view is loaded by view(), sized to the window, and
// inserted at index 0, below any presented views, between its will-appear and did-appear calls.
void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (root_ == controller) return;
  if (root_ && root_->isViewLoaded()) {
    root_->forwardAppearance(false, false, false);
    root_->view()->removeFromSuperview();
    root_->forwardAppearance(false, true, false);
  }
  root_ = std::move(controller);
  if (!root_) return;
  auto view = root_->view();
  view->setFrame(bounds());
  root_->forwardAppearance(true, false, false);
  insertSubview(view, 0);
  root_->forwardAppearance(true, true, false);
}

std::shared_ptr<View> Window::sendTouch(TouchPhase phase, int id, Point location) {
  double now = Clock::current().nowSeconds();
  if (phase == TouchPhase::Began) {
    // A Began for an id that is still routed first cancels the old route, so its target and
    // recognizers see a proper end.
    if (routes_.count(id)) sendTouch(TouchPhase::Cancelled, id, routes_[id].touch.windowLocation);
    // Layout runs first so hit testing uses current frames.
    layoutIfNeeded();
    Route route;
    route.touch.id = id;
    route.touch.phase = phase;
    route.touch.windowLocation = route.touch.previousWindowLocation = route.touch.startWindowLocation = location;
    route.touch.timestamp = route.touch.startTimestamp = now;
    route.target = hitTest(location);
    if (!route.target) route.target = sharedFromThis();
    // Enabled recognizers are collected once, when the touch begins, from the target up to the
    // window, innermost first. Recognizers added or enabled later do not see this touch.
    for (View* v = route.target.get(); v; v = v->superview())
      for (auto& r : v->gestureRecognizers())
        if (r->isEnabled()) route.recognizers.push_back(r);
    auto& stored = routes_[id] = route;
    deliver(stored, phase);
    // The window itself counts as no target, so null is returned.
    return stored.target.get() == this ? nullptr : stored.target;
  }
  auto it = routes_.find(id);
  if (it == routes_.end()) return nullptr;
  Route& route = it->second;
  route.touch.phase = phase;
  route.touch.previousWindowLocation = route.touch.windowLocation;
  route.touch.windowLocation = location;
  route.touch.timestamp = now;
  // A touch becomes a drag at most once, and never after a recognizer has cancelled its view
  // touches. Example: down at (100, 100) and moved to (106, 108) is exactly 10 points away, which
  // does not count; (106, 109) is about 10.8 points away and starts a drag.
  if (phase == TouchPhase::Moved && !route.scroller && !route.viewCancelled) {
    // A finger that travels over a scroll view's content becomes a drag of that scroll view.
    float dist = std::hypot(location.x - route.touch.startWindowLocation.x, location.y - route.touch.startWindowLocation.y);
    if (dist > kDragThreshold) {
      // The nearest enabled scroll view wins. When that scroll view is already the target, the
      // loop stops without changes.
      for (View* v = route.target.get(); v; v = v->superview()) {
        auto* sv = dynamic_cast<ScrollView*>(v);
        if (!sv || !sv->isScrollEnabled()) continue;
        if (sv != route.target.get()) {
          Touch cancel = route.touch;
          cancel.phase = TouchPhase::Cancelled;
          route.target->touchCancelled(cancel);
          route.scroller = std::static_pointer_cast<ScrollView>(sv->sharedFromThis());
          route.scroller->beginDrag(route.touch);
          route.target = route.scroller;
        }
        break;
      }
    }
  }
  auto target = route.target;
  deliver(route, phase);
  // The route is erased before the resets. A recognizer that still belongs to another finger that
  // is down is not reset.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    auto recognizers = route.recognizers;
    routes_.erase(id);
    for (auto& r : recognizers) {
      bool stillDown = false;
      for (auto& [otherId, other] : routes_)
        if (std::find(other.recognizers.begin(), other.recognizers.end(), r) != other.recognizers.end()) stillDown = true;
      if (!stillDown) r->reset();
    }
  }
  return target.get() == this ? nullptr : target;
}

void Window::deliver(Route& route, TouchPhase phase) {
  // Recognizers run before the view, over a copied list. A cancel is triggered only on the change
  // into Recognized, so a recognizer that stays recognized does not cancel again. If that cancel
  // marked this route, the view gets only the Cancelled and not this phase.
  auto recognizers = route.recognizers;
  for (auto& r : recognizers) {
    GestureState before = r->state();
    switch (phase) {
      case TouchPhase::Began: r->touchBegan(route.touch); break;
      case TouchPhase::Moved: r->touchMoved(route.touch); break;
      case TouchPhase::Ended: r->touchEnded(route.touch); break;
      case TouchPhase::Cancelled: r->touchCancelled(route.touch); break;
    }
    if (before != GestureState::Recognized && r->state() == GestureState::Recognized && r->cancelsTouchesInView())
      cancelViewTouches(r.get());
  }
  if (route.viewCancelled) return;
  auto target = route.target;  // the handler may change the tree
  switch (phase) {
    case TouchPhase::Began: target->touchBegan(route.touch); break;
    case TouchPhase::Moved: target->touchMoved(route.touch); break;
    case TouchPhase::Ended: target->touchEnded(route.touch); break;
    case TouchPhase::Cancelled: target->touchCancelled(route.touch); break;
  }
}

// Each route that holds the recognizer and has not already been cancelled is marked, and its view
// gets a single Cancelled. deliver then sends no further phases to that view.
void Window::cancelViewTouches(GestureRecognizer* recognizer) {
  for (auto& [id, route] : routes_) {
    if (route.viewCancelled) continue;
    bool mine = false;
    for (auto& r : route.recognizers) mine |= r.get() == recognizer;
    if (!mine) continue;
    route.viewCancelled = true;
    Touch cancel = route.touch;
    cancel.phase = TouchPhase::Cancelled;
    auto target = route.target;
    target->touchCancelled(cancel);
  }
}

}  // namespace host
