// host: the platform layer that stands in for what the original took from its operating system.
#pragma once

#include "host/foundation/Log.h"
