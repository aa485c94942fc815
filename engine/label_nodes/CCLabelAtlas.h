// A label drawn from a character map: a texture of equally sized cells, one cell per character
// code counted from a start character, one quad per byte of text, all drawn by the atlas node in
// one call. The director's statistics display is made of these.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CCProtocols.h"
#include "engine/misc/CCAtlasNode.h"

namespace canvas {

class CCTexture2D;

class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
 public:
  CCLabelAtlas();
  ~CCLabelAtlas() override;

  // Autoreleased; null when initialisation fails.
  static CCLabelAtlas* create(const char* text, CCTexture2D* texture, unsigned int itemWidth,
                              unsigned int itemHeight, unsigned int startCharMap);
  // False without a texture, or when the texture is narrower than one cell.
  bool initWithString(const char* text, CCTexture2D* texture, unsigned int itemWidth, unsigned int itemHeight,
                      unsigned int startCharMap);

  void updateAtlasValues() override;
  void setString(const char* text) override;
  const char* getString() override { return string_.c_str(); }

 private:
  std::string string_;
  uint8_t mapStartChar_;
};

}  // namespace canvas
