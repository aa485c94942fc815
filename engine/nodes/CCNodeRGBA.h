// A node with a colour and an opacity that can cascade to its descendants (the shared state and
// accessors are CCRGBACascading's).
#pragma once

#include "engine/nodes/CCNode.h"
#include "engine/nodes/CCRGBACascading.h"

namespace canvas {

class CCNodeRGBA : public CCRGBACascading<CCNode> {
 public:
  CCNodeRGBA();
  ~CCNodeRGBA() override;

  static CCNodeRGBA* create();
};

}  // namespace canvas
