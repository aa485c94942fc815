// Quad storage, GL buffers and drawing of the texture atlas.
#include "engine/textures/CCTextureAtlas.h"

#include <GLES2/gl2ext.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/base/CCConfiguration.h"
#include "engine/director/ccTimeValue.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/ccQuadBuffers.h"
#include "host/gl/GLProc.h"

namespace canvas {

namespace {

// Extension entry points, looked up once; null when the driver lacks them.
struct AtlasGLProcs {
  // Each pointer stays null when glProcAddress finds no entry point; detectGLExtensions needs both
  // members of a pair before it uses either.
  PFNGLGENVERTEXARRAYSOESPROC genVertexArrays = nullptr;
  PFNGLDELETEVERTEXARRAYSOESPROC deleteVertexArrays = nullptr;
  PFNGLMAPBUFFEROESPROC mapBuffer = nullptr;
  PFNGLUNMAPBUFFEROESPROC unmapBuffer = nullptr;
};

const AtlasGLProcs& procs() {
  // A function-local static, so the lookups run on the first call only and every later call
  // returns the same struct; the GL context must already be current on that first call.
  static const AtlasGLProcs p = [] {
    AtlasGLProcs q;
    q.genVertexArrays = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(host::glProcAddress("glGenVertexArraysOES"));
    q.deleteVertexArrays =
        reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(host::glProcAddress("glDeleteVertexArraysOES"));
    q.mapBuffer = reinterpret_cast<PFNGLMAPBUFFEROESPROC>(host::glProcAddress("glMapBufferOES"));
    q.unmapBuffer = reinterpret_cast<PFNGLUNMAPBUFFEROESPROC>(host::glProcAddress("glUnmapBufferOES"));
    return q;
  }();
  return p;
}

// 16-bit indices reach 65536 vertices, four per quad.
constexpr unsigned int kMaxQuads16 = 16384;
// With 32-bit indices the limit is memory: about 100 MB of quads.
constexpr unsigned int kMaxQuads32 = 1u << 20;

}  // namespace

// Every pointer starts null and every GL name 0, so the destructor touches no GL object when
// initWithTexture was never called or failed before setupBuffers.
CCTextureAtlas::CCTextureAtlas()
    : indices(nullptr),
      wideIndices(nullptr),
      vertexArrayObject(0),
      buffersVBO{0, 0},
      dirty(false),
      totalQuads(0),
      capacity(0),
      texture(nullptr),
      quads(nullptr),
      vaoSupported(false),
      mapSupported(false) {}

// glDeleteBuffers is skipped only when both buffer names are 0; with VAO support the VAO is
// deleted when one was made, and VAO 0 is then bound through the state cache.
CCTextureAtlas::~CCTextureAtlas() {
  std::free(quads);
  std::free(indices);
  std::free(wideIndices);
  if (buffersVBO[0] || buffersVBO[1]) glDeleteBuffers(2, buffersVBO);
  if (vaoSupported) {
    if (vertexArrayObject) procs().deleteVertexArrays(1, &vertexArrayObject);
    ccGLBindVAO(0);
  }
  if (texture) texture->release();
}

// Two-phase construction: on failure the new object's only reference is released, and the
// destructor copes with fields that initWithTexture left null or 0.
CCTextureAtlas* CCTextureAtlas::create(CCTexture2D* texture, unsigned int capacity) {
  auto* atlas = new CCTextureAtlas();
  if (atlas->initWithTexture(texture, capacity)) {
    atlas->autorelease();
    return atlas;
  }
  atlas->release();
  return nullptr;
}

// Asked of the shared configuration on each call: 1048576 quads (1u << 20) when
// GL_OES_element_index_uint is listed, else 16384.
unsigned int CCTextureAtlas::maxCapacity() {
  return CCConfiguration::sharedConfiguration()->hasGLExtension("GL_OES_element_index_uint") ? kMaxQuads32
                                                                                            : kMaxQuads16;
}

// The width follows the capacity alone: up to 16384 quads take GLushort, from 16385 up GLuint.
// E.g. capacity 20000 gives 120000 GLuint entries. Capacity 0 still allocates one zeroed element,
// so a successful call never leaves both arrays null.
bool CCTextureAtlas::allocateIndices() {
  std::free(indices);
  std::free(wideIndices);
  indices = nullptr;
  wideIndices = nullptr;
  const size_t count = capacity ? size_t(capacity) * 6 : 1;
  if (capacity > kMaxQuads16) {
    wideIndices = static_cast<GLuint*>(std::calloc(count, sizeof(GLuint)));
    return wideIndices != nullptr;
  }
  indices = static_cast<GLushort*>(std::calloc(count, sizeof(GLushort)));
  return indices != nullptr;
}

// Six indices per quad of capacity in the current width; e.g. 100 quads with 16-bit indices give 2
// * 100 * 6 = 1200 bytes. Capacity 0 gives 0 bytes although one element is allocated.
GLsizeiptr CCTextureAtlas::indexBytes() const {
  return static_cast<GLsizeiptr>((wideIndices ? sizeof(GLuint) : sizeof(GLushort)) * capacity * 6);
}

const void* CCTextureAtlas::indexArray() const {
  return wideIndices ? static_cast<const void*>(wideIndices) : static_cast<const void*>(indices);
}

// The configuration is consulted only above 16384 quads. On a failed allocation every array is
// freed and the texture reference just taken is given back. The order matters: setupBuffers needs
// vaoSupported from detectGLExtensions and the index array filled by setupIndices.
bool CCTextureAtlas::initWithTexture(CCTexture2D* newTexture, unsigned int newCapacity) {
  if (newCapacity > kMaxQuads16 && newCapacity > maxCapacity()) return false;
  totalQuads = 0;
  capacity = newCapacity;
  texture = newTexture;
  if (texture) texture->retain();
  quads = static_cast<ccQuad*>(std::calloc(capacity ? capacity : 1, sizeof(ccQuad)));
  if (!quads || !allocateIndices()) {
    std::free(quads);
    std::free(indices);
    std::free(wideIndices);
    quads = nullptr;
    indices = nullptr;
    wideIndices = nullptr;
    if (texture) texture->release();
    texture = nullptr;
    return false;
  }
  detectGLExtensions();
  setupIndices();
  setupBuffers();
  dirty = true;
  return true;
}

void CCTextureAtlas::detectGLExtensions() {
  // Checked at creation so that drivers without these extensions take the plain paths.
  CCConfiguration* config = CCConfiguration::sharedConfiguration();
  // Both the listed extension and both resolved entry points are required, so a driver that names
  // the extension but yields a null pointer takes the path that binds attributes on every draw.
  vaoSupported = config->hasGLExtension("GL_OES_vertex_array_object") && procs().genVertexArrays &&
                 procs().deleteVertexArrays;
  mapSupported = config->hasGLExtension("GL_OES_mapbuffer") && procs().mapBuffer && procs().unmapBuffer;
}

// Indices are written for the whole capacity, not just totalQuads, so a draw of any range within
// capacity needs no index work.
void CCTextureAtlas::setupIndices() {
  if (wideIndices)
    ccFillQuadIndices(wideIndices, capacity);
  else
    ccFillQuadIndices(indices, capacity);
}

void CCTextureAtlas::setupVertexAttributes() { ccSetQuadVertexAttributes(3); }

// The VAO name is generated before ccSetupQuadBuffers receives it; without VAO support 0 is
// passed. The full capacity of quads is uploaded, zeroed slots included.
void CCTextureAtlas::setupBuffers() {
  if (vaoSupported) procs().genVertexArrays(1, &vertexArrayObject);
  ccSetupQuadBuffers(buffersVBO, vaoSupported ? vertexArrayObject : 0, quads,
                     static_cast<GLsizeiptr>(sizeof(ccQuad) * capacity), indexArray(), indexBytes(), 3);
}

// Re-specifies both buffers at the current capacity after a resize. VAO 0 is bound first because
// the element array binding belongs to the bound VAO, and binding 0 to it afterwards would
// otherwise detach the atlas's index buffer.
void CCTextureAtlas::mapBuffers() {
  if (vaoSupported) ccGLBindVAO(0);
  glBindBuffer(GL_ARRAY_BUFFER, buffersVBO[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(ccQuad) * capacity), quads, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes(), indexArray(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Retaining before releasing keeps the texture alive when the same one is set again.
void CCTextureAtlas::setTexture(CCTexture2D* newTexture) {
  if (newTexture) newTexture->retain();
  if (texture) texture->release();
  texture = newTexture;
}

// The atlas is marked changed on the assumption that the caller writes through the pointer, so the
// next draw or commitQuads uploads even if nothing was written.
ccQuad* CCTextureAtlas::getQuads() {
  dirty = true;
  return quads;
}

void CCTextureAtlas::setQuads(ccQuad* newQuads) { quads = newQuads; }

// totalQuads grows to cover the written slot: writing index 7 into an atlas of 3 quads makes
// totalQuads 8, and slots 3 to 6 keep whatever they held.
void CCTextureAtlas::updateQuad(const ccQuad* quad, unsigned int index) {
  if (index >= capacity) return;  // outside the contract; refused rather than written past
  quads[index] = *quad;
  if (index + 1 > totalQuads) totalQuads = index + 1;
  dirty = true;
}

// Quads from index onward move up one slot; an index equal to totalQuads appends with no move.
// E.g. 5 quads, index 2: slots 2..4 move to 3..5.
void CCTextureAtlas::insertQuad(const ccQuad* quad, unsigned int index) {
  if (totalQuads >= capacity || index > totalQuads) return;  // the caller grows the atlas first
  const unsigned int after = totalQuads - index;
  if (after) std::memmove(quads + index + 1, quads + index, sizeof(ccQuad) * after);
  quads[index] = *quad;
  ++totalQuads;
  dirty = true;
}

// Later quads move down to close the gap; e.g. 5 quads, index 1: slots 2..4 move to 1..3.
void CCTextureAtlas::removeQuadAtIndex(unsigned int index) {
  if (index >= totalQuads) return;
  const unsigned int after = totalQuads - index - 1;
  if (after) std::memmove(quads + index, quads + index + 1, sizeof(ccQuad) * after);
  --totalQuads;
  dirty = true;
}

void CCTextureAtlas::removeAllQuads() { totalQuads = 0; }

void CCTextureAtlas::increaseTotalQuadsWith(unsigned int amount) { totalQuads += amount; }

// Shrinking drops trailing quads, since totalQuads becomes the smaller of the two counts. Growing
// from 16000 to 20000 quads switches the indices to 32-bit, and mapBuffers then re-specifies both
// GL buffers at the new size.
bool CCTextureAtlas::resizeCapacity(unsigned int newCapacity) {
  if (newCapacity == capacity) return true;
  if (newCapacity > kMaxQuads16 && newCapacity > maxCapacity()) return false;
  const unsigned int oldCapacity = capacity;
  totalQuads = std::min(newCapacity, totalQuads);
  capacity = newCapacity;
  auto* newQuads = static_cast<ccQuad*>(std::realloc(quads, sizeof(ccQuad) * (capacity ? capacity : 1)));
  if (newQuads) quads = newQuads;
  // Every index is written again below, so the array is made afresh in the width it needs.
  const bool indicesMade = newQuads && allocateIndices();
  // When realloc fails, quads still points to the old block, and when index allocation fails it
  // points to the new one; either way it is freed here and the atlas drops to capacity 0.
  if (!newQuads || !indicesMade) {
    std::free(quads);
    std::free(indices);
    std::free(wideIndices);
    quads = nullptr;
    indices = nullptr;
    wideIndices = nullptr;
    totalQuads = capacity = 0;
    return false;
  }
  // New slots are zeroed as calloc does in initWithTexture, so quads counted later by updateQuad
  // past totalQuads start empty.
  if (capacity > oldCapacity) std::memset(quads + oldCapacity, 0, sizeof(ccQuad) * (capacity - oldCapacity));
  setupIndices();
  mapBuffers();
  dirty = true;
  return true;
}

void CCTextureAtlas::drawQuads() { drawNumberOfQuads(totalQuads, 0); }

// The vertex buffer is re-specified at count quads, not capacity, and the array-buffer binding is
// reset to 0 afterwards.
void CCTextureAtlas::uploadQuads(unsigned int count) {
  const auto bytes = static_cast<GLsizeiptr>(sizeof(ccQuad) * count);
  glBindBuffer(GL_ARRAY_BUFFER, buffersVBO[0]);
  if (mapSupported) {
    // Orphan the old storage so the GPU never waits for the previous frame's use of it. (Writing
    // in place was measured on llvmpipe: the upload got cheaper, the draw that follows dearer.)
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
    // A null mapping falls back to a second glBufferData with the data, so the quads still reach
    // the buffer.
    void* target = procs().mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
    if (target) {
      std::memcpy(target, quads, static_cast<size_t>(bytes));
      procs().unmapBuffer(GL_ARRAY_BUFFER);
    } else {
      glBufferData(GL_ARRAY_BUFFER, bytes, quads, GL_DYNAMIC_DRAW);
    }
  } else {
    glBufferData(GL_ARRAY_BUFFER, bytes, quads, GL_DYNAMIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// With zero quads nothing is uploaded and the dirty flag stays set.
void CCTextureAtlas::commitQuads() {
  if (!dirty || totalQuads == 0) return;
  uploadQuads(totalQuads);
  dirty = false;
}

// When dirty, start + count quads are uploaded because the draw reads slots 0 up to start + count:
// start 10, count 5 uploads 15. The index offset is 6 indices per skipped quad, so start 10 with
// 16-bit indices gives 120 bytes. Count 0 returns before binding the texture or uploading, so
// dirty stays set.
void CCTextureAtlas::drawNumberOfQuads(unsigned int count, unsigned int start) {
  if (count == 0) return;
  ccGLBindTexture2D(texture ? texture->getName() : 0);
  if (dirty) {
    uploadQuads(start + count);
    dirty = false;
  }
  const GLenum indexType = wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  const size_t indexSize = wideIndices ? sizeof(GLuint) : sizeof(GLushort);
  const void* offset = reinterpret_cast<const void*>(indexSize * 6 * start);
  if (vaoSupported) {
    // No buffers are bound on this path; the draw relies on what ccSetupQuadBuffers recorded in
    // the VAO.
    ccGLBindVAO(vertexArrayObject);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), indexType, offset);
  } else {
    // Without vertex array objects the attributes are bound for every draw.
    glBindBuffer(GL_ARRAY_BUFFER, buffersVBO[0]);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    setupVertexAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO[1]);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), indexType, offset);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }
  // One draw call counted per call that reaches a draw, whichever path it took.
  ++ccDrawCallCount;
}

}  // namespace canvas
