// The base of nodes that draw many equally sized tiles cut from one texture in a single draw
// call: it owns a texture atlas of quads, knows the tile size and how many tiles fit across and
// down the texture, and tints the whole batch through the program's "u_color" uniform. It never
// fills quads itself; subclasses do, in updateAtlasValues.
#pragma once

#include <GLES2/gl2.h>

#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/nodes/CCNodeRGBA.h"

namespace canvas {

class CCTexture2D;
class CCTextureAtlas;

class CCAtlasNode : public CCNodeRGBA, public CCTextureProtocol {
 public:
  CCAtlasNode();
  ~CCAtlasNode() override;

  // False when the atlas cannot be made.
  bool initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                       unsigned int itemsToRender);

  void draw() override;
  void setOpacity(uint8_t opacity) override;
  // The colour as set, before premultiplying by the opacity.
  const ccColor3B& getColor() override;
  void setColor(const ccColor3B& color) override;
  void setOpacityModifyRGB(bool value) override;
  bool isOpacityModifyRGB() override;

  virtual CCTextureAtlas* getTextureAtlas();
  virtual void setTextureAtlas(CCTextureAtlas* atlas);
  ccBlendFunc getBlendFunc() override;
  void setBlendFunc(ccBlendFunc blendFunc) override;
  virtual unsigned int getQuadsToDraw();
  virtual void setQuadsToDraw(unsigned int quadsToDraw);
  // Subclasses fill the quads; this one does nothing.
  virtual void updateAtlasValues();
  CCTexture2D* getTexture() override;
  void setTexture(CCTexture2D* texture) override;

  // Counts rows and columns in pixels instead of points at the next initialisation.
  void setIgnoreContentScaleFactor(bool ignore) { ignoreContentScaleFactor_ = ignore; }
  unsigned int getItemsPerRow() const { return itemsPerRow_; }
  unsigned int getItemsPerColumn() const { return itemsPerColumn_; }
  unsigned int getItemWidth() const { return itemWidth_; }
  unsigned int getItemHeight() const { return itemHeight_; }

 protected:
  unsigned int itemsPerRow_;
  unsigned int itemsPerColumn_;
  unsigned int itemWidth_;
  unsigned int itemHeight_;
  ccColor3B colorUnmodified_;
  CCTextureAtlas* textureAtlas_;  // retained
  bool opacityModifyRGB_;
  ccBlendFunc blendFunc_;
  unsigned int quadsToDraw_;
  GLint uniformColor_;
  bool ignoreContentScaleFactor_;
};

}  // namespace canvas
