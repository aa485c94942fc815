// Quads, GL buffers and drawing of the particle system.
#include "engine/particle_nodes/CCParticleSystemQuad.h"

#include <GLES2/gl2ext.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/base/CCConfiguration.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/ccTimeValue.h"
#include "engine/particle_nodes/ccFirePngData.h"
#include "engine/platform/CCImage.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/shaders/ccShaders.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"
#include "engine/textures/ccQuadBuffers.h"
#include "host/gl/GLProc.h"

namespace canvas {

namespace {

// Pi divided by 180: multiplying degrees by it gives radians, so 90 degrees becomes about 1.5708.
constexpr float kDegreesToRadians = 0.017453292f;

// The two vertex-array-object entry points are looked up at run time because GL ES 2 does not
// export them. Either pointer is null when the lookup finds nothing.
struct VertexArrayProcs {
  PFNGLGENVERTEXARRAYSOESPROC gen = nullptr;
  PFNGLDELETEVERTEXARRAYSOESPROC del = nullptr;
};

// The lookup runs once, on the first call, because a function-local static is initialised only
// once. Every later call returns the same pair.
const VertexArrayProcs& vertexArrayProcs() {
  static const VertexArrayProcs procs = [] {
    VertexArrayProcs p;
    p.gen = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(host::glProcAddress("glGenVertexArraysOES"));
    p.del = reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(host::glProcAddress("glDeleteVertexArraysOES"));
    return p;
  }();
  return procs;
}

// Vertex array objects are an extension of GL ES 2; without them the attributes are set for
// every draw instead.
bool vertexArraysSupported() {
  // Both pointers and the advertised extension are required. If any of them is missing,
  // vertexArrayObject_ stays 0 and draw sets the attributes itself.
  const VertexArrayProcs& procs = vertexArrayProcs();
  return procs.gen && procs.del &&
         CCConfiguration::sharedConfiguration()->hasGLExtension("GL_OES_vertex_array_object");
}

// A colour channel (nominally 0 to 1) as a byte, truncated toward zero.
GLubyte toByte(float channel) { return static_cast<GLubyte>(static_cast<int>(channel * 255.0f)); }

}  // namespace

// Null arrays and zero GL names mean nothing is allocated yet, so the destructor and
// deleteGLObjects can run on a half-made emitter.
CCParticleSystemQuad::CCParticleSystemQuad()
    : quads_(nullptr), indices_(nullptr), vertexArrayObject_(0), buffersVBO_{0, 0} {}

// The arrays come from malloc or realloc, so free matches them, and free(nullptr) does nothing.
// The GL objects go last and need a current context.
CCParticleSystemQuad::~CCParticleSystemQuad() {
  std::free(quads_);
  std::free(indices_);
  deleteGLObjects();
}

// Unscheduling first removes the scheduler's hold on the emitter, so this release can be the one
// that destroys it.
void CCParticleSystemQuad::discard(CCParticleSystem* system) {
  // The scheduler holds the emitter from initWithTotalParticles on.
  system->unscheduleUpdate();
  system->release();
}

CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile) {
  auto* system = new CCParticleSystemQuad();
  if (system->initWithFile(plistFile)) {
    system->autorelease();
    return system;
  }
  // A failed load may already have scheduled the update, so it goes through discard rather than a
  // bare release.
  discard(system);
  return nullptr;
}

