// Umbrella header of the engine extensions (library canvas-extensions).
#pragma once

#include "extensions/rig/Rig.h"
#include "extensions/network/CCHttpClient.h"
#include "extensions/network/CCHttpRequest.h"
#include "extensions/network/CCHttpResponse.h"
#include "extensions/skeleton/CCSkeleton.h"
#include "extensions/skeleton/CCSkeletonAnimation.h"
