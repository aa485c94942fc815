// The view tree's GLES2 drawing.
#include "host/ui/ViewRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/foundation/Log.h"
#include "host/ui/Image.h"
#include "host/ui/View.h"
#include "host/ui/Window.h"

namespace host {

namespace {

// Positions arrive already in framebuffer pixels with y down, so the vertex shader only maps them
// to clip space: x from 0..width to -1..1, and y flipped so pixel row 0 lands at the top (+1).
// Example: with u_viewport (800, 600), the point (400, 150) becomes (0, 0.5).
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texcoord;
uniform vec2 u_viewport;
varying vec2 v_texcoord;
void main() {
  gl_Position = vec4(a_position.x / u_viewport.x * 2.0 - 1.0, 1.0 - a_position.y / u_viewport.y * 2.0, 0.0, 1.0);
  v_texcoord = a_texcoord;
})";

// Colours are premultiplied, so are the textures; an image is faded by the colour's alpha.
const char* kFragmentShader = R"(
precision mediump float;
uniform vec4 u_color;
uniform float u_useTexture;
uniform sampler2D u_texture;
varying vec2 v_texcoord;
void main() {
  if (u_useTexture > 0.5) gl_FragColor = texture2D(u_texture, v_texcoord) * u_color.a;
  else gl_FragColor = u_color;
})";

// Returns the shader name, or 0 once the info log has been written and the shader deleted; callers
// treat 0 as failure. The log buffer starts zeroed, so a driver that writes nothing still yields
// an empty string.
GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512] = {0};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    logWrite(std::string("ViewRenderer: shader does not compile: ") + info + "\n");
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The GL state the pass changes, read before and put back after.
struct SavedState {
  GLint program, arrayBuffer, elementBuffer, activeTexture, texture, viewport[4], scissorBox[4];
  GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEqRgb, blendEqAlpha;
  GLboolean blend, scissor, depth, cull, stencil;
  GLint unpackAlignment;

  // Runs before draw changes any state. Because draw declares it as a local, the destructor puts
  // everything back on every return path, including the early false return when the program cannot
  // be built.
  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // The texture binding is read for unit 0, the only unit the pass binds textures on (the
    // sampler is set to 0), so unit 0's binding is the one that gets overwritten and must be
    // restored.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    blend = glIsEnabled(GL_BLEND);
    scissor = glIsEnabled(GL_SCISSOR_TEST);
    depth = glIsEnabled(GL_DEPTH_TEST);
    cull = glIsEnabled(GL_CULL_FACE);
    stencil = glIsEnabled(GL_STENCIL_TEST);
  }
  ~SavedState() {
    auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    glUseProgram(program);
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
    // Unit 0 is still the active unit here, so the saved binding goes back to the unit it was read
    // from. Only after that is the caller's active unit restored; swapping these two lines would
    // put unit 0's texture on the caller's unit.
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(activeTexture);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    glBlendFuncSeparate(blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha);
    glBlendEquationSeparate(blendEqRgb, blendEqAlpha);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    set(GL_BLEND, blend);
    set(GL_SCISSOR_TEST, scissor);
    set(GL_DEPTH_TEST, depth);
    set(GL_CULL_FACE, cull);
    set(GL_STENCIL_TEST, stencil);
  }
};

}  // namespace

ViewRenderer::ViewRenderer() = default;

ViewRenderer::~ViewRenderer() {
  // The context may be gone at exit; GL names are only freed while one is current.
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.name);
  if (program_) glDeleteProgram(program_);
}

// Builds the program once and caches it. A failed compile or link leaves program_ at 0, so the
// next draw tries again and logs again. Both shaders are compiled before either result is checked,
// so each failure is logged.
bool ViewRenderer::ensureProgram() {
  if (program_) return true;
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting attached shaders only marks them; GL frees them together with the program. Nothing is
  // left over whether or not the link succeeds.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    logWrite("ViewRenderer: shader program does not link\n");
    glDeleteProgram(program);
    return false;
  }
  // Locations are looked up once per program and reused by every draw and drawQuad.
  program_ = program;
  positionAttr_ = glGetAttribLocation(program_, "a_position");
  texcoordAttr_ = glGetAttribLocation(program_, "a_texcoord");
  viewportUniform_ = glGetUniformLocation(program_, "u_viewport");
  colorUniform_ = glGetUniformLocation(program_, "u_color");
  useTextureUniform_ = glGetUniformLocation(program_, "u_useTexture");
  samplerUniform_ = glGetUniformLocation(program_, "u_texture");
  return true;
}

