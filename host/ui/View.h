// The retained view tree: a rectangle with a position (centre), a size and origin (bounds), a
// transform around its centre, alpha, visibility, a background colour and subviews drawn in
// order over it. Views travel through the message runtime as objects. A view owns its subviews;
// the superview pointer is not retained. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/Object.h"
#include "host/ui/Animation.h"
#include "host/ui/Geometry.h"
#include "host/ui/Touch.h"

namespace host {

class GestureRecognizer;
class ViewController;
class ViewPainter;
class Window;

// How an image view or a button's image fills its bounds.
enum class ContentMode { ScaleToFill = 0, AspectFit = 1, AspectFill = 2, Center = 4 };

class View : public Object {
 public:
  explicit View(Rect frame = Rect());
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  std::string runtimeClassName() const override { return "View"; }

  // --- geometry (model values; setters inside an animation block animate) ---
  // The frame is the bounding box of the bounds around the centre through the transform.
  Rect frame() const;
  // Sets the centre and the bounds size (the bounds origin stays).
  void setFrame(const Rect& frame);
  Rect bounds() const { return Rect(boundsOrigin_, boundsSize_); }
  void setBounds(const Rect& bounds);
  Point center() const { return center_; }
  void setCenter(Point center);
  const Transform& transform() const { return transform_; }
  void setTransform(const Transform& transform);
  float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& color);

  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  // A view that does not take touches lets them through to what lies below (hit testing).
  bool isUserInteractionEnabled() const { return userInteraction_; }
  void setUserInteractionEnabled(bool enabled) { userInteraction_ = enabled; }
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode) { contentMode_ = mode; }

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& accessibilityIdentifier() const { return identifier_; }
  void setAccessibilityIdentifier(const std::string& identifier) { identifier_ = identifier; }

  // --- the tree ---
  View* superview() const { return superview_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  // Adds on top of the other subviews, moving the view from any earlier superview.
  void addSubview(const std::shared_ptr<View>& view);
  // Inserts at index (clamped to the subview count).
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  void removeFromSuperview();
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void sendSubviewToBack(const std::shared_ptr<View>& view);
  // This view or the first descendant (depth first, in subview order) with the tag; null when none.
  std::shared_ptr<View> viewWithTag(int tag);
  // The same search by accessibility identifier; an empty identifier finds nothing.
  std::shared_ptr<View> viewWithIdentifier(const std::string& identifier);
  bool isDescendantOf(const View* ancestor) const;
  // The window at the top of the tree, or null when the view is not in one.
  Window* window() const;
  std::shared_ptr<View> sharedFromThis() { return std::static_pointer_cast<View>(shared_from_this()); }

  // --- layout ---
  void setNeedsLayout() { needsLayout_ = true; }
  bool needsLayout() const { return needsLayout_; }
  // Runs layoutSubviews here (when needed) and then in every subview.
  void layoutIfNeeded();
  virtual void layoutSubviews() {}
  virtual Size sizeThatFits(Size available) const;
  void sizeToFit();

  // --- coordinates ---
  // From this view's bounds to its superview's bounds (model values).
  Transform transformToSuperview() const;
  // From this view's bounds to window coordinates (the top of its tree).
  Transform transformToWindow() const;
  // A point of this view's bounds in view's bounds (null: window coordinates), and back.
  Point convertPointToView(Point point, const View* view) const;
  Point convertPointFromView(Point point, const View* view) const;
  Rect convertRectToView(const Rect& rect, const View* view) const;

  // --- touches ---
  // The deepest visible, touch-taking view under point (in this view's bounds), front first;
  // null when neither this view nor a subview takes it. Hidden views, views with alpha below
  // 0.01 and views that take no touches are skipped with their subviews.
  virtual std::shared_ptr<View> hitTest(Point point);
  virtual bool pointInside(Point point) const;
  // A view that does not handle a touch passes it to its superview.
  virtual void touchBegan(const Touch& touch);
  virtual void touchMoved(const Touch& touch);
  virtual void touchEnded(const Touch& touch);
  virtual void touchCancelled(const Touch& touch);

  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // --- animations (see Animation.h) ---
  static void animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                      std::function<void(bool)> completion = {});
  static void animate(double duration, const std::function<void()>& animations,
                      std::function<void(bool)> completion = {});
  // A basic animation under key (replacing one with the same key); the model is left alone.
  void addAnimation(const std::string& key, const BasicAnimation& animation);
  void removeAnimation(const std::string& key);
  // Drops every animation: what is drawn jumps to the model values.
  void removeAllAnimations();
  bool hasAnimation(const std::string& key) const;
  std::size_t animationCount() const;

  // What is drawn now (the model values moved by any running animation).
  float presentationAlpha() const;
  Point presentationCenter() const;
  Rect presentationBounds() const;
  Transform presentationTransform() const;
  Color presentationBackgroundColor() const;
  // From this view's drawn bounds to its superview's drawn bounds.
  Transform presentationTransformToSuperview() const;

  // --- drawing ---
  // Draws this view's own content over its background in its bounds' coordinates.
  virtual void drawContent(ViewPainter& painter);

  // The controller whose root view this is (not retained), or null.
  ViewController* viewController() const { return controller_; }
  void setViewController(ViewController* controller) { controller_ = controller; }

 protected:
  virtual void didMoveToWindow() {}
  virtual bool isWindow() const { return false; }
  friend class Window;
  friend class AnimationGroup;

 private:
  void changeProperty(AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to);
  AnimatedValue presentationValue(AnimatedProperty property, const AnimatedValue& model) const;
  void dropFinishedAnimations(double now) const;
  void dropGroupAnimations(const AnimationGroup* group);
  void notifyMovedToWindow();

  Point center_;
  Point boundsOrigin_;
  Size boundsSize_;
  Transform transform_;
  float alpha_ = 1;
  Color backgroundColor_ = Color::clear();
  bool hidden_ = false;
  bool userInteraction_ = true;
  bool clipsToBounds_ = false;
  bool needsLayout_ = true;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  int tag_ = 0;
  std::string identifier_;

  View* superview_ = nullptr;  // not retained
  ViewController* controller_ = nullptr;  // not retained
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  mutable std::vector<PropertyAnimation> animations_;
};

}  // namespace host
