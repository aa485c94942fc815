// The window's root view controller: its view is the GL view's place in the view layer. It adds
// no behaviour of its own.
#pragma once

#include <memory>

#include "app/GLHostView.h"
#include "host/ui/ViewController.h"

class RootViewController : public host::ViewController {
 public:
  // glView: not retained (see GLHostView).
  RootViewController(host::Rect frame, canvas::EAGLView* glView) : frame_(frame), glView_(glView) {}
  std::string runtimeClassName() const override { return "RootViewController"; }

  void loadView() override { setView(std::make_shared<GLHostView>(frame_, glView_)); }

 private:
  host::Rect frame_;
  canvas::EAGLView* glView_;  // not retained
};
