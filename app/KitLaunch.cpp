// The kit's start at launch. The kit is not part of this build yet: each call says so in one
// log line.
#include "app/KitLaunch.h"

#include "host/foundation/Log.h"

bool loadKitConfigurationDefaults() {
  host::logWrite("QFConfigDefaults: the cross-promotion kit is not in this build\n");
  return false;
}

void startCrossPromotion() { host::logWrite("QFCollect: the cross-promotion kit is not in this build\n"); }
