// The kit's start at launch.
#include "app/KitLaunch.h"

#include "promo/QFCollect.h"
#include "promo/QFConfigDefaults.h"

bool loadKitConfigurationDefaults() { return QFConfigDefaults::sharedInstance() != nullptr; }

void startCrossPromotion() { QFCollect::sharedInstance(); }