// The order matters. The base class allocates the particle array and schedules the update. Then
// quads and indices are made for the same count, and the indices are filled before setupVBOandVAO
// uploads both arrays into the GL buffers.
bool CCParticleSystemQuad::initWithTotalParticles(unsigned int numberOfParticles) {
  if (!CCParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
  if (!allocMemory()) return false;  // the creator destroys the emitter
  initIndices();
  setupVBOandVAO();
  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
  return true;
}

bool CCParticleSystemQuad::allocMemory() {
  std::free(quads_);
  std::free(indices_);
  // A zero count still gets one slot, so the null that malloc(0) may return is not mistaken for
  // running out of memory.
  const size_t slots = totalParticles_ ? totalParticles_ : 1;
  quads_ = static_cast<ccQuad*>(std::malloc(slots * sizeof(ccQuad)));
  indices_ = static_cast<GLushort*>(std::malloc(slots * 6 * sizeof(GLushort)));
  // Both arrays are freed and nulled together, so the destructor never frees either one twice.
  if (!quads_ || !indices_) {
    CCLog("Particles: not enough memory for %u quads", totalParticles_);
    std::free(quads_);
    std::free(indices_);
    quads_ = nullptr;
    indices_ = nullptr;
    return false;
  }
  std::memset(quads_, 0, slots * sizeof(ccQuad));
  std::memset(indices_, 0, slots * 6 * sizeof(GLushort));
  return true;
}

// Fills six indices for each of the totalParticles_ slots, using the pattern from
// ccFillQuadIndices.
void CCParticleSystemQuad::initIndices() { ccFillQuadIndices(indices_, totalParticles_); }

void CCParticleSystemQuad::deleteGLObjects() {
  // The two buffers are made together by ccSetupQuadBuffers, so they are deleted as a pair. Both
  // names are then zeroed so that a second call deletes nothing.
  if (buffersVBO_[0] || buffersVBO_[1]) glDeleteBuffers(2, buffersVBO_);
  buffersVBO_[0] = buffersVBO_[1] = 0;
  if (vertexArrayObject_) {
    // This line runs only when a VAO was generated, which needed the entry points, so del is not
    // null here. Unbinding through the state cache keeps its record of the bound VAO from naming
    // the deleted object.
    vertexArrayProcs().del(1, &vertexArrayObject_);
    ccGLBindVAO(0);
  }
  vertexArrayObject_ = 0;
}

// Two position floats: the vertex z is never used.
void CCParticleSystemQuad::setVertexAttributes() { ccSetQuadVertexAttributes(2); }

void CCParticleSystemQuad::setupVBOandVAO() {
  // This runs again when the emitter grows, so the old buffers go first. Without VAO support,
  // ccSetupQuadBuffers gets name 0. The final 2 matches the two position floats in
  // setVertexAttributes.
  deleteGLObjects();
  if (vertexArraysSupported()) vertexArrayProcs().gen(1, &vertexArrayObject_);
  ccSetupQuadBuffers(buffersVBO_, vertexArrayObject_, quads_, static_cast<GLsizeiptr>(sizeof(ccQuad) * totalParticles_),
                     indices_, static_cast<GLsizeiptr>(sizeof(GLushort) * 6 * totalParticles_), 2);
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture) {
  if (!texture) {
    CCParticleSystem::setTexture(nullptr);  // nothing to draw with
    return;
  }
  // The content size is in points. initTexCoordsWithRect converts it to pixels.
  const CCExtent size = texture->getContentSize();
  setTextureWithRect(texture, CCRectangle(0, 0, size.width, size.height));
}

void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRectangle& rect) {
  // Only a different GL texture replaces the current one.
  if (!texture_ || (texture && texture->getName() != texture_->getName()))
    CCParticleSystem::setTexture(texture);
  // The coordinates are recomputed even when the texture is kept, so a new rect on the same
  // texture still takes effect.
  initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::initTexCoordsWithRect(const CCRectangle& pointRect) {
  // The rect is converted from points to pixels so it matches getPixelsWide and getPixelsHigh. For
  // example, at scale 2 a rect 32 points wide covers 64 pixels, which on a texture 64 pixels wide
  // gives left 0 and right 1.
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  const CCRectangle rect(pointRect.origin.x * scale, pointRect.origin.y * scale, pointRect.size.width * scale,
                         pointRect.size.height * scale);
  float wide = rect.size.width;
  float high = rect.size.height;
  if (texture_) {
    wide = static_cast<float>(texture_->getPixelsWide());
    high = static_cast<float>(texture_->getPixelsHigh());
  }
  const float left = rect.origin.x / wide;
  const float right = left + rect.size.width / wide;
  // Texture rows run downwards: the image's top is at "upper".
  const float upper = rect.origin.y / high;
  const float lower = upper + rect.size.height / high;
  // Every slot gets the same coordinates, live or not, because whichever particle later lands in a
  // slot reuses them.
  for (unsigned int i = 0; i < totalParticles_; ++i) {
    quads_[i].tl.texCoords = {left, upper};
    quads_[i].tr.texCoords = {right, upper};
    quads_[i].bl.texCoords = {left, lower};
    quads_[i].br.texCoords = {right, lower};
  }
}

void CCParticleSystemQuad::updateQuadWithParticle(ccParticle* particle, const CCPoint& newPosition) {
  // The slot is particleIdx_, the same counter that draw multiplies by six, so the quads that get
  // drawn are the first particleIdx_ slots.
  ccQuad* quad = &quads_[particleIdx_];
  const ccColor4F& c = particle->color;
  // With opacityModifyRGB the colour is premultiplied. Red 1 at alpha 0.5 gives red byte 127
  // instead of 255, with alpha byte 127.
  const ccColor4B color =
      opacityModifyRGB_ ? ccColor4B{toByte(c.r * c.a), toByte(c.g * c.a), toByte(c.b * c.a), toByte(c.a)}
                        : ccColor4B{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  quad->tl.colors = quad->bl.colors = quad->tr.colors = quad->br.colors = color;

  // The square is centred on the position. A particle of size 10 at (100, 50) spans x 95 to 105
  // and y 45 to 55.
  const float h = particle->size / 2;
  const float x = newPosition.x;
  const float y = newPosition.y;
  if (particle->rotation != 0) {
    // A positive rotation turns the square clockwise.
    const float a = -particle->rotation * kDegreesToRadians;
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    // Each corner offset is turned about the centre and then moved to the position. At rotation
    // 90, cs is 0 and sn is -1, so the top-right offset (h, h) lands at (x + h, y - h).
    auto place = [&](ccVertex3F& v, float dx, float dy) {
      v.x = dx * cs - dy * sn + x;
      v.y = dx * sn + dy * cs + y;
    };
    place(quad->bl.vertices, -h, -h);
    place(quad->br.vertices, h, -h);
    place(quad->tr.vertices, h, h);
    place(quad->tl.vertices, -h, h);
  } else {
    quad->tl.vertices.x = x - h;
    quad->tl.vertices.y = y + h;
    quad->bl.vertices.x = x - h;
    quad->bl.vertices.y = y - h;
    quad->tr.vertices.x = x + h;
    quad->tr.vertices.y = y + h;
    quad->br.vertices.x = x + h;
    quad->br.vertices.y = y - h;
  }
}

// The slots beyond the live count are uploaded too. The buffer was created in setupVBOandVAO with
// exactly totalParticles_ quads, which this size must not exceed.
void CCParticleSystemQuad::postStep() {
  // Every slot, live or not: one upload per step.
  glBindBuffer(GL_ARRAY_BUFFER, buffersVBO_[0]);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(ccQuad) * totalParticles_), quads_);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CCParticleSystemQuad::draw() {
  // Without a texture, the method returns before changing any GL state.
  if (!texture_) return;
  ccGLEnable(glServerState_);
  if (!shaderProgram_) return;
  shaderProgram_->use();
  shaderProgram_->setUniformsForBuiltins();
  ccGLBindTexture2D(texture_->getName());
  ccGLBlendFunc(blendFunc_.src, blendFunc_.dst);
  // Six indices per live quad: 100 particles give 600 indices, which make 200 triangles.
  const auto count = static_cast<GLsizei>(particleIdx_ * 6);
  // The VAO recorded the attributes and the index buffer at setup. The other path binds both and
  // sets the attributes on every draw, then unbinds them.
  if (vertexArrayObject_) {
    ccGLBindVAO(vertexArrayObject_);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
    ccGLBindVAO(0);
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, buffersVBO_[0]);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    setVertexAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO_[1]);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }
  ++ccDrawCallCount;
}

