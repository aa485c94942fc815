// The view tree: geometry, subviews, hit testing, touch forwarding and animated properties.
#include "host/ui/View.h"

#include <algorithm>

#include "host/foundation/Clock.h"
#include "host/ui/AnimationGroup.h"
#include "host/ui/GestureRecognizer.h"
#include "host/ui/ViewController.h"
#include "host/ui/Window.h"

namespace host {

namespace {

// These read components by position: x and y for points, width and height for sizes, six transform
// entries and four colour channels.
Point toPoint(const AnimatedValue& v) { return Point{v[0], v[1]}; }
Size toSize(const AnimatedValue& v) { return Size{v[0], v[1]}; }
Transform toTransform(const AnimatedValue& v) { return Transform{v[0], v[1], v[2], v[3], v[4], v[5]}; }
Color toColor(const AnimatedValue& v) { return Color{v[0], v[1], v[2], v[3]}; }

// Maps bounds coordinates to superview coordinates. It moves the bounds centre to the origin,
// applies the transform around it, then moves to center. Example: origin (0,0), size 100x50,
// identity transform, centre (200,100): the point (0,0) becomes (-50,-25) and then (150,75).
Transform boundsToSuperview(Point boundsOrigin, Size size, const Transform& transform, Point center) {
  return Transform::translation(-boundsOrigin.x - size.width / 2, -boundsOrigin.y - size.height / 2)
      .then(transform)
      .then(Transform::translation(center.x, center.y));
}

}  // namespace

// The frame's midpoint becomes the centre and its size becomes the bounds size; the bounds origin
// and the transform keep their defaults.
View::View(Rect frame) {
  center_ = Point{frame.midX(), frame.midY()};
  boundsSize_ = frame.size;
}

// Subviews may outlive this view through other owners, so their unretained back pointers are
// cleared; recognizers are detached the same way.
View::~View() {
  for (auto& sub : subviews_) sub->superview_ = nullptr;
  for (auto& r : recognizers_) r->setView(nullptr);
}

// --- geometry ---

Rect View::frame() const { return transformToSuperview().applyToRect(bounds()); }

// Only the centre and the bounds size change. With a non-identity transform, frame() afterwards is
// the transformed box, not the rect passed in.
void View::setFrame(const Rect& frame) {
  setCenter(Point{frame.midX(), frame.midY()});
  setBounds(Rect(boundsOrigin_, frame.size));
}

void View::setBounds(const Rect& bounds) {
  // Each part is compared first, so an unchanged size records no animation and does not request
  // layout. The from value is the presentation value, so a new animation starts from what is
  // drawn.
  if (bounds.size != boundsSize_) {
    changeProperty(AnimatedProperty::BoundsSize, animatedValue(presentationBounds().size), animatedValue(bounds.size));
    boundsSize_ = bounds.size;
    needsLayout_ = true;
  }
  // Moving only the origin shifts the content without requesting layout.
  if (bounds.origin != boundsOrigin_) {
    changeProperty(AnimatedProperty::BoundsOrigin, animatedValue(presentationBounds().origin),
                   animatedValue(bounds.origin));
    boundsOrigin_ = bounds.origin;
  }
}

void View::setCenter(Point center) {
  // Unlike setBounds there is no equality check, so setting the same centre inside an animation
  // block still records an animation.
  changeProperty(AnimatedProperty::Center, animatedValue(presentationCenter()), animatedValue(center));
  center_ = center;
}

void View::setTransform(const Transform& transform) {
  changeProperty(AnimatedProperty::Transform, animatedValue(presentationTransform()), animatedValue(transform));
  transform_ = transform;
}

void View::setAlpha(float alpha) {
  // The value is clamped before it is recorded, so animations stay within 0..1; for example, 1.5
  // is stored and animated as 1.
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  changeProperty(AnimatedProperty::Alpha, animatedValue(presentationAlpha()), animatedValue(alpha));
  alpha_ = alpha;
}

void View::setBackgroundColor(const Color& color) {
  changeProperty(AnimatedProperty::BackgroundColor, animatedValue(presentationBackgroundColor()), animatedValue(color));
  backgroundColor_ = color;
}

void View::changeProperty(AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to) {
  // Inside an animation block the change goes to the recording group and existing animations are
  // kept; the calling setter still stores the model value afterwards.
  if (AnimationGroup* group = AnimationGroup::recording()) {
    group->record(*this, property, from, to);
    return;
  }
  // A change outside an animation shows at once: a block animation of the property ends here.
  for (auto it = animations_.begin(); it != animations_.end(); ++it) {
    // Only the first block animation of this property (empty key) is removed; keyed basic
    // animations keep running over the new model value.
    if (it->property == property && it->key.empty()) {
      // The group is copied before erase invalidates the iterator, then told that one of its
      // animations is gone.
      auto group = it->group;
      animations_.erase(it);
      if (group) group->animationRemoved();
      break;
    }
  }
}

// --- tree ---

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  // The call is refused for null, for this view and for any ancestor of it, because adding an
  // ancestor would make a cycle.
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  auto keep = view;  // removing from the old superview may drop the last other reference
  // The old window is read before the move, so moving a view within the same window sends no
  // window notification.
  Window* oldWindow = view->window();
  if (view->superview_) {
    auto& siblings = view->superview_->subviews_;
    // Removal comes first, so re-adding to the same superview moves the view to the index instead
    // of listing it twice.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), view), siblings.end());
  }
  view->superview_ = this;
  // An index past the end is clamped, which appends.
  subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
  if (view->window() != oldWindow) view->notifyMovedToWindow();
}

