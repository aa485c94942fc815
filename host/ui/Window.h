// The top of a view tree: the screen-sized view that holds the root view controller's view and
// the views of presented controllers above it. It routes each finger to the topmost view that
// takes it (hit testing) and to the gesture recognizers of that view and its ancestors; a touch
// that no view handles ends at the window and is dropped.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/ui/View.h"

namespace host {

class GestureRecognizer;
class ScrollView;
class ViewController;

class Window : public View {
 public:
  // frame: the screen in points.
  explicit Window(Rect frame);
  ~Window() override;
  std::string runtimeClassName() const override { return "Window"; }

  const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
  // Installs the controller's view over the whole window (its appearance calls run at once).
  void setRootViewController(std::shared_ptr<ViewController> controller);

  // The window that apps and screens present from (the last made key); null when none.
  static Window* keyWindow();
  void makeKeyAndVisible();

  // Feeds one finger event in window points (y down). Returns the view the touch was given to
  // (null when the touch is unknown or went to no view but the window).
  std::shared_ptr<View> sendTouch(TouchPhase phase, int id, Point location);

  // A finger moving this far from where it went down over a scroll view's content drags it.
  static constexpr float kDragThreshold = 10;

 protected:
  bool isWindow() const override { return true; }

 private:
  struct Route {
    Touch touch;
    std::shared_ptr<View> target;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    std::shared_ptr<ScrollView> scroller;  // the scroll view dragging this touch
    bool viewCancelled = false;
  };
  void deliver(Route& route, TouchPhase phase);
  void cancelViewTouches(GestureRecognizer* recognizer);

  std::shared_ptr<ViewController> root_;
  std::map<int, Route> routes_;
};

}  // namespace host
