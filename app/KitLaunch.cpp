// The kit's start at launch. The kit's manager is not part of this build yet: that call says
// so in one log line.
#include "app/KitLaunch.h"

#include "host/foundation/Log.h"
#include "promo/QFConfigDefaults.h"

bool loadKitConfigurationDefaults() { return QFConfigDefaults::sharedInstance() != nullptr; }

void startCrossPromotion() { host::logWrite("QFCollect: the cross-promotion manager is not in this build\n"); }