void View::removeFromSuperview() {
  if (!superview_) return;
  // Requires shared ownership. The strong reference keeps this view alive while the sibling list
  // drops what may be its last owner.
  auto keep = std::static_pointer_cast<View>(shared_from_this());
  bool hadWindow = window() != nullptr;
  auto& siblings = superview_->subviews_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
  superview_ = nullptr;
  // Only a view that was in a window is notified; after removal window() is null.
  if (hadWindow) notifyMovedToWindow();
}

void View::notifyMovedToWindow() {
  didMoveToWindow();
  // Parents are notified before their children. The loop runs over a copy, so didMoveToWindow
  // overrides may change the subview list.
  for (auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) sub->notifyMovedToWindow();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  subviews_.erase(it);
  // The last subview is drawn on top and tried first by hitTest.
  subviews_.push_back(view);
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  subviews_.erase(it);
  // The first subview is drawn first, under its siblings.
  subviews_.insert(subviews_.begin(), view);
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  // Depth first with this view checked first, so a tag shared by a parent and a child returns the
  // parent. Tags default to 0, so searching for 0 returns this view if it was never tagged.
  if (tag_ == tag) return sharedFromThis();
  for (auto& sub : subviews_)
    if (auto found = sub->viewWithTag(tag)) return found;
  return nullptr;
}

std::shared_ptr<View> View::viewWithIdentifier(const std::string& identifier) {
  // Without this guard an empty search would match every view whose identifier was never set.
  if (identifier.empty()) return nullptr;
  if (identifier_ == identifier) return sharedFromThis();
  for (auto& sub : subviews_)
    if (auto found = sub->viewWithIdentifier(identifier)) return found;
  return nullptr;
}

bool View::isDescendantOf(const View* ancestor) const {
  // The walk starts at this view, so a view counts as its own descendant.
  for (const View* v = this; v; v = v->superview_)
    if (v == ancestor) return true;
  return false;
}

Window* View::window() const {
  const View* top = this;
  while (top->superview_) top = top->superview_;
  // The virtual isWindow check guards the static downcast; the const_cast lets this const method
  // return a mutable window.
  return top->isWindow() ? const_cast<Window*>(static_cast<const Window*>(top)) : nullptr;
}

// --- layout ---

void View::layoutIfNeeded() {
  // The flag is cleared before layoutSubviews, so an override that calls setNeedsLayout keeps the
  // request for the next pass. The controller hears about it after the view's own layout.
  if (needsLayout_) {
    needsLayout_ = false;
    layoutSubviews();
    if (controller_) controller_->viewDidLayoutSubviews();
  }
  // Subviews are visited even when this view needed no layout; the copy tolerates layout changing
  // the list.
  for (auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) sub->layoutIfNeeded();
}

