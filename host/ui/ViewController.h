// A view controller: owns a view that it loads on first use (loadView, then viewDidLoad), hears
// when its view will and did appear and disappear, presents one other controller at a time over
// the window (sliding it up and down over a fixed time on the host clock when animated), and
// holds child controllers. Presented and child controllers are owned by their presenter and
// parent; the back pointers are not retained. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/Object.h"
#include "host/ui/Geometry.h"

namespace host {

class NavigationController;
class View;
class Window;

enum class ModalPresentationStyle {
  FullScreen,      // the presenter's screen is taken out of the window once the new one is up
  OverFullScreen,  // the presenter's screen stays visible underneath
};

class ViewController : public Object {
 public:
  ViewController();
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;
  std::string runtimeClassName() const override { return "ViewController"; }

  // The view, loaded on first use.
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // Replaces the view (null unloads it; the next view() loads again).
  void setView(std::shared_ptr<View> view);

  // Builds the view; the default makes an empty view of the key window's size (320 x 480
  // without a window). Overrides call setView.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void viewDidLayoutSubviews() {}
  virtual void updateViewConstraints() {}

  // --- presentation ---
  ModalPresentationStyle modalPresentationStyle() const { return style_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { style_ = style; }

  // Presents controller over this one. Refused (false and a log line) while this controller
  // already presents one, when the controller is presented or a child elsewhere, or when this
  // controller's view is not in a window. The completion runs once the presented view is up:
  // after kTransitionDuration on the clock when animated, on the next run-loop pass otherwise.
  bool present(const std::shared_ptr<ViewController>& controller, bool animated, std::function<void()> completion = {});
  // Dismisses what this controller presents, or this controller when it is presented (with
  // anything it presents in turn), or else the nearest of its parents that is presented. Nothing
  // to dismiss, or a dismissal already running: a log line, and the completion does not run.
  void dismiss(bool animated, std::function<void()> completion = {});

  const std::shared_ptr<ViewController>& presentedViewController() const { return presented_; }
  ViewController* presentingViewController() const { return presenting_; }
  bool isBeingPresented() const { return beingPresented_; }
  bool isBeingDismissed() const { return beingDismissed_; }

  // --- children ---
  // Adds a child (taken from any earlier parent); the caller places its view and then calls
  // child->didMoveToParent(this).
  void addChild(const std::shared_ptr<ViewController>& child);
  void removeFromParent();
  const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
  ViewController* parent() const { return parent_; }
  virtual void willMoveToParent(ViewController* /*parent*/) {}
  virtual void didMoveToParent(ViewController* /*parent*/) {}
  // The nearest navigation controller among this controller and its parents.
  NavigationController* navigationController() const;

  // Runs one appearance call here and in every child whose view is inside this view.
  void forwardAppearance(bool appearing, bool did, bool animated);

  static constexpr double kTransitionDuration = 0.3;

 private:
  void finishPresentation(const std::shared_ptr<ViewController>& presented, bool animated,
                          const std::function<void()>& completion);
  void finishDismissal(const std::shared_ptr<ViewController>& presented, bool animated,
                       const std::function<void()>& completion);

  std::shared_ptr<View> view_;
  ModalPresentationStyle style_ = ModalPresentationStyle::FullScreen;
  std::shared_ptr<ViewController> presented_;
  ViewController* presenting_ = nullptr;  // not retained
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  // While presented: the screen-sized view that carries this controller's view in the window,
  // and (full screen) the screen it covers with the controller that owns it.
  std::shared_ptr<View> container_;
  Window* window_ = nullptr;  // not retained; the window it was presented in
  std::shared_ptr<View> coveredView_;
  std::weak_ptr<ViewController> coveredController_;

  std::vector<std::shared_ptr<ViewController>> children_;
  ViewController* parent_ = nullptr;  // not retained
};

}  // namespace host
