// Shows the part of a sprite that grows with a percentage: a radial sweep clockwise from 12
// o'clock around a midpoint, or a bar growing from a midpoint along the axes of a change rate.
// Its vertices are rebuilt whenever the percentage changes and drawn with the sprite's texture.
#pragma once

#include "engine/base/ccTypes.h"
#include "engine/nodes/CCNodeRGBA.h"

namespace canvas {

class CCSprite;

enum CCProgressTimerType {
  kCCProgressTimerTypeRadial = 0,
  kCCProgressTimerTypeBar = 1,
};

class CCProgressTimer : public CCNodeRGBA {
 public:
  CCProgressTimer();
  ~CCProgressTimer() override;

  // Autoreleased; the sprite must not be null.
  static CCProgressTimer* create(CCSprite* sprite);
  bool initWithSprite(CCSprite* sprite);

  void draw() override;
  void setOpacity(uint8_t opacity) override;
  void setColor(const ccColor3B& color) override;
  // The sprite's colour and opacity.
  const ccColor3B& getColor() override;
  uint8_t getOpacity() override;
  virtual CCPoint getMidpoint();
  // Each coordinate clamped to 0..1.
  virtual void setMidpoint(const CCPoint& midpoint);
  virtual CCPoint getBarChangeRate();
  virtual void setBarChangeRate(const CCPoint& rate);

  // Clamped to 0..100; the geometry is rebuilt only when the value changes.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  // Discards the vertices; a new sprite also sets the content size.
  void setSprite(CCSprite* sprite);
  CCSprite* getSprite() const { return sprite_; }
  void setType(int type);
  int getType() const { return type_; }

  int getVertexDataCount() const { return vertexDataCount_; }
  const ccFlatVertex* getVertexData() const { return vertexData_; }

 protected:
  // A point of the unit square mapped into the sprite's quad.
  ccTex2F textureCoordFromAlphaPoint(CCPoint alpha);
  ccVertex2F vertexFromAlphaPoint(CCPoint alpha);
  void updateProgress();
  void updateRadial();
  void updateBar();
  void updateColor();
  void freeVertexData();
  void allocateVertexData(int count);

  int type_;
  float percentage_;
  CCSprite* sprite_;  // retained
  int vertexDataCount_;
  ccFlatVertex* vertexData_;  // owned (malloc)
  CCPoint midpoint_;
  CCPoint barChangeRate_;
};

}  // namespace canvas