// The default keeps the current size, so sizeToFit on a plain view changes nothing.
Size View::sizeThatFits(Size) const { return boundsSize_; }

void View::sizeToFit() {
  // The top-left of the frame stays. Example: frame (10,10,100,40) with a fit of 60x20 gives a
  // centre of (40,20).
  Size s = sizeThatFits(boundsSize_);
  Rect f = frame();
  setFrame(Rect(f.origin, s));
}

// --- coordinates ---

Transform View::transformToSuperview() const { return boundsToSuperview(boundsOrigin_, boundsSize_, transform_, center_); }

Transform View::transformToWindow() const {
  Transform t;
  // Steps are composed from this view upward. The root's own transform is never applied, so window
  // coordinates are the root's bounds coordinates.
  for (const View* v = this; v->superview_; v = v->superview_) t = t.then(v->transformToSuperview());
  return t;
}

Point View::convertPointToView(Point point, const View* view) const {
  Point inWindow = transformToWindow().apply(point);
  // The point goes through window coordinates; the inverse of the target's window transform brings
  // it into the target's bounds.
  return view ? view->transformToWindow().inverted().apply(inWindow) : inWindow;
}

Point View::convertPointFromView(Point point, const View* view) const {
  // With a null view, the input is already in window coordinates.
  Point inWindow = view ? view->transformToWindow().apply(point) : point;
  return transformToWindow().inverted().apply(inWindow);
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
  Transform t = transformToWindow();
  // Both steps are composed first, so applyToRect runs once on the whole mapping.
  if (view) t = t.then(view->transformToWindow().inverted());
  return t.applyToRect(rect);
}

// --- touches ---

bool View::pointInside(Point point) const { return bounds().contains(point); }

std::shared_ptr<View> View::hitTest(Point point) {
  // A rejected view returns null for its whole subtree, so a subview lying outside its parent's
  // bounds cannot be hit, whether or not it clips.
  if (hidden_ || alpha_ < 0.01f || !userInteraction_ || !pointInside(point)) return nullptr;
  // Going in reverse tries the frontmost subview first.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    auto sub = *it;
    // The inverse of the model transform is used, not the presentation one, so hits follow the
    // final positions during an animation.
    Point local = sub->transformToSuperview().inverted().apply(point);
    if (auto hit = sub->hitTest(local)) return hit;
  }
  // No subview took the point, so this view is the hit.
  return sharedFromThis();
}

void View::touchBegan(const Touch& touch) {
  // By default a touch goes up to the root unchanged; it keeps window coordinates, so each level
  // can call locationInView.
  if (superview_) superview_->touchBegan(touch);
}
void View::touchMoved(const Touch& touch) {
  if (superview_) superview_->touchMoved(touch);
}
void View::touchEnded(const Touch& touch) {
  if (superview_) superview_->touchEnded(touch);
}
void View::touchCancelled(const Touch& touch) {
  if (superview_) superview_->touchCancelled(touch);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  // Adding the same recognizer twice does nothing. A recognizer on another view is detached from
  // it first, so each recognizer has one view.
  if (!recognizer || std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) return;
  if (View* old = recognizer->view()) old->removeGestureRecognizer(recognizer);
  recognizers_.push_back(recognizer);
  recognizer->setView(this);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
  if (it == recognizers_.end()) return;
  (*it)->setView(nullptr);
  recognizers_.erase(it);
}

// --- animations ---

void View::animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
  AnimationGroup::run(duration, delay, options, animations, std::move(completion));
}

void View::animate(double duration, const std::function<void()>& animations, std::function<void(bool)> completion) {
  // Runs with no delay and with kAnimationNone.
  AnimationGroup::run(duration, 0, kAnimationNone, animations, std::move(completion));
}

