// Character-map label: one quad per byte, cut from the map's cells.
#include "engine/label_nodes/CCLabelAtlas.h"

#include <climits>

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"

namespace canvas {

CCLabelAtlas::CCLabelAtlas() : mapStartChar_(0) {}

CCLabelAtlas::~CCLabelAtlas() = default;

CCLabelAtlas* CCLabelAtlas::create(const char* text, CCTexture2D* texture, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
  auto* label = new CCLabelAtlas();
  if (label->initWithString(text, texture, itemWidth, itemHeight, startCharMap)) {
    label->autorelease();
    return label;
  }
  delete label;
  return nullptr;
}

bool CCLabelAtlas::initWithString(const char* text, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
  if (!texture || itemWidth == 0 || itemHeight == 0) {
    CCLog("Character map: no texture or an empty cell");
    return false;
  }
  // A map narrower than one cell has no cell to cut (and no cells per row to divide by).
  const float mapWidth =
      ignoreContentScaleFactor_ ? texture->getContentSizeInPixels().width : texture->getContentSize().width;
  // With ignoreContentScaleFactor_ the width is measured in pixels, else in points; a 100-wide map
  // with 128-wide cells gives 100/128 = 0.78, truncated to 0, and is refused.
  if (static_cast<unsigned int>(mapWidth / static_cast<float>(itemWidth)) == 0) {
    CCLog("Character map: the texture is narrower than one %u-wide cell", itemWidth);
    return false;
  }
  if (!text) text = "";
  // The atlas is sized for one quad per byte of the text; setString grows it later when needed.
  if (!initWithTexture(texture, itemWidth, itemHeight, static_cast<unsigned int>(std::string(text).size())))
    return false;
  // Only the low 8 bits of startCharMap are kept, matching the byte-wide codes read from the text.
  mapStartChar_ = static_cast<uint8_t>(startCharMap);
  setString(text);
  return true;
}

void CCLabelAtlas::setString(const char* text) {
  const std::string next = text ? text : "";
  // The resize is tried only when the text outgrows the capacity, and the UINT_MAX check comes
  // first so the cast cannot truncate.
  if (next.size() > textureAtlas_->getCapacity() &&
      (next.size() > UINT_MAX || !textureAtlas_->resizeCapacity(static_cast<unsigned int>(next.size())))) {
    // More quads than the atlas can hold: the text is refused and the old one stays, as long as
    // the atlas still holds it (a failed allocation leaves it empty).
    CCLog("Character map: a %zu-character text does not fit the atlas; the text is not changed", next.size());
    if (string_.size() > textureAtlas_->getCapacity()) {
      string_.clear();
      setContentSize(CCExtent(0, static_cast<float>(itemHeight_)));
      setQuadsToDraw(0);
    }
    return;
  }
  string_ = next;
  const auto n = static_cast<unsigned int>(string_.size());
  updateAtlasValues();
  // Content width is n cells of itemWidth_; for 5 bytes and 16-wide cells it is 80.
  setContentSize(CCExtent(static_cast<float>(n * itemWidth_), static_cast<float>(itemHeight_)));
  setQuadsToDraw(n);
}

void CCLabelAtlas::updateAtlasValues() {
  const auto n = static_cast<unsigned int>(string_.size());
  CCTexture2D* texture = textureAtlas_->getTexture();
  // Texture coordinates are fractions of the texture's pixel size, so the cell size is scaled to
  // pixels by the content scale factor unless ignoreContentScaleFactor_ is set.
  const float textureWide = static_cast<float>(texture->getPixelsWide());
  const float textureHigh = static_cast<float>(texture->getPixelsHigh());
  float cellWide = static_cast<float>(itemWidth_);
  float cellHigh = static_cast<float>(itemHeight_);
  if (!ignoreContentScaleFactor_) {
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    cellWide *= scale;
    cellHigh *= scale;
  }
  // No texel inset: coordinates run from cell edge to cell edge.
  ccQuad* quads = textureAtlas_->getQuads();
  const ccColor4B colour = {displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
  for (unsigned int i = 0; i < n; ++i) {
    // The byte minus mapStartChar_ wraps within 0-255: with start '0' (48), the byte '5' (53)
    // gives code 5, and a byte below the start wraps to a high code.
    const unsigned int code = static_cast<uint8_t>(static_cast<uint8_t>(string_[i]) - mapStartChar_);
    const unsigned int row = code % itemsPerRow_;
    const unsigned int column = code / itemsPerRow_;
    // With itemsPerRow_ 4, code 5 gives row 1 and column 1; for 16-pixel cells in a 64-pixel-wide
    // texture left is 0.25 and right 0.5.
    const float left = static_cast<float>(row) * cellWide / textureWide;
    const float right = left + cellWide / textureWide;
    const float top = static_cast<float>(column) * cellHigh / textureHigh;
    const float bottom = top + cellHigh / textureHigh;

    ccQuad& quad = quads[i];
    quad.tl.texCoords = {left, top};
    quad.tr.texCoords = {right, top};
    quad.bl.texCoords = {left, bottom};
    quad.br.texCoords = {right, bottom};
    // Vertices are in the label's own space: byte i spans x from i*itemWidth_ to (i+1)*itemWidth_
    // and y from 0 to itemHeight_.
    const auto x0 = static_cast<float>(i * itemWidth_);
    const auto x1 = static_cast<float>(i * itemWidth_ + itemWidth_);
    const auto y1 = static_cast<float>(itemHeight_);
    quad.bl.vertices = {x0, 0, 0};
    quad.br.vertices = {x1, 0, 0};
    quad.tl.vertices = {x0, y1, 0};
    quad.tr.vertices = {x1, y1, 0};
    quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = colour;
  }
  if (n > 0) {
    textureAtlas_->getQuads();  // marks the atlas changed
    const unsigned int total = textureAtlas_->getTotalQuads();
    // The total quad count only grows here; setQuadsToDraw in setString decides how many are
    // drawn.
    if (n > total) textureAtlas_->increaseTotalQuadsWith(n - total);
  }
}

}  // namespace canvas
