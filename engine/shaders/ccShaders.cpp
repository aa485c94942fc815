// The built-in GLSL ES 1.00 sources. The compiler prepends the default float precision and the
// built-in uniform block (CCGLProgram::compileShader).
#include "engine/shaders/ccShaders.h"

namespace canvas {

// Each name is a shader-cache key. kPrograms refers to these variables by address, so the table
// and the exported names always agree.
const char* const kCCShader_PositionTextureColor = "ShaderPositionTextureColor";
const char* const kCCShader_PositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
const char* const kCCShader_PositionColor = "ShaderPositionColor";
const char* const kCCShader_PositionTexture = "ShaderPositionTexture";
const char* const kCCShader_PositionTexture_uColor = "ShaderPositionTexture_uColor";
const char* const kCCShader_PositionTextureA8Color = "ShaderPositionTextureA8Color";
const char* const kCCShader_Position_uColor = "ShaderPosition_uColor";
const char* const kCCShader_PositionLengthTexureColor = "ShaderPositionLengthTextureColor";
const char* const kCCShader_ControlSwitch = "Shader_ControlSwitch";

namespace {

// Position, texture coordinates and colour in; colour and texture coordinates out (types 0, 1, 5, 8).
const char* const kVertPositionTextureColor = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Multiplies the texel by the interpolated vertex colour, channel by channel. For example, vertex
// colour (1, 1, 1, 0.5) halves the texel's alpha.
const char* const kFragPositionTextureColor = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// Discards fragments whose texel alpha is at or below CC_alpha_value. With 0.5, a texel of alpha
// 0.5 is dropped and one of 0.51 is kept, then tinted by the vertex colour.
const char* const kFragPositionTextureColorAlphaTest = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float CC_alpha_value;
void main()
{
    vec4 texColor = texture2D(CC_Texture0, v_texCoord);
    if (texColor.a <= CC_alpha_value)
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

// Position and vertex colour only; no texture coordinates are passed on.
const char* const kVertPositionColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// Writes the interpolated vertex colour unchanged.
const char* const kFragPositionColor = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

// Position and texture coordinates only; no colour attribute.
const char* const kVertPositionTexture = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// Outputs the texel as it is, with no tint.
const char* const kFragPositionTexture = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

// Tints every texel by the one uniform colour u_color, shared by the whole draw instead of set per
// vertex.
const char* const kFragPositionTexture_uColor = R"(
#ifdef GL_ES
precision lowp float;
#endif
uniform vec4 u_color;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color;
}
)";

// Reads only the texture's alpha; RGB comes from the vertex colour. Vertex colour (1, 0, 0, 1)
// with texel alpha 0.25 gives (1, 0, 0, 0.25).
const char* const kFragPositionTextureA8Color = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";

// Colour and point size come from uniforms, so every vertex of a draw gets the same colour.
// gl_PointSize takes effect when points are drawn.
const char* const kVertPosition_uColor = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// Passes the uniform colour from the vertex stage through unchanged.
const char* const kFragPosition_uColor = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

// Premultiplies the vertex colour by its alpha: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
const char* const kVertPositionLengthTextureColor = R"(
#ifdef GL_ES
attribute mediump vec4 a_position;
attribute mediump vec2 a_texcoord;
attribute mediump vec4 a_color;
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texcoord;
    gl_Position = CC_MVPMatrix * a_position;
}
)";

// step(0.0, 1.0 - length(v_texcoord)) is 1 inside or on the unit circle and 0 outside. Texcoord
// (0.6, 0.8), length 1.0, keeps the colour; (1, 1), length about 1.41, gives transparent black.
const char* const kFragPositionLengthTextureColor = R"(
#ifdef GL_ES
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main()
{
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

// Takes RGB from u_texture and multiplies its alpha by u_mask's alpha. Texel alpha 0.8 with mask
// alpha 0.5 gives 0.4, and the result is then tinted by the vertex colour.
const char* const kFragControlSwitch = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
void main()
{
    vec4 texColor = texture2D(u_texture, v_texCoord);
    vec4 maskColor = texture2D(u_mask, v_texCoord);
    vec4 finalColor = vec4(texColor.r, texColor.g, texColor.b, maskColor.a * texColor.a);
    gl_FragColor = v_fragmentColor * finalColor;
}
)";

// name points at the exported name variable and is read when asked for, so the table carries the
// same pointer the exported constant holds.
struct Program {
  const char* const* name;
  const char* vertex;
  const char* fragment;
};

// Indexed by shader type 0 to 8, in the order of the type numbers listed in ccShaders.h. Several
// programs share one vertex source.
const Program kPrograms[kCCShaderType_MAX] = {
    {&kCCShader_PositionTextureColor, kVertPositionTextureColor, kFragPositionTextureColor},
    {&kCCShader_PositionTextureColorAlphaTest, kVertPositionTextureColor, kFragPositionTextureColorAlphaTest},
    {&kCCShader_PositionColor, kVertPositionColor, kFragPositionColor},
    {&kCCShader_PositionTexture, kVertPositionTexture, kFragPositionTexture},
    {&kCCShader_PositionTexture_uColor, kVertPositionTexture, kFragPositionTexture_uColor},
    {&kCCShader_PositionTextureA8Color, kVertPositionTextureColor, kFragPositionTextureA8Color},
    {&kCCShader_Position_uColor, kVertPosition_uColor, kFragPosition_uColor},
    {&kCCShader_PositionLengthTexureColor, kVertPositionLengthTextureColor, kFragPositionLengthTextureColor},
    {&kCCShader_ControlSwitch, kVertPositionTextureColor, kFragControlSwitch},
};

}  // namespace

const char* ccShaderName(int type) {
  // The range check makes -1 or 9 answer null instead of reading outside kPrograms. The same check
  // is used by the two functions below.
  return type >= 0 && type < kCCShaderType_MAX ? *kPrograms[type].name : nullptr;
}
const char* ccShaderVertexSource(int type) {
  return type >= 0 && type < kCCShaderType_MAX ? kPrograms[type].vertex : nullptr;
}
const char* ccShaderFragmentSource(int type) {
  return type >= 0 && type < kCCShaderType_MAX ? kPrograms[type].fragment : nullptr;
}

}  // namespace canvas
