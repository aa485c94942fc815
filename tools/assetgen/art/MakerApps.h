// The maker's apps as the promotion pictures show them: an animal on a rounded square in its own
// colour, like an app icon. Numbered from 1; the companion games of the food tray and the
// more-apps grid draw from the same list, so one app looks the same everywhere.
#pragma once

#include <cairo.h>

namespace assetgen::art {

constexpr int kMakerAppCount = 14;

// App n (1..kMakerAppCount; other numbers wrap round) as an icon filling the box.
void drawMakerApp(cairo_t* cr, int n, double x, double y, double w, double h);
// The maker's mascot (a hedgehog) on its own, for logos and the watermark.
void drawMascot(cairo_t* cr, double x, double y, double w, double h);

}  // namespace assetgen::art
