// host: the platform layer that stands in for what the original took from its operating system.
#pragma once

#include "host/foundation/Log.h"
#include "host/foundation/Clock.h"
#include "host/foundation/ManualClock.h"
#include "host/foundation/Random.h"
#include "host/foundation/RealClock.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/ScopedClock.h"
