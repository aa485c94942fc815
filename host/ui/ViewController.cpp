// View controllers: view loading, appearance calls, presentation and children.
#include "host/ui/ViewController.h"

#include <algorithm>

#include "host/foundation/Log.h"
#include "host/foundation/RunLoop.h"
#include "host/ui/NavigationController.h"
#include "host/ui/View.h"
#include "host/ui/Window.h"

namespace host {

namespace {

// Gives the class name for log messages, or "nil" for null.
std::string nameOf(const ViewController* c) { return c ? c->runtimeClassName() : std::string("nil"); }

// The window's direct subview that holds view.
std::shared_ptr<View> screenOf(View* view, Window* window) {
  // Climbs until the parent is the window, giving the window-level subview that contains view (or
  // view itself); returns null when view is not under that window.
  View* v = view;
  while (v && v->superview() != window) v = v->superview();
  return v ? v->sharedFromThis() : nullptr;
}

}  // namespace

ViewController::ViewController() = default;

// Clears the unretained back links others hold: the view's link only if it still points here, each
// child's parent and the presented controller's presenter.
ViewController::~ViewController() {
  if (view_ && view_->viewController() == this) view_->setViewController(nullptr);
  for (auto& child : children_) child->parent_ = nullptr;
  if (presented_) presented_->presenting_ = nullptr;
}

std::shared_ptr<View> ViewController::view() {
  // On first access loadView runs; if it leaves no view, a 320x480 view is installed. viewDidLoad
  // then runs once, with a view in place.
  if (!view_) {
    loadView();
    if (!view_) setView(std::make_shared<View>(Rect(0, 0, 320, 480)));
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  // The old view's link is cleared only if it still points here, so a view taken over by another
  // controller keeps that link.
  if (view_ && view_->viewController() == this) view_->setViewController(nullptr);
  view_ = std::move(view);
  if (view_) view_->setViewController(this);
}

void ViewController::loadView() {
  // The view gets the key window's bounds, or 320x480 when there is no key window.
  Window* key = Window::keyWindow();
  setView(std::make_shared<View>(key ? key->bounds() : Rect(0, 0, 320, 480)));
}

void ViewController::forwardAppearance(bool appearing, bool did, bool animated) {
  // This controller's own callback comes first, then each child whose view sits inside this view's
  // tree. Children with no view, or with a view elsewhere, are skipped. The copy tolerates
  // callbacks that change the children.
  if (appearing) did ? viewDidAppear(animated) : viewWillAppear(animated);
  else did ? viewDidDisappear(animated) : viewWillDisappear(animated);
  if (!view_) return;
  for (auto& child : std::vector<std::shared_ptr<ViewController>>(children_))
    if (child->view_ && child->view_->isDescendantOf(view_.get())) child->forwardAppearance(appearing, did, animated);
}

bool ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion) {
  if (!controller) return false;
  // One presentation per presenter: a second one is refused and logged, and false tells the caller
  // nothing was shown.
  if (presented_) {
    logWrite("ViewController: refused to present " + nameOf(controller.get()) + ": " + nameOf(this) +
             " is already presenting " + nameOf(presented_.get()) + "\n");
    return false;
  }
  // A controller that is already presented, is a child, or is this controller cannot be presented.
  if (controller->presenting_ || controller->parent_ || controller.get() == this) {
    logWrite("ViewController: refused to present " + nameOf(controller.get()) + ": it is already shown elsewhere\n");
    return false;
  }
  // The presenter's view must be in a window, because the new screen is added as a window subview.
  Window* window = view_ ? view_->window() : nullptr;
  if (!window) {
    logWrite("ViewController: refused to present " + nameOf(controller.get()) + ": the view of " + nameOf(this) +
             " is not in a window\n");
    return false;
  }
  // The links and the beingPresented flag are set before any callback; finishPresentation checks
  // the flag.
  presented_ = controller;
  controller->presenting_ = this;
  controller->beingPresented_ = true;

  // A full-window container holds the presented view; the container slides in and dismissal
  // removes it.
  auto container = std::make_shared<View>(window->bounds());
  controller->container_ = container;
  controller->window_ = window;
  auto view = controller->view();
  view->setFrame(container->bounds());
  container->addSubview(view);

  std::shared_ptr<ViewController> covered;
  // Only full-screen presentation records what it covers: the window-level screen under the
  // presenter, and the controller in the chain from the root that owns that screen as its view or
  // container. The last match wins.
  if (controller->style_ == ModalPresentationStyle::FullScreen) {
    controller->coveredView_ = screenOf(view_.get(), window);
    for (auto c = window->rootViewController(); c; c = c->presented_)
      if (c->view_ == controller->coveredView_ || c->container_ == controller->coveredView_) covered = c;
    controller->coveredController_ = covered;
  }
  // The will-callbacks go out before the container joins the window.
  controller->forwardAppearance(true, false, animated);
  if (covered) covered->forwardAppearance(false, false, animated);
  window->addSubview(container);
  container->layoutIfNeeded();

  // Requires shared ownership; the presenter is held strongly until the finish step runs.
  auto self = std::static_pointer_cast<ViewController>(shared_from_this());
  auto finish = [self, controller, animated, completion] { self->finishPresentation(controller, animated, completion); };
  if (animated) {
    // The container starts one height lower and animates back. Example: height 480 and centre y
    // 240 start at y 720.
    Point center = container->center();
    container->setCenter(Point{center.x, center.y + container->bounds().size.height});
    View::animate(kTransitionDuration, 0, kAnimationCurveEaseInOut, [container, center] { container->setCenter(center); },
                  [finish](bool) { finish(); });
  } else {
    // Even without animation, finishing is posted, so the did-callbacks and completion run after
    // present returns.
    RunLoop::main().post(finish);
  }
  return true;
}

void ViewController::finishPresentation(const std::shared_ptr<ViewController>& presented, bool animated,
                                        const std::function<void()>& completion) {
  // A finished dismissal clears the flag, so a late finish step does nothing.
  if (!presented->beingPresented_) return;
  presented->beingPresented_ = false;
  // The covered screen leaves the window only after the transition, and not once a dismissal has
  // begun.
  if (presented->coveredView_ && !presented->beingDismissed_) presented->coveredView_->removeFromSuperview();
  if (auto covered = presented->coveredController_.lock()) covered->forwardAppearance(false, true, animated);
  presented->forwardAppearance(true, true, animated);
  if (completion) completion();
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
  // The presenter is this controller if it presents something, otherwise the controller presenting
  // it.
  ViewController* presenter = presented_ ? this : presenting_;
  if (!presenter) {
    // A child (a screen inside a navigation controller) closes its nearest presented parent.
    for (ViewController* c = parent_; c; c = c->parent_) {
      if (c->presenting_) {
        c->dismiss(animated, std::move(completion));
        return;
      }
    }
    logWrite("ViewController: " + nameOf(this) + " has nothing to dismiss\n");
    return;
  }
  auto target = presenter->presented_;
  // A second dismiss during the transition is logged and ignored.
  if (target->beingDismissed_) {
    logWrite("ViewController: " + nameOf(target.get()) + " is already being dismissed\n");
    return;
  }
  target->beingDismissed_ = true;
  Window* window = target->window_;
  // Everything presented above the target leaves with it.
  for (auto c = target; c; c = c->presented_) c->forwardAppearance(false, false, animated);
  auto covered = target->coveredController_.lock();
  // The covered screen is reinserted only if finishPresentation removed it.
  if (target->coveredView_ && window && !target->coveredView_->superview()) {
    // The covered screen goes back just below the lowest screen of the leaving chain.
    auto& subs = window->subviews();
    // The index starts at the end. The first chain container found in the window sets it, so the
    // covered screen goes directly under that container.
    std::size_t index = subs.size();
    for (auto c = target; c; c = c->presented_) {
      auto at = std::find(subs.begin(), subs.end(), c->container_);
      if (at != subs.end()) {
        index = std::size_t(at - subs.begin());
        break;
      }
    }
    window->insertSubview(target->coveredView_, index);
  }
  if (covered) covered->forwardAppearance(true, false, animated);

  // Requires shared ownership; the presenter is held strongly for the deferred finish.
  auto self = std::static_pointer_cast<ViewController>(presenter->shared_from_this());
  auto finish = [self, target, animated, completion] { self->finishDismissal(target, animated, completion); };
  auto container = target->container_;
  // Animated dismissal slides the container one height down; otherwise the finish is posted.
  if (animated && container) {
    Point center = container->center();
    View::animate(kTransitionDuration, 0, kAnimationCurveEaseInOut,
                  [container, center] { container->setCenter(Point{center.x, center.y + container->bounds().size.height}); },
                  [finish](bool) { finish(); });
  } else {
    RunLoop::main().post(finish);
  }
}

void ViewController::finishDismissal(const std::shared_ptr<ViewController>& target, bool animated,
                                     const std::function<void()>& completion) {
  // The chain is collected first, because teardown clears the links the walk needs.
  std::vector<std::shared_ptr<ViewController>> chain;
  for (auto c = target; c; c = c->presented_) chain.push_back(c);
  // Teardown runs from the topmost presented controller down to the target; each gets
  // did-disappear after its views have left.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    auto& c = *it;
    if (c->container_) c->container_->removeFromSuperview();
    // The view is also taken out of its container, so a later presentation can place it in a new
    // one.
    if (c->view_) c->view_->removeFromSuperview();
    c->container_.reset();
    c->window_ = nullptr;
    c->beingPresented_ = false;
    c->beingDismissed_ = false;
    c->forwardAppearance(false, true, animated);
  }
  // The covered controller is locked before the weak link is reset.
  auto covered = target->coveredController_.lock();
  target->coveredView_.reset();
  target->coveredController_.reset();
  // Presenter links are broken after all callbacks; a presenter's presented_ is cleared only if it
  // still points at this controller.
  for (auto& c : chain) {
    if (c->presenting_ && c->presenting_->presented_ == c) c->presenting_->presented_.reset();
    c->presenting_ = nullptr;
  }
  if (covered) covered->forwardAppearance(true, true, animated);
  if (completion) completion();
}

void ViewController::addChild(const std::shared_ptr<ViewController>& child) {
  // Null and this controller are refused, and re-adding to the same parent does nothing. A child
  // of another parent is removed from it first. willMoveToParent runs before linking;
  // didMoveToParent is not called here.
  if (!child || child.get() == this) return;
  if (child->parent_ == this) return;
  if (child->parent_) child->removeFromParent();
  child->willMoveToParent(this);
  children_.push_back(child);
  child->parent_ = this;
}

void ViewController::removeFromParent() {
  if (!parent_) return;
  // Requires shared ownership; the strong reference keeps this controller alive while the parent's
  // list drops it.
  auto keep = std::static_pointer_cast<ViewController>(shared_from_this());
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
  parent_ = nullptr;
  // The callback runs after unlinking.
  didMoveToParent(nullptr);
}

NavigationController* ViewController::navigationController() const {
  // The search starts at this controller, so a navigation controller returns itself; otherwise the
  // nearest ancestor is returned.
  for (const ViewController* c = this; c; c = c->parent_)
    if (auto* nav = dynamic_cast<const NavigationController*>(c)) return const_cast<NavigationController*>(nav);
  return nullptr;
}

}  // namespace host