bool ViewRenderer::draw(Window& window, int pixelWidth, int pixelHeight) {
  // With area set to the whole framebuffer, scale_ becomes pixels per window point. Example: a 320
  // x 480 window drawn into 640 x 960 gives scale 2.
  return draw(window, pixelWidth, pixelHeight, Rect(0, 0, float(pixelWidth), float(pixelHeight)));
}

bool ViewRenderer::draw(Window& window, int pixelWidth, int pixelHeight, const Rect& area) {
  // A zero-sized framebuffer or an empty area returns false before any GL call, so no state is
  // saved or changed.
  if (pixelWidth < 1 || pixelHeight < 1 || area.isEmpty()) return false;
  window.layoutIfNeeded();
  SavedState saved;
  if (!ensureProgram()) return false;
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  Rect b = window.bounds();
  // scale_ is the horizontal pixels per point, and it is also what contentScale reports to labels.
  // The vertical scale is kept separately, so an area with a different aspect stretches the tree.
  // A window of zero width or height falls back to a scale of 1.
  scale_ = b.size.width > 0 ? area.size.width / b.size.width : 1;
  float scaleY = b.size.height > 0 ? area.size.height / b.size.height : 1;

  // SavedState does not cover per-attribute enables. Each array the caller left enabled is
  // recorded and then disabled, so glDrawArrays reads only the two arrays this pass sets. The
  // recorded arrays are enabled again after the tree is drawn.
  GLint attribs = 0;
  glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attribs);
  std::vector<GLint> attribEnabled(std::size_t(std::max(attribs, 0)), 0);
  for (GLint i = 0; i < attribs; ++i) glGetVertexAttribiv(GLuint(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &attribEnabled[i]);
  for (GLint i = 0; i < attribs; ++i) glDisableVertexAttribArray(GLuint(i));

  glUseProgram(program_);
  // With no array buffer bound, glVertexAttribPointer takes client memory pointers. drawQuad
  // relies on this when it passes its local arrays.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glViewport(0, 0, pixelWidth, pixelHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
  // Premultiplied "over" blending (src + dst x (1 - srcA)) matches the premultiplied colours and
  // textures the shader outputs.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUniform2f(viewportUniform_, float(pixelWidth), float(pixelHeight));
  // The sampler reads unit 0, which SavedState's constructor made active.
  glUniform1i(samplerUniform_, 0);
  glEnableVertexAttribArray(GLuint(positionAttr_));
  glEnableVertexAttribArray(GLuint(texcoordAttr_));

  // Window points become pixels: the bounds origin is moved to 0, the point is scaled, then it is
  // offset by the area origin. Example: bounds 320 x 480 at (0, 0), area (80, 0, 640, 960): the
  // point (10, 20) becomes (20, 40) and then (100, 40).
  Transform toPixels = Transform::translation(-b.origin.x, -b.origin.y)
                           .then(Transform::scale(scale_, scaleY))
                           .then(Transform::translation(area.origin.x, area.origin.y));
  const Rect all = area;
  // Scissoring to area keeps every draw of the pass inside it, even for views that do not clip.
  applyClip(all);
  // The loop runs over a copy of the subview list, so changes to the tree made while drawing do
  // not disturb the loop.
  for (auto& sub : std::vector<std::shared_ptr<View>>(window.subviews()))
    drawView(*sub, sub->presentationTransformToSuperview().then(toPixels), window.presentationAlpha(), all);

  glDisableVertexAttribArray(GLuint(positionAttr_));
  glDisableVertexAttribArray(GLuint(texcoordAttr_));
  for (GLint i = 0; i < attribs; ++i)
    if (attribEnabled[i]) glEnableVertexAttribArray(GLuint(i));
  // Images that died before or during the pass (labels redraw their text) give their textures back.
  pruneTextures();
  return true;
}