void View::addAnimation(const std::string& key, const BasicAnimation& animation) {
  // Any animation with this key is replaced. An empty key is stored as "animation", so a basic
  // animation never looks like a block animation.
  removeAnimation(key);
  PropertyAnimation a;
  a.property = animation.property;
  a.key = key.empty() ? std::string("animation") : key;
  a.from = animation.from;
  a.to = animation.to;
  // The animation starts when it is added.
  a.begin = Clock::current().nowSeconds();
  a.duration = animation.duration;
  a.repeatCount = animation.repeatCount;
  a.autoreverses = animation.autoreverses;
  a.curve = animation.curve;
  animations_.push_back(a);
}

void View::removeAnimation(const std::string& key) {
  // Block animations have empty keys and never match, so only their group or a direct property
  // change ends them.
  animations_.erase(std::remove_if(animations_.begin(), animations_.end(),
                                   [&](const PropertyAnimation& a) { return !a.key.empty() && a.key == key; }),
                    animations_.end());
}

void View::removeAllAnimations() {
  // The list is emptied before the groups are called back, so callbacks that look at this view
  // find no animations.
  auto removed = std::move(animations_);
  animations_.clear();
  for (auto& a : removed)
    if (a.group) a.group->animationRemoved();
}

bool View::hasAnimation(const std::string& key) const {
  // Finished basic animations are pruned first, so a key that has completed reports false.
  dropFinishedAnimations(Clock::current().nowSeconds());
  for (auto& a : animations_)
    if (a.key == key) return true;
  return false;
}

std::size_t View::animationCount() const {
  dropFinishedAnimations(Clock::current().nowSeconds());
  return animations_.size();
}

void View::dropFinishedAnimations(double now) const {
  // Basic animations end by themselves; block animations end with their group's completion.
  animations_.erase(std::remove_if(animations_.begin(), animations_.end(),
                                   [&](const PropertyAnimation& a) { return !a.key.empty() && now >= a.end(); }),
                    animations_.end());
}

void View::dropGroupAnimations(const AnimationGroup* group) {
  // Removes every animation of the group by pointer identity without calling animationRemoved.
  animations_.erase(std::remove_if(animations_.begin(), animations_.end(),
                                   [&](const PropertyAnimation& a) { return a.group.get() == group; }),
                    animations_.end());
}

AnimatedValue View::presentationValue(AnimatedProperty property, const AnimatedValue& model) const {
  // This fast path skips the clock when nothing is animating.
  if (animations_.empty()) return model;
  double now = Clock::current().nowSeconds();
  dropFinishedAnimations(now);
  // The newest animation of the property decides, since the list is scanned from the back.
  for (auto it = animations_.rbegin(); it != animations_.rend(); ++it) {
    if (it->property != property) continue;
    // A block animation that has run its course shows the model, whatever it holds now.
    if (it->key.empty() && now >= it->end()) return model;
    return it->valueAt(now);
  }
  return model;
}

// Alpha is the single component [0].
float View::presentationAlpha() const { return presentationValue(AnimatedProperty::Alpha, animatedValue(alpha_))[0]; }

Point View::presentationCenter() const {
  return toPoint(presentationValue(AnimatedProperty::Center, animatedValue(center_)));
}

Rect View::presentationBounds() const {
  // Origin and size animate as separate properties, each falling back to its own model value.
  return Rect(toPoint(presentationValue(AnimatedProperty::BoundsOrigin, animatedValue(boundsOrigin_))),
              toSize(presentationValue(AnimatedProperty::BoundsSize, animatedValue(boundsSize_))));
}

Transform View::presentationTransform() const {
  return toTransform(presentationValue(AnimatedProperty::Transform, animatedValue(transform_)));
}

Color View::presentationBackgroundColor() const {
  return toColor(presentationValue(AnimatedProperty::BackgroundColor, animatedValue(backgroundColor_)));
}

Transform View::presentationTransformToSuperview() const {
  Rect b = presentationBounds();
  // Same mapping as transformToSuperview but from drawn values, so a view mid-animation maps from
  // where it is shown.
  return boundsToSuperview(b.origin, b.size, presentationTransform(), presentationCenter());
}

// By default nothing is drawn over the background.
void View::drawContent(ViewPainter&) {}

}  // namespace host
