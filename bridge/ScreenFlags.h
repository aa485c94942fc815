// The screen flags: what the launch's screen set-up decides about the device (resource set,
// content scale, design ratio, layout kind) and the game, the kit and the app delegate read.
// computeScreenSetup holds the decision, so tests can set a device profile without the app.
// Main thread.
#pragma once

// The portrait frame width exceeds 384 pixels: full-size images, "ipad" resources.
extern bool useHdImages;
// The portrait width, halved above 384 pixels, is 384 or more (a frame of 384 pixels at one
// pixel a point is laid out as a phone).
extern bool isTabletLayout;
// The portrait design height lies in [563, 573] (568-point phones).
extern bool isTallPhone;
// The portrait design height is exactly 480.
extern bool isShortPhone;
// The HD factor (1 or 2) times screenDesignRatio.
extern float screenContentScale;
// The portrait width in points over 320; 2 when wider than 384 points.
extern float screenDesignRatio;
// "ipad" or "iphone"; null before the set-up.
extern const char* resourceDirectory;

// What the GL view and the director are given for a frame.
struct ScreenSetup {
  float hdFactor = 1;  // pixels per point of the resources (the view's content scale)
  float designWidth = 0;
  float designHeight = 0;  // in the frame's own orientation; set with the no-border policy
};

// Fills the flags for a frame of the given pixels (either orientation) and answers the content
// scale and design size. On a tablet (tablet true) the design size is the frame over
// screenContentScale, rounded up then down to even numbers; otherwise the frame scaled to 320
// points across in portrait. Starts from the flags' initial values, so it can be called again.
ScreenSetup computeScreenSetup(float framePixelWidth, float framePixelHeight, bool tablet);
// The same for the current device profile's idiom (the bridge's isIpad).
ScreenSetup setupScreenFlags(float framePixelWidth, float framePixelHeight);
// A tablet's design size for a frame: the frame over screenContentScale, each side rounded up
// and then made even (an odd value loses 1).
void tabletDesignSize(float framePixelWidth, float framePixelHeight, float* width, float* height);
// Puts every flag back to its initial value.
void resetScreenFlags();
