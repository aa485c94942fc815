// The bridge library: the platform facade, its runtime partner and the screen flags.
#pragma once

#include "bridge/IOSWrapper.h"
#include "bridge/IOSWrapper_objc.h"
#include "bridge/ScreenFlags.h"
