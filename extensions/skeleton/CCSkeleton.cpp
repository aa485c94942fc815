// The skeleton node: construction from files, frame update, batched drawing and debug outlines.
#include "extensions/skeleton/CCSkeleton.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/base/CCLog.h"
#include "engine/draw/CCDrawingPrimitives.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/shaders/ccShaders.h"
#include "engine/textures/CCTextureAtlas.h"
#include "host/foundation/Printable.h"

namespace canvas::extension {

namespace {

// Colour values outside 0..255 (a colour key may read as -1) are clamped, never wrapped.
uint8_t toByte(float value) {
  // Written as !(value > 0) so that zero, negatives and NaN all give 0; values in range are
  // truncated, so 127.9 becomes 127 and 300 becomes 255.
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  return static_cast<uint8_t>(value);
}

// world and uvs each hold four x,y pairs in corner order; corner 2, for example, reads elements 4
// and 5 of each array.
void setVertex(ccQuadVertex* vertex, const float* world, const float* uvs, int corner, ccColor4B color) {
  vertex->vertices.x = world[corner * 2];
  vertex->vertices.y = world[corner * 2 + 1];
  vertex->texCoords.u = uvs[corner * 2];
  vertex->texCoords.v = uvs[corner * 2 + 1];
  vertex->colors = color;
}

// Draws the queued quads with the current blend state, then empties the atlas so the next quad is
// written again at index 0.
void flush(CCTextureAtlas* textureAtlas) {
  textureAtlas->drawQuads();
  textureAtlas->removeAllQuads();
}

}  // namespace

void rigRegionAttachmentUpdateQuad(RigRegionAttachment* self, RigSlot* slot, ccQuad* quad, bool premultipliedAlpha) {
  const RigSkeleton* skeleton = slot->skeleton;
  float world[8];
  // The world corners come from the bone's world transform, offset by the skeleton's position.
  rigRegionAttachmentComputeWorldVertices(self, skeleton->x, skeleton->y, slot->bone, world);

  // Node colour times slot colour, scaled to a byte: node red 1 and slot red 0.5 give 127.5,
  // stored as 127.
  uint8_t r = toByte(skeleton->r * slot->r * 255);
  uint8_t g = toByte(skeleton->g * slot->g * 255);
  uint8_t b = toByte(skeleton->b * slot->b * 255);
  float alpha = skeleton->a * slot->a;
  if (premultipliedAlpha) {
    // Premultiplies the byte channels, so red 127 at alpha 0.5 becomes 63; the alpha byte itself
    // is not premultiplied and here becomes 127.
    r = toByte(r * alpha);
    g = toByte(g * alpha);
    b = toByte(b * alpha);
  }
  ccColor4B color = {r, g, b, toByte(alpha * 255)};

  // Corners in the attachment's order: bottom-left, top-left, top-right, bottom-right.
  setVertex(&quad->bl, world, self->uvs, 0, color);
  setVertex(&quad->tl, world, self->uvs, 1, color);
  setVertex(&quad->tr, world, self->uvs, 2, color);
  setVertex(&quad->br, world, self->uvs, 3, color);
}

CCSkeleton::CCSkeleton(const char* skeletonFile, const char* atlasFile, float scale) {
  // Runs first so every field has its default even when the atlas read fails and the constructor
  // returns early with skeleton still null.
  initialize();
  atlas = rigAtlasReadFile(atlasFile);
  if (!atlas) {
    CCLog("Rig: Unable to read atlas file: %s", atlasFile ? host::printable(atlasFile).c_str() : "(null)");
    return;
  }
  RigSkeletonJson* reader = rigSkeletonJsonCreateWithAtlas(atlas);
  reader->scale = scale;
  // The scale must be set on the reader before this call for the read to use it.
  RigSkeletonData* data = rigSkeletonJsonReadFile(reader, skeletonFile);
  if (!data)
    CCLog("Rig: %s", host::printable(reader->error ? reader->error : "Unable to read skeleton file").c_str());
  // The reader is disposed on both paths, after its error text has been logged.
  rigSkeletonJsonDispose(reader);
  if (data) setSkeletonData(data, true);
}

CCSkeleton::~CCSkeleton() {
  // The data is reached through the skeleton, so it is freed before the skeleton is disposed; data
  // the node does not own is left alone.
  if (ownsSkeletonData && skeleton) rigSkeletonDataDispose(skeleton->data);
  rigAtlasDispose(atlas);
  rigSkeletonDispose(skeleton);
}

void CCSkeleton::initialize() {
  atlas = nullptr;
  debugSlots = false;
  debugBones = false;
  timeScale = 1;
  // Source factor ONE suits colours premultiplied by alpha, which setOpacityModifyRGB(true) below
  // turns on.
  blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  setOpacityModifyRGB(true);
  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
  scheduleUpdate();
}

void CCSkeleton::setSkeletonData(RigSkeletonData* skeletonData, bool ownsData) {
  skeleton = rigSkeletonCreate(skeletonData);
  // rootBone is the first entry of the bone array, or null without a skeleton.
  rootBone = skeleton ? skeleton->bones[0] : nullptr;
  ownsSkeletonData = ownsData;
  // Data that makes no skeleton is not kept.
  if (!skeleton && ownsData) rigSkeletonDataDispose(skeletonData);
}

void CCSkeleton::update(float delta) {
  // Time runs at timeScale: at 0.5 a 1/60 s frame advances the skeleton by 1/120 s.
  if (skeleton) rigSkeletonUpdate(skeleton, delta * timeScale);
}

CCTextureAtlas* CCSkeleton::getTextureAtlas(RigRegionAttachment* regionAttachment) const {
  // The region's page carries, as its renderer object, the engine texture atlas that
  // rigAtlasPageCreateTexture stored there.
  auto* region = static_cast<RigAtlasRegion*>(regionAttachment->rendererObject);
  return static_cast<CCTextureAtlas*>(region->page->rendererObject);
}

void CCSkeleton::draw() {
  if (!skeleton) return;
  ccGLEnable(getGLServerState());
  CCGLProgram* program = getShaderProgram();
  if (program) {
    program->use();
    program->setUniformsForBuiltins();
  }
  ccGLBlendFunc(blendFunc.src, blendFunc.dst);

  // The node's colour; premultiplication by alpha happens once, when each quad is filled.
  const ccColor3B& color = getDisplayedColor();
  skeleton->r = color.r / 255.0f;
  skeleton->g = color.g / 255.0f;
  skeleton->b = color.b / 255.0f;
  skeleton->a = getDisplayedOpacity() / 255.0f;

  // The batch state: the current blend mode and the atlas whose queued quads have not been drawn
  // yet.
  bool additive = false;
  CCTextureAtlas* textureAtlas = nullptr;
  // Zeroed once; filling a quad leaves z untouched, so z stays 0 for every quad.
  ccQuad quad = {};
  for (int i = 0; i < skeleton->slotCount; ++i) {
    RigSlot* slot = skeleton->drawOrder[i];
    // Only region attachments are drawn; empty slots and other attachment types are skipped.
    if (!slot->attachment || slot->attachment->type != RIG_ATTACHMENT_REGION) continue;
    auto* attachment = static_cast<RigRegionAttachment*>(slot->attachment);
    CCTextureAtlas* regionTextureAtlas = getTextureAtlas(attachment);
    if (!regionTextureAtlas) continue;

    bool slotAdditive = slot->data->additiveBlending != 0;
    // A blend change flushes first, because quads already queued must be drawn under the mode they
    // were queued with; additive slots use destination factor ONE.
    if (slotAdditive != additive) {
      if (textureAtlas) flush(textureAtlas);
      additive = !additive;
      ccGLBlendFunc(blendFunc.src, additive ? GL_ONE : blendFunc.dst);
    } else if (textureAtlas && regionTextureAtlas != textureAtlas) {
      flush(textureAtlas);
    }
    textureAtlas = regionTextureAtlas;

    // The current quad count is the index of the next quad, appended after those already queued.
    unsigned int quadCount = textureAtlas->getTotalQuads();
    // A full atlas is drawn and emptied, then doubled, so 128 quads grow to 256; if the resize
    // fails, drawing stops here.
    if (textureAtlas->getCapacity() == quadCount) {
      flush(textureAtlas);
      if (!textureAtlas->resizeCapacity(textureAtlas->getCapacity() * 2)) return;
      quadCount = textureAtlas->getTotalQuads();  // empty after the flush: start again at 0
    }
    rigRegionAttachmentUpdateQuad(attachment, slot, &quad, premultipliedAlpha);
    textureAtlas->updateQuad(&quad, quadCount);
  }
  if (textureAtlas) flush(textureAtlas);

  // drawDebug reads the skeleton without a null check; it is reached only after the test at the
  // top of draw.
  drawDebug();
}

void CCSkeleton::drawDebug() {
  if (debugSlots) {
    ccDrawColor4B(0, 0, 255, 255);
    glLineWidth(1);
    ccQuad quad = {};
    // Outlines reuse the quad filling used for drawing, without premultiplication; only the corner
    // positions are read.
    for (int i = 0; i < skeleton->slotCount; ++i) {
      RigSlot* slot = skeleton->drawOrder[i];
      if (!slot->attachment || slot->attachment->type != RIG_ATTACHMENT_REGION) continue;
      rigRegionAttachmentUpdateQuad(static_cast<RigRegionAttachment*>(slot->attachment), slot, &quad, false);
      // Listed bottom-left, bottom-right, top-right, top-left, so the closed polygon walks the
      // rectangle's edge.
      CCPoint points[4] = {
          CCPoint(quad.bl.vertices.x, quad.bl.vertices.y), CCPoint(quad.br.vertices.x, quad.br.vertices.y),
          CCPoint(quad.tr.vertices.x, quad.tr.vertices.y), CCPoint(quad.tl.vertices.x, quad.tl.vertices.y)};
      ccDrawPoly(points, 4, true);
    }
  }
  if (debugBones) {
    glLineWidth(2);
    ccDrawColor4B(255, 0, 0, 255);
    for (int i = 0; i < skeleton->boneCount; ++i) {
      const RigBone* bone = skeleton->bones[i];
      // The bone's tip: its length along the bone's world x axis, the first column of its matrix,
      // from its world origin.
      float x = bone->data->length * bone->m00 + bone->worldX;
      float y = bone->data->length * bone->m10 + bone->worldY;
      ccDrawLine(CCPoint(bone->worldX, bone->worldY), CCPoint(x, y));
    }
    ccPointSize(4);
    ccDrawColor4B(0, 0, 255, 255);  // the root in blue, the others in green
    for (int i = 0; i < skeleton->boneCount; ++i) {
      const RigBone* bone = skeleton->bones[i];
      ccDrawPoint(CCPoint(bone->worldX, bone->worldY));
      if (i == 0) ccDrawColor4B(0, 255, 0, 255);
    }
  }
}

CCRectangle CCSkeleton::boundingBox() {
  // The extremes start inverted so the first corner seen sets all four.
  float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
  float scaleX = getScaleX();
  float scaleY = getScaleY();
  if (skeleton) {
    float world[8];
    for (int i = 0; i < skeleton->slotCount; ++i) {
      RigSlot* slot = skeleton->slots[i];
      if (!slot->attachment || slot->attachment->type != RIG_ATTACHMENT_REGION) continue;
      rigRegionAttachmentComputeWorldVertices(static_cast<RigRegionAttachment*>(slot->attachment), skeleton->x,
                                              skeleton->y, slot->bone, world);
      for (int c = 0; c < 8; c += 2) {
        // Corners are scaled by the node's own scale and offset by its position below; the node's
        // rotation is not applied.
        float x = world[c] * scaleX;
        float y = world[c + 1] * scaleY;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
      }
    }
  }
  const CCPoint& position = getPosition();
  return CCRectangle(position.x + minX, position.y + minY, maxX - minX, maxY - minY);
}

void CCSkeleton::setOpacityModifyRGB(bool value) { premultipliedAlpha = value; }
bool CCSkeleton::isOpacityModifyRGB() { return premultipliedAlpha; }
ccBlendFunc CCSkeleton::getBlendFunc() { return blendFunc; }
void CCSkeleton::setBlendFunc(ccBlendFunc value) { blendFunc = value; }

void CCSkeleton::setToSetupPose() {
  if (skeleton) rigSkeletonSetToSetupPose(skeleton);
}

void CCSkeleton::setSlotsToSetupPose() {
  if (skeleton) rigSkeletonSetSlotsToSetupPose(skeleton);
}

RigBone* CCSkeleton::findBone(const char* boneName) const {
  return skeleton ? rigSkeletonFindBone(skeleton, boneName) : nullptr;
}

// False when the node has no skeleton, as after a failed file read.
bool CCSkeleton::setSkin(const char* skinName) { return skeleton && rigSkeletonSetSkinByName(skeleton, skinName); }

bool CCSkeleton::setAttachment(const char* slotName, const char* attachmentName) {
  return skeleton && rigSkeletonSetAttachment(skeleton, slotName, attachmentName);
}

}  // namespace canvas::extension
