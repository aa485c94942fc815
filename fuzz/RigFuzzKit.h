// What the skeleton fuzz targets share: page "textures" that only have a size (no GL), an
// attachment loader that makes any region or bounding box without an atlas, and a pass that
// poses a skeleton made from the read data with every animation.
#pragma once

#include "extensions/rig/Rig.h"

namespace fuzzsupport {

// A loader that never fails on a name: the reader goes on past every attachment.
RigAttachmentLoader* anyAttachmentLoaderCreate();
// Reads skeleton data with a reader on that loader (read is one of the reader's read functions),
// then builds a skeleton on it, applies and mixes each animation at a few times, and disposes
// everything.
void readAndPoseSkeleton(RigSkeletonData* (*read)(RigSkeletonJson* reader, const char* source),
                         const char* source);

}  // namespace fuzzsupport
