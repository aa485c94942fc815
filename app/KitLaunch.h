// What the launch asks of the cross-promotion kit: its configuration defaults (read from
// configuration.plist on first use) and its manager, which starts the kit.
#pragma once

// True when configuration.plist could be read.
bool loadKitConfigurationDefaults();
// Creates the kit's manager (once per process): it parses its configuration, builds its panel
// and starts its periodic check.
void startCrossPromotion();
