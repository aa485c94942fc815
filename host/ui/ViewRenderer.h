// The view layer's own small GLES2 pass: after the game's frame and before the swap, it draws a
// window's view tree over whatever the bound framebuffer holds (background fills, images and
// label text, each faded by the alpha of its views, clipped where views clip). It saves and
// restores every piece of GL state it touches, so the engine's own state cache stays right.
// Textures of images are made on first use and dropped when their image is gone. Needs a
// current GLES2 context; main thread only.
#pragma once

#include <map>
#include <memory>

#include "host/ui/Geometry.h"
#include "host/ui/ViewPainter.h"

namespace host {

class Image;
class View;
class Window;

class ViewRenderer : public ViewPainter {
 public:
  ViewRenderer();
  ~ViewRenderer() override;
  ViewRenderer(const ViewRenderer&) = delete;
  ViewRenderer& operator=(const ViewRenderer&) = delete;

  // Lays out and draws the window's tree into the bound framebuffer of pixelWidth x pixelHeight
  // (the window's bounds fill it). False (and a log line) when the shader cannot be built.
  bool draw(Window& window, int pixelWidth, int pixelHeight);
  // The same with the window's bounds filling area (framebuffer pixels, y down) of the
  // framebuffer: the game's picture where it is fitted into a larger or smaller drawable. Nothing
  // is drawn outside area.
  bool draw(Window& window, int pixelWidth, int pixelHeight, const Rect& area);

  float contentScale() const override { return scale_; }
  void fillRect(const Rect& rect, const Color& color) override;
  void drawImage(const Image& image, const Rect& rect, float alpha) override;

  // Textures held now (tests check that dead images release theirs).
  std::size_t textureCount() const { return textures_.size(); }

 private:
  struct Texture {
    std::weak_ptr<const Image> image;
    unsigned name = 0;
  };
  bool ensureProgram();
  void drawView(View& view, const Transform& toPixels, float alpha, const Rect& clip);
  void drawQuad(const Rect& rect, const Color& premultiplied, unsigned texture);
  unsigned textureFor(const Image& image);
  void pruneTextures();
  void applyClip(const Rect& clip);

  unsigned program_ = 0;
  int positionAttr_ = -1, texcoordAttr_ = -1;
  int viewportUniform_ = -1, colorUniform_ = -1, useTextureUniform_ = -1, samplerUniform_ = -1;
  std::map<const Image*, Texture> textures_;
  // The view being drawn: from its bounds to framebuffer pixels, its alpha and clip.
  Transform current_;
  float alpha_ = 1;
  float scale_ = 1;
  int pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace host
