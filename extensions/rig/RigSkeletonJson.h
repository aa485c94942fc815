// The skeleton reader: turns a skeleton JSON document into setup data with its animations,
// scaling lengths and asking an attachment loader for attachments. Failures leave a text in error.
#pragma once

#include "extensions/rig/RigSkeletonData.h"

struct RigAttachmentLoader;
struct RigAtlas;

struct RigSkeletonJson {
  float scale;
  RigAttachmentLoader* attachmentLoader;
  const char* error;  // owned, the last failure's message, or null
  int ownsLoader;
};

RigSkeletonJson* rigSkeletonJsonCreate(RigAttachmentLoader* attachmentLoader);
// With an atlas attachment loader that the reader owns.
RigSkeletonJson* rigSkeletonJsonCreateWithAtlas(RigAtlas* atlas);
void rigSkeletonJsonDispose(RigSkeletonJson* self);

// Null with error set on failure.
RigSkeletonData* rigSkeletonJsonReadSkeletonData(RigSkeletonJson* self, const char* json);
RigSkeletonData* rigSkeletonJsonReadFile(RigSkeletonJson* self, const char* path);

// One channel (0 red .. 3 alpha) of an RRGGBBAA text as 0..1; -1 when it cannot be read.
float rigSkeletonJsonToColor(const char* value, int channel);
