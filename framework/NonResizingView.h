// A view offered to the framework's layouts with a transform lock flag. Nothing in the framework
// sets the flag, and the transform passes through to the base view whatever it holds.
#pragma once

#include "host/ui/View.h"

class NonResizingView : public host::View {
 public:
  explicit NonResizingView(host::Rect frame = host::Rect()) : host::View(frame) {}
  std::string runtimeClassName() const override { return "NonResizingView"; }

  bool isTransformLocked = false;
};
