// A controller that shows the top of a stack of child controllers; pushing and popping swap
// which child's view fills its own, with the children's appearance calls. Animated pushes and
// pops slide the new view in from the right or the left over kTransitionDuration.
#pragma once

#include <memory>
#include <vector>

#include "host/ui/ViewController.h"

namespace host {

class NavigationController : public ViewController {
 public:
  explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);
  std::string runtimeClassName() const override { return "NavigationController"; }

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children(); }
  std::shared_ptr<ViewController> topViewController() const;
  void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
  // Null (nothing popped) when only the root is left.
  std::shared_ptr<ViewController> popViewController(bool animated);

  void loadView() override;
  void viewWillAppear(bool animated) override;

 private:
  void show(const std::shared_ptr<ViewController>& incoming, const std::shared_ptr<ViewController>& outgoing,
            bool animated, bool forward);
};

}  // namespace host
