// A growable array of textured quads sharing one texture, mirrored in a GL vertex buffer, with a
// fixed index buffer (two triangles per quad) and, where the driver offers it, a vertex array
// object binding the three vertex attributes. The quad array is uploaded lazily when drawn after
// a change, through a write-only mapping of fresh storage when the driver can map buffers, else
// by a plain upload. Indices are 16-bit up to 16384 quads; beyond that the
// atlas takes 32-bit indices where the GL reports GL_OES_element_index_uint, and refuses the
// capacity elsewhere (maxCapacity).
// Main thread, GL context current.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/base/CCObject.h"
#include "engine/base/ccTypes.h"

namespace canvas {

class CCTexture2D;

class CCTextureAtlas : public CCObject {
 public:
  CCTextureAtlas();
  ~CCTextureAtlas() override;

  // Autoreleased; null when initialisation fails.
  static CCTextureAtlas* create(CCTexture2D* texture, unsigned int capacity);
  bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

  virtual unsigned int getTotalQuads() { return totalQuads; }
  virtual unsigned int getCapacity() { return capacity; }
  virtual CCTexture2D* getTexture() { return texture; }
  // Retains the new texture before releasing the old one.
  virtual void setTexture(CCTexture2D* texture);
  // Marks the atlas changed and hands out the quad array for writing.
  virtual ccQuad* getQuads();
  // Replaces the array pointer (no copy; the dirty flag is left alone).
  virtual void setQuads(ccQuad* quads);

  void updateQuad(const ccQuad* quad, unsigned int index);
  void insertQuad(const ccQuad* quad, unsigned int index);
  void removeQuadAtIndex(unsigned int index);
  void removeAllQuads();
  void increaseTotalQuadsWith(unsigned int amount);
  // False (and an empty atlas of capacity 0) when memory runs out; false with nothing changed
  // for a capacity beyond maxCapacity.
  bool resizeCapacity(unsigned int newCapacity);
  // The largest capacity the current GL allows: 16384 with 16-bit indices, more with 32-bit ones.
  static unsigned int maxCapacity();

  void drawQuads();
  void drawNumberOfQuads(unsigned int count, unsigned int start);
  // Uploads the quads now when they changed since the last upload (drawing does it by itself;
  // the benchmarks call this to time the upload apart from the draw).
  void commitQuads();

  // The index array (6 per quad of capacity): 16-bit, or null while the indices are 32-bit
  // (getWideIndices, above 16384 quads). And whether a change awaits upload.
  const GLushort* getIndices() const { return indices; }
  const GLuint* getWideIndices() const { return wideIndices; }
  bool isDirty() const { return dirty; }
  // Whether this atlas uses a vertex array object / buffer mapping on this driver.
  bool usesVertexArrayObject() const { return vaoSupported; }
  bool usesBufferMapping() const { return mapSupported; }

 protected:
  void setupIndices();
  void setupBuffers();
  void mapBuffers();
  void setupVertexAttributes();
  void uploadQuads(unsigned int count);
  // Frees the index array and allocates one of the width the capacity needs; false when memory runs out.
  bool allocateIndices();
  GLsizeiptr indexBytes() const;
  const void* indexArray() const;
  // Sets vaoSupported and mapSupported from the driver's extensions (called by initWithTexture).
  virtual void detectGLExtensions();

  GLushort* indices;     // owned (malloc); null while the indices are 32-bit
  GLuint* wideIndices;   // owned (malloc); only above 16384 quads
  GLuint vertexArrayObject;
  GLuint buffersVBO[2];  // vertex buffer, index buffer
  bool dirty;
  unsigned int totalQuads;
  unsigned int capacity;
  CCTexture2D* texture;  // retained
  ccQuad* quads;         // owned (malloc)
  bool vaoSupported;
  bool mapSupported;
};

}  // namespace canvas
