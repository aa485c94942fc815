// The colour layer's factory.
#include "engine/layers/CCLayerRGBA.h"

namespace canvas {

CCLayerRGBA::CCLayerRGBA() = default;

CCLayerRGBA::~CCLayerRGBA() = default;

CCLayerRGBA* CCLayerRGBA::create() {
  CCLayerRGBA* layer = new CCLayerRGBA();
  // A failed init deletes the half-built layer and answers null; only a layer that initialised is
  // handed to autorelease.
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

}  // namespace canvas
