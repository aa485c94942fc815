// The plain records shared by every drawing class: colours, vertices, texture coordinates, the
// interleaved vertex and quad records handed to GL byte for byte, the blend pair, text alignments,
// vertex-attribute numbering and the system-font request. Values only; no behaviour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/CCGeometry.h"

namespace canvas {

struct ccColor3B {
  uint8_t r, g, b;
};

struct ccColor4B {
  uint8_t r, g, b, a;
};

// Channels from 0 to 1.
struct ccColor4F {
  float r, g, b, a;
};

struct ccVertex2F {
  float x, y;
};

struct ccVertex3F {
  float x, y, z;
};

// Texture coordinates, 0 to 1 across the texture's pixel size.
struct ccTex2F {
  float u, v;
};

// One interleaved vertex: position at 0, colour at 12, texture coordinates at 16.
struct ccQuadVertex {
  ccVertex3F vertices;
  ccColor4B colors;
  ccTex2F texCoords;
};

// Vertex order is top-left, bottom-left, top-right, bottom-right (not clockwise); the texture
// atlas's index generation relies on it.
struct ccQuad {
  ccQuadVertex tl;
  ccQuadVertex bl;
  ccQuadVertex tr;
  ccQuadVertex br;
};

// A 2D interleaved vertex: position at 0, colour at 8, texture coordinates at 12.
struct ccFlatVertex {
  ccVertex2F vertices;
  ccColor4B colors;
  ccTex2F texCoords;
};

// GL blend factors (source, destination).
struct ccBlendFunc {
  uint32_t src;
  uint32_t dst;
};

// The layouts above are uploaded to GL as they stand.
static_assert(sizeof(ccColor3B) == 3 && sizeof(ccColor4B) == 4 && sizeof(ccColor4F) == 16, "colour sizes");
static_assert(sizeof(ccVertex2F) == 8 && sizeof(ccVertex3F) == 12 && sizeof(ccTex2F) == 8, "vertex sizes");
static_assert(sizeof(ccQuadVertex) == 24 && offsetof(ccQuadVertex, colors) == 12 &&
                  offsetof(ccQuadVertex, texCoords) == 16,
              "ccQuadVertex layout");
static_assert(sizeof(ccQuad) == 96 && offsetof(ccQuad, bl) == 24 && offsetof(ccQuad, tr) == 48 &&
                  offsetof(ccQuad, br) == 72,
              "ccQuad layout");
static_assert(sizeof(ccFlatVertex) == 20 && offsetof(ccFlatVertex, colors) == 8 &&
                  offsetof(ccFlatVertex, texCoords) == 12,
              "ccFlatVertex layout");
static_assert(sizeof(ccBlendFunc) == 8, "ccBlendFunc layout");

bool operator==(const ccColor3B& a, const ccColor3B& b);
bool operator!=(const ccColor3B& a, const ccColor3B& b);
bool operator==(const ccColor4B& a, const ccColor4B& b);
bool operator!=(const ccColor4B& a, const ccColor4B& b);
bool operator==(const ccColor4F& a, const ccColor4F& b);
bool operator!=(const ccColor4F& a, const ccColor4F& b);
bool operator==(const ccBlendFunc& a, const ccBlendFunc& b);
bool operator!=(const ccBlendFunc& a, const ccBlendFunc& b);

// Byte channels to float channels: value / 255.
ccColor4F ccColor4FFromColor4B(const ccColor4B& color);

// Vertex attribute indices shared by every program and draw call.
enum : uint32_t {
  kCCVertexAttribPosition = 0,
  kCCVertexAttribColor = 1,
  kCCVertexAttribTexCoords = 2,
};

// Bits of the flag word handed to the GL state cache's attribute switch.
enum : uint32_t {
  kCCVertexAttribFlagNone = 0,
  kCCVertexAttribFlagPosition = 1,
  kCCVertexAttribFlagColor = 2,
  kCCVertexAttribFlagTexCoords = 4,
  kCCVertexAttribFlagPosColorTex = 7,
};

// Attribute names bound in the programs.
constexpr const char* kCCAttributeNamePosition = "a_position";
constexpr const char* kCCAttributeNameColor = "a_color";
constexpr const char* kCCAttributeNameTexCoord = "a_texCoord";

// Horizontal text alignment (signed 32-bit).
enum CCTextAlignment : int32_t {
  kCCTextAlignmentLeft = 0,
  kCCTextAlignmentCenter = 1,
  kCCTextAlignmentRight = 2,
};

// Vertical text alignment (signed 32-bit); other values make string textures fail.
enum CCVerticalTextAlignment : int32_t {
  kCCVerticalTextAlignmentTop = 0,
  kCCVerticalTextAlignmentCenter = 1,
  kCCVerticalTextAlignmentBottom = 2,
};

struct ccFontShadow {
  bool enabled = false;
  CCExtent offset;
  float blur = 0.0f;
  float opacity = 0.0f;
};

struct ccFontStroke {
  bool enabled = false;
  ccColor3B color = {0, 0, 0};
  float size = 0.0f;
};

// The system-font text request handed to the texture's string initialiser.
struct ccFontDefinition {
  std::string fontName;
  int32_t fontSize = 0;
  CCTextAlignment alignment = kCCTextAlignmentCenter;
  CCVerticalTextAlignment vertAlignment = kCCVerticalTextAlignmentTop;
  // (0, 0) sizes the texture to fit the text.
  CCExtent dimensions;
  ccColor3B fontFillColor = {255, 255, 255};
  ccFontShadow shadow;
  ccFontStroke stroke;
};

}  // namespace canvas
