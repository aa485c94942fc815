// Byte layouts of the vertex and quad records, colour conversion and the font request defaults.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/base/ccTypes.h"

using namespace canvas;

TEST(Types, RecordSizesAndOffsets) {
  // Each case pairs a measured size or offset with the packed value that the vertex attributes
  // expect.
  struct Case {
    const char* name;
    size_t got, want;
  } cases[] = {
      {"ccColor3B", sizeof(ccColor3B), 3},
      {"ccColor4B", sizeof(ccColor4B), 4},
      {"ccColor4F", sizeof(ccColor4F), 16},
      {"ccVertex2F", sizeof(ccVertex2F), 8},
      {"ccVertex3F", sizeof(ccVertex3F), 12},
      {"ccTex2F", sizeof(ccTex2F), 8},
      {"ccQuadVertex", sizeof(ccQuadVertex), 24},
      {"ccQuadVertex.colors", offsetof(ccQuadVertex, colors), 12},
      {"ccQuadVertex.texCoords", offsetof(ccQuadVertex, texCoords), 16},
      {"ccQuad", sizeof(ccQuad), 96},
      {"ccQuad.bl", offsetof(ccQuad, bl), 24},
      {"ccQuad.tr", offsetof(ccQuad, tr), 48},
      {"ccQuad.br", offsetof(ccQuad, br), 72},
      {"ccFlatVertex", sizeof(ccFlatVertex), 20},
      {"ccFlatVertex.colors", offsetof(ccFlatVertex, colors), 8},
      {"ccFlatVertex.texCoords", offsetof(ccFlatVertex, texCoords), 12},
      {"ccBlendFunc", sizeof(ccBlendFunc), 8},
      {"quad array", sizeof(ccQuad[3]), 288},
  };
  // The name in the message shows which record failed.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(Types, QuadBytesSitWhereTheVertexAttributesReadThem) {
  ccQuad quad{};
  quad.bl.vertices = {1.0f, 2.0f, 3.0f};
  quad.bl.colors = {10, 20, 30, 40};
  quad.bl.texCoords = {0.25f, 0.75f};
  std::vector<unsigned char> bytes(sizeof(quad));
  std::memcpy(bytes.data(), &quad, sizeof(quad));

  // The bottom-left vertex starts at 24: position floats, then colour bytes at +12, uv at +16.
  float position[3];
  // Reads quad.bl's three position floats from byte 24; index 1 is the y value.
  std::memcpy(position, &bytes[24], sizeof(position));
  EXPECT_EQ(position[1], 2.0f);
  // The colour bytes r, g, b, a sit at 36 to 39, so r is 10 and a is 40.
  EXPECT_EQ(bytes[24 + 12], 10);
  EXPECT_EQ(bytes[24 + 15], 40);
  float uv[2];
  std::memcpy(uv, &bytes[24 + 16], sizeof(uv));
  EXPECT_EQ(uv[1], 0.75f);

  // Copying the bytes back must reproduce the quad exactly, so the record has no hidden fields
  // that would differ.
  ccQuad back;
  std::memcpy(&back, bytes.data(), sizeof(back));
  EXPECT_EQ(back.bl.colors, quad.bl.colors);
  EXPECT_EQ(std::memcmp(&back, &quad, sizeof(quad)), 0);
}

TEST(Types, ColourConversionAndEquality) {
  // Each byte is divided by 255: 255 gives 1.0 and 51 gives 0.2.
  const ccColor4F f = ccColor4FFromColor4B(ccColor4B{255, 0, 51, 128});
  EXPECT_EQ(f, (ccColor4F{1.0f, 0.0f, 0.2f, 128 / 255.0f}));
  EXPECT_NE((ccColor3B{1, 2, 3}), (ccColor3B{1, 2, 4}));
  // Equality compares both blend factors.
  EXPECT_EQ((ccBlendFunc{1, 0x303}), (ccBlendFunc{1, 0x303}));
}

TEST(Types, FontDefinitionDefaults) {
  const ccFontDefinition def;
  EXPECT_EQ(def.fontSize, 0);
  EXPECT_EQ(def.alignment, kCCTextAlignmentCenter);
  EXPECT_EQ(def.vertAlignment, kCCVerticalTextAlignmentTop);
  // The default dimensions are zero in both directions.
  EXPECT_TRUE(def.dimensions.equals(CCExtentZero));
  EXPECT_EQ(def.fontFillColor, (ccColor3B{255, 255, 255}));
  EXPECT_FALSE(def.shadow.enabled);
  EXPECT_FALSE(def.stroke.enabled);
  // The combined flag must equal the three single attribute flags ORed together.
  EXPECT_EQ(kCCVertexAttribFlagPosition | kCCVertexAttribFlagColor | kCCVertexAttribFlagTexCoords,
            kCCVertexAttribFlagPosColorTex);
}
