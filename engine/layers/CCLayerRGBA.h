// A layer with a colour and an opacity that cascade to its children exactly as a colour node's do
// (the shared state and accessors are CCRGBACascading's).
#pragma once

#include "engine/layers/CCLayer.h"
#include "engine/nodes/CCRGBACascading.h"

namespace canvas {

class CCLayerRGBA : public CCRGBACascading<CCLayer> {
 public:
  CCLayerRGBA();
  ~CCLayerRGBA() override;

  static CCLayerRGBA* create();
};

}  // namespace canvas
