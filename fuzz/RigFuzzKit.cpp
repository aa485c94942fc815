// Skeleton fuzz support. The page hooks here replace the engine's, which would upload textures.
#include "RigFuzzKit.h"

#include <initializer_list>

namespace {

// Makes attachments of only the two kinds that need no atlas region. Any other type sets the
// loader's unknown-type error and answers null.
RigAttachment* anyAttachment(RigAttachmentLoader* self, RigSkin*, RigAttachmentType type, const char* name) {
  switch (type) {
    case RIG_ATTACHMENT_REGION:
      return reinterpret_cast<RigAttachment*>(rigRegionAttachmentCreate(name));
    case RIG_ATTACHMENT_BOUNDING_BOX:
      return reinterpret_cast<RigAttachment*>(rigBoundingBoxAttachmentCreate(name));
    default:
      rigAttachmentLoaderSetUnknownTypeError(self, type);
      return nullptr;
  }
}

// The dispose hook handed to rigAttachmentLoaderInit. It deinitialises the loader and then frees
// the block that anyAttachmentLoaderCreate took from rigCalloc.
void disposeAnyLoader(RigAttachmentLoader* self) {
  rigAttachmentLoaderDeinit(self);
  rigFree(self);
}

}  // namespace

// Only sets a fixed 256 by 256 size on the page; no texture is made, so reading an atlas needs no
// GL context.
void rigAtlasPageCreateTexture(RigAtlasPage* page, const char*) {
  page->width = 256;
  page->height = 256;
}

void rigAtlasPageDisposeTexture(RigAtlasPage*) {}

namespace fuzzsupport {

RigAttachmentLoader* anyAttachmentLoaderCreate() {
  // rigCalloc zeroes the block, so every field that rigAttachmentLoaderInit does not set starts
  // empty.
  auto* loader = static_cast<RigAttachmentLoader*>(rigCalloc(1, sizeof(RigAttachmentLoader)));
  rigAttachmentLoaderInit(loader, disposeAnyLoader, anyAttachment);
  return loader;
}

namespace {

void poseSkeleton(RigSkeletonData* data) {
  RigSkeleton* skeleton = rigSkeletonCreate(data);
  if (!skeleton) return;
  // One buffer serves every apply and mix; count is set back to zero before each pair of calls.
  RigEvent* events[RIG_MAX_FIRED_EVENTS];
  for (int i = 0; i < data->animationCount; ++i) {
    const RigAnimation* animation = data->animations[i];
    // Times before, inside, at and past the end: for a duration of 2 these are 0, 0.25, 2 and 3.
    for (float time : {0.0f, 0.25f, animation->duration, animation->duration + 1.0f}) {
      int count = 0;
      rigAnimationApply(animation, skeleton, 0.0f, time, 1, events, &count);
      // A second pass over the same time, mixed from time to time + 0.5 at alpha 0.5.
      rigAnimationMix(animation, skeleton, time, time + 0.5f, 0, events, &count, 0.5f);
    }
    // World transforms are updated once per animation, after all of its times.
    rigSkeletonUpdateWorldTransform(skeleton);
  }
  // Each skin is set in turn, and the set-up pose is applied after the last one.
  for (int i = 0; i < data->skinCount; ++i) rigSkeletonSetSkin(skeleton, data->skins[i]);
  rigSkeletonSetToSetupPose(skeleton);
  rigSkeletonDispose(skeleton);
}

}  // namespace

void readAndPoseSkeleton(RigSkeletonData* (*read)(RigSkeletonJson* reader, const char* source),
                         const char* source) {
  RigAttachmentLoader* loader = anyAttachmentLoaderCreate();
  RigSkeletonJson* reader = rigSkeletonJsonCreate(loader);
  // A null answer from read means nothing was read; then only the reader and the loader are
  // disposed.
  if (RigSkeletonData* data = read(reader, source)) {
    poseSkeleton(data);
    rigSkeletonDataDispose(data);
  }
  // The reader is disposed before the loader it was created on.
  rigSkeletonJsonDispose(reader);
  rigAttachmentLoaderDispose(loader);
}

}  // namespace fuzzsupport
