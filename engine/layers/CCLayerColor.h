// A layer that fills its content rectangle with one blended colour: backgrounds, dimming panels
// and the fade transition's veil. Drawn as a four-vertex strip with the flat-colour program.
#pragma once

#include "engine/layers/CCLayerRGBA.h"

namespace canvas {

class CCLayerColor : public CCLayerRGBA, public CCBlendProtocol {
 public:
  CCLayerColor();
  ~CCLayerColor() override;

  // Transparent black, window-sized. Each factory answers null (object deleted) when
  // initialisation fails.
  static CCLayerColor* create();
  static CCLayerColor* create(const ccColor4B& color, float width, float height);
  // Window-sized.
  static CCLayerColor* create(const ccColor4B& color);

  bool init() override;
  // False when the layer initialisation fails (no director).
  virtual bool initWithColor(const ccColor4B& color, float width, float height);
  virtual bool initWithColor(const ccColor4B& color);
  ccBlendFunc getBlendFunc() override;
  void setBlendFunc(ccBlendFunc blendFunc) override;
  virtual void updateColor();

  void setContentSize(const CCExtent& size) override;
  void draw() override;
  void setOpacity(uint8_t opacity) override;
  void setColor(const ccColor3B& color) override;

  // Corners (0, 0), (w, 0), (0, h), (w, h) and their colours, as drawn.
  const ccVertex2F* getSquareVertices() const { return squareVertices_; }
  const ccColor4F* getSquareColors() const { return squareColors_; }

 protected:
  ccVertex2F squareVertices_[4];
  ccColor4F squareColors_[4];
  ccBlendFunc blendFunc_;
};

}  // namespace canvas
