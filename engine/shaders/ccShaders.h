// The GLSL sources and names of the nine built-in programs.
#pragma once

namespace canvas {

// Program names, the keys of the shader cache.
extern const char* const kCCShader_PositionTextureColor;           // type 0
extern const char* const kCCShader_PositionTextureColorAlphaTest;  // type 1
extern const char* const kCCShader_PositionColor;                  // type 2
extern const char* const kCCShader_PositionTexture;                // type 3
extern const char* const kCCShader_PositionTexture_uColor;         // type 4
extern const char* const kCCShader_PositionTextureA8Color;         // type 5
extern const char* const kCCShader_Position_uColor;                // type 6
extern const char* const kCCShader_PositionLengthTexureColor;      // type 7
extern const char* const kCCShader_ControlSwitch;                  // type 8

constexpr int kCCShaderType_MAX = 9;

// The type's program name, vertex source and fragment source; null outside 0 to 8.
const char* ccShaderName(int type);
const char* ccShaderVertexSource(int type);
const char* ccShaderFragmentSource(int type);

}  // namespace canvas
