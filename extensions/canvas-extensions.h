// Umbrella header of the engine extensions (library canvas-extensions).
#pragma once

#include "extensions/rig/Rig.h"
