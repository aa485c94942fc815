// The particle system that draws: every live particle becomes one coloured, textured, possibly
// rotated square, all of them drawn with one indexed draw call from a vertex buffer refilled
// after every step. Emitters from property lists are made here. Main thread, GL context current.
#pragma once

#include <GLES2/gl2.h>

#include "engine/particle_nodes/CCParticleSystem.h"

namespace canvas {

class CCParticleSystemQuad : public CCParticleSystem {
 public:
  CCParticleSystemQuad();
  ~CCParticleSystemQuad() override;

  // An emitter loaded from a property list, autoreleased; null when loading fails.
  static CCParticleSystemQuad* create(const char* plistFile);

  void draw() override;
  // Grows the particle, quad and index arrays (and the GL buffers) when needed; unchanged when
  // memory runs out. Resets the emitter.
  void setTotalParticles(unsigned int total) override;
  // The whole texture; it must not be null.
  void setTexture(CCTexture2D* texture) override;
  bool initWithTotalParticles(unsigned int numberOfParticles) override;
  void updateQuadWithParticle(ccParticle* particle, const CCPoint& newPosition) override;
  void postStep() override;

  // A part of the texture, in points, for every particle.
  void setTextureWithRect(CCTexture2D* texture, const CCRectangle& rect);
  void initTexCoordsWithRect(const CCRectangle& rect);

  // For inspection: the quad of each particle slot (top-left, bottom-left, top-right,
  // bottom-right) and the index array (6 per slot).
  const ccQuad* getQuads() const { return quads_; }
  const GLushort* getIndices() const { return indices_; }

 protected:
  // Destroys a half-made emitter: off the scheduler, then released.
  static void discard(CCParticleSystem* system);

 private:
  bool allocMemory();
  void initIndices();
  void setupVBOandVAO();
  void deleteGLObjects();
  void setVertexAttributes();

  ccQuad* quads_;      // owned (malloc), one per particle slot
  GLushort* indices_;  // owned (malloc), six per particle slot
  GLuint vertexArrayObject_;
  GLuint buffersVBO_[2];  // vertex buffer, index buffer
};

// The built-in 32 x 32 fire image as a texture cached under "__firePngData"; null when it
// cannot be made.
CCTexture2D* ccParticleFireTexture();

}  // namespace canvas
