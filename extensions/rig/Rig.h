// The skeletal-animation runtime: plain records with create and dispose functions.
#pragma once

#include "extensions/rig/RigAnimation.h"
#include "extensions/rig/RigAnimationState.h"
#include "extensions/rig/RigAtlas.h"
#include "extensions/rig/RigAttachment.h"
#include "extensions/rig/RigAttachmentLoader.h"
#include "extensions/rig/RigBone.h"
#include "extensions/rig/RigEvent.h"
#include "extensions/rig/RigExtension.h"
#include "extensions/rig/RigJson.h"
#include "extensions/rig/RigSkeleton.h"
#include "extensions/rig/RigSkeletonData.h"
#include "extensions/rig/RigSkeletonJson.h"
#include "extensions/rig/RigSkin.h"
#include "extensions/rig/RigSlot.h"
#include "extensions/rig/RigTimeline.h"