// Rounds outward to whole pixels and flips y for GL. Example: pixelHeight_ 960 and a clip with y
// from 100 to 300.5 give y0 100 and y1 301, so the scissor starts at row 659 with height 201. An
// inverted rect clamps to size 0, so everything is cut.
void ViewRenderer::applyClip(const Rect& clip) {
  int x0 = int(std::floor(clip.minX())), x1 = int(std::ceil(clip.maxX()));
  int y0 = int(std::floor(clip.minY())), y1 = int(std::ceil(clip.maxY()));
  glEnable(GL_SCISSOR_TEST);
  // GL counts rows from the bottom.
  glScissor(x0, pixelHeight_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Alpha multiplies down the tree. A hidden view, or one whose combined alpha is 0, skips its whole
// subtree. clip is in framebuffer pixels. For a clipping view it is narrowed to the pixel rect of
// its bounds; if nothing is left, the subtree is skipped.
void ViewRenderer::drawView(View& view, const Transform& toPixels, float parentAlpha, const Rect& clip) {
  float alpha = parentAlpha * view.presentationAlpha();
  if (view.isHidden() || alpha <= 0) return;
  Rect bounds = view.presentationBounds();
  Rect innerClip = clip;
  if (view.clipsToBounds()) {
    innerClip = clip.intersection(toPixels.applyToRect(bounds));
    if (innerClip.isEmpty()) return;
  }
  // fillRect and drawImage read these members while drawContent runs. Each child overwrites them,
  // which works because a view's own background and content are drawn before any of its children.
  current_ = toPixels;
  alpha_ = alpha;
  Color bg = view.presentationBackgroundColor();
  if (bg.a > 0) fillRect(bounds, bg);
  view.drawContent(*this);
  // The view's own background and content are drawn under the parent's scissor; only its subviews
  // get the narrowed one.
  if (view.clipsToBounds()) applyClip(innerClip);
  for (auto& sub : std::vector<std::shared_ptr<View>>(view.subviews()))
    drawView(*sub, sub->presentationTransformToSuperview().then(toPixels), alpha, innerClip);
  // Puts the parent's scissor back for the siblings drawn after this view.
  if (view.clipsToBounds()) applyClip(clip);
}

// Premultiplies by the colour's alpha times the view's combined alpha. Example: colour (1, 0, 0,
// 0.5) in a view of alpha 0.5 gives a = 0.25 and sends (0.25, 0, 0, 0.25).
void ViewRenderer::fillRect(const Rect& rect, const Color& color) {
  float a = color.a * alpha_;
  if (a <= 0) return;
  drawQuad(rect, Color{color.r * a, color.g * a, color.b * a, a}, 0);
}

// All four channels are set to a, but the shader multiplies the texel by u_color.a only. An image
// with no pixels, or one whose texture cannot be made, draws nothing.
void ViewRenderer::drawImage(const Image& image, const Rect& rect, float alpha) {
  float a = alpha * alpha_;
  if (a <= 0 || image.pixelWidth() <= 0) return;
  unsigned texture = textureFor(image);
  if (texture) drawQuad(rect, Color{a, a, a, a}, texture);
}

void ViewRenderer::drawQuad(const Rect& rect, const Color& premultiplied, unsigned texture) {
  // The corners are in triangle-strip order (min-min, max-min, min-max, max-max). Each corner is
  // transformed on its own, so a rotated or skewed view still gets the right quad.
  Point corners[4] = {current_.apply({rect.minX(), rect.minY()}), current_.apply({rect.maxX(), rect.minY()}),
                      current_.apply({rect.minX(), rect.maxY()}), current_.apply({rect.maxX(), rect.maxY()})};
  const GLfloat positions[8] = {corners[0].x, corners[0].y, corners[1].x, corners[1].y,
                                corners[2].x, corners[2].y, corners[3].x, corners[3].y};
  // Texture coordinate (0, 0) goes with the rect's minimum corner, so the first uploaded pixel row
  // is drawn at minY.
  static const GLfloat texcoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  // These point into local arrays, which is enough because GL reads client arrays while
  // glDrawArrays runs.
  glVertexAttribPointer(GLuint(positionAttr_), 2, GL_FLOAT, GL_FALSE, 0, positions);
  glVertexAttribPointer(GLuint(texcoordAttr_), 2, GL_FLOAT, GL_FALSE, 0, texcoords);
  glUniform4f(colorUniform_, premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a);
  glUniform1f(useTextureUniform_, texture ? 1.0f : 0.0f);
  if (texture) glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The cache is keyed by address. The weak pointer shows whether the entry still belongs to this
// image or to a dead one whose address was reused, in which case the stale texture is dropped and
// a new one is uploaded.
unsigned ViewRenderer::textureFor(const Image& image) {
  auto it = textures_.find(&image);
  if (it != textures_.end()) {
    if (it->second.image.lock().get() == &image) return it->second.name;
    glDeleteTextures(1, &it->second.name);  // an old image's address came back
    textures_.erase(it);
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  // If GL gives no name, 0 is returned and drawImage skips the image.
  if (!name) return 0;
  glBindTexture(GL_TEXTURE_2D, name);
  // An alignment of 1 reads rows of any width tightly packed. SavedState restores the caller's
  // alignment afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping and a min filter without mipmaps are what GLES2 requires for textures whose sides are
  // not powers of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.pixelWidth(), image.pixelHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels().data());
  Texture t;
  // A weak pointer lets pruneTextures see when the image is gone without keeping the image alive.
  t.image = std::static_pointer_cast<const Image>(image.weak_from_this().lock());
  t.name = name;
  textures_[&image] = t;
  return name;
}

// Frees the texture of each image that no longer exists and erases its entry. Entries for living
// images stay cached across passes.
void ViewRenderer::pruneTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.image.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace host
