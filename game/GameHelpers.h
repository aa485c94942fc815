// Free functions the game scenes share: a menu button from one image name, looping bob and pulse
// motions, the game's point-in-rectangle test, two celebration particle presets and the random
// draws. They keep no state between calls; the random draws come from the host's seedable source
// so that a fixed seed repeats them.
#pragma once

#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/menu/CCMenuHandler.h"
#include "extensions/rig/RigAnimationState.h"

namespace canvas {
class CCMenuItemSprite;
class CCNode;
class CCObject;
class CCParticleExplosion;
class CCParticleFireworks;
class CCRepeatForever;
namespace extension {
class CCSkeletonAnimation;
}
}  // namespace canvas

// A menu item whose normal and selected sprites both show the image, taken as a file and, when
// no file has that name, as a sprite frame; the selected one is darkened. Autoreleased; null
// (nothing created) when neither lookup finds the image.
canvas::CCMenuItemSprite* createMenuItemSprite(const char* image, canvas::CCObject* target,
                                               canvas::SEL_MenuHandler selector);

// A gentle bob of 7 points down and back, 1.85 s per period, repeated forever (not yet run).
canvas::CCRepeatForever* bobForever();
// The same shape, 10 points deep with a smoother ease.
canvas::CCRepeatForever* bobForeverSmooth();

// True when r.x <= p.x < r.x + width and r.y <= p.y < r.y + height: the left and lower edges
// belong to the rectangle, the right and upper ones do not.
bool isPointInRect(const canvas::CCPoint& point, const canvas::CCRectangle& rect);

// Pulses the node between its present scale s and 0.9 s, each half taking halfPeriod seconds.
void pulseNodeFromCurrentScale(canvas::CCNode* node, float halfPeriod);
// Pulses the node between the scales 1.0 and 0.9.
void pulseNode(canvas::CCNode* node, float halfPeriod);

// A one-shot burst of stars (emits once added to a running node). Autoreleased.
canvas::CCParticleExplosion* createStarsExplosion();
// A spark fountain returned stopped: add it once, start each burst with resetSystem.
canvas::CCParticleFireworks* createFireworks();

// A uniform integer in [low, high], both included; low itself when low >= high (no draw then).
int32_t randomIntInRange(int32_t low, int32_t high);
// a + (b - a) x u with u drawn in [0, 1) at 31-bit resolution, so the result lies in [a, b).
float randomFloatInRange(float a, float b);
// A uniform 32-bit draw from the host's seedable source (what the scenes' coin flips use).
uint32_t randomWord();

// Logs a skeleton's animation event in one line ("0 start: idle", "0 event: bark, woof: 0, 0.0, text"):
// names and texts are arguments, never the format, and a missing one prints empty.
void logAnimationEvent(canvas::extension::CCSkeletonAnimation* skeleton, int trackIndex, RigEventType type,
                       const RigEvent* event, int loopCount);