void CCParticleSystemQuad::setTotalParticles(unsigned int total) {
  // Only growth reallocates. A smaller count keeps the larger arrays and GL buffers.
  if (total > allocatedParticles_) {
    // Each array is kept as grown even when a later one fails; nothing else changes then.
    auto* particles = static_cast<ccParticle*>(std::realloc(particles_, sizeof(ccParticle) * total));
    if (particles) particles_ = particles;
    auto* quads = static_cast<ccQuad*>(std::realloc(quads_, sizeof(ccQuad) * total));
    if (quads) quads_ = quads;
    auto* indices = static_cast<GLushort*>(std::realloc(indices_, sizeof(GLushort) * 6 * total));
    if (indices) indices_ = indices;
    // If any realloc failed, the method returns here, before the count, the buffers or the
    // emitter's state change.
    if (!particles || !quads || !indices) {
      CCLog("Particles: not enough memory for %u particles", total);
      return;
    }
    // All particle state is zeroed, which is harmless because the resetSystem call below restarts
    // emission anyway.
    std::memset(static_cast<void*>(particles_), 0, sizeof(ccParticle) * total);
    std::memset(quads_, 0, sizeof(ccQuad) * total);
    std::memset(indices_, 0, sizeof(GLushort) * 6 * total);
    allocatedParticles_ = total;
    totalParticles_ = total;
    initIndices();
    // The GL buffers are remade at the new size because postStep uploads totalParticles_ quads.
    setupVBOandVAO();
    // The zeroed quads lost their texture coordinates.
    if (texture_) {
      const CCExtent size = texture_->getContentSize();
      initTexCoordsWithRect(CCRectangle(0, 0, size.width, size.height));
    }
  } else {
    totalParticles_ = total;
  }
  // Both branches end here, so every successful change of the total restarts emission.
  resetSystem();
}

CCTexture2D* ccParticleFireTexture() {
  CCTextureCache* cache = CCTextureCache::sharedTextureCache();
  // The texture is cached under a fixed key, so the PNG is decoded only when the cache lacks it.
  if (CCTexture2D* texture = cache->textureForKey("__firePngData")) return texture;
  auto* image = new CCImage();
  CCTexture2D* texture = nullptr;
  if (image->initWithImageData(ccFirePngData(), ccFirePngLength(), kCCImageFormatPNG, 0, 0, 8)) {
    texture = cache->addImageWithKey(image, "__firePngData");
  } else {
    CCLog("Particles: the built-in fire image does not decode");
  }
  // The image is released on both paths, whether or not the cache accepted it.
  image->release();
  return texture;
}

}  // namespace canvas
