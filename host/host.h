// host: the platform layer that stands in for what the original took from its operating system.
#pragma once

#include "host/foundation/Log.h"
#include "host/foundation/Clock.h"
#include "host/foundation/ManualClock.h"
#include "host/foundation/Random.h"
#include "host/foundation/RealClock.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/ScopedClock.h"
#include "host/foundation/NotificationCenter.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/runtime/Object.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/RuntimeClass.h"
#include "host/runtime/Value.h"
#include "host/gl/FrameDriver.h"
#include "host/gl/OffscreenSurface.h"
#include "host/gl/Surface.h"
