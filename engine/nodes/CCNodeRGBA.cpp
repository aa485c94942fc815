// The colour node's factory.
#include "engine/nodes/CCNodeRGBA.h"

namespace canvas {

CCNodeRGBA::CCNodeRGBA() = default;

CCNodeRGBA::~CCNodeRGBA() = default;

// Same pattern as CCNode::create; the init here is CCRGBACascading's, so the node starts white,
// opaque and not cascading.
CCNodeRGBA* CCNodeRGBA::create() {
  CCNodeRGBA* node = new CCNodeRGBA();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

}  // namespace canvas
