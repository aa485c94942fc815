// The game's shared helper functions (see GameHelpers.h).
#include "game/GameHelpers.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCEaseSine.h"
#include "engine/actions/CCMoveBy.h"
#include "engine/actions/CCRepeatForever.h"
#include "engine/actions/CCScaleTo.h"
#include "engine/actions/CCSequence.h"
#include "engine/base/CCLog.h"
#include "engine/menu/CCMenuItemSprite.h"
#include "engine/particle_nodes/CCParticleExplosion.h"
#include "engine/particle_nodes/CCParticleFireworks.h"
#include "engine/sprites/CCSprite.h"
#include "engine/textures/CCTextureCache.h"
#include "extensions/rig/RigEvent.h"
#include "extensions/skeleton/CCSkeletonAnimation.h"
#include "host/foundation/Random.h"

using namespace canvas;

namespace {

// The image as a file first, then as a cached sprite frame; null when neither exists.
CCSprite* spriteForImage(const char* image) {
  // The file loads first; the frame cache is asked only when no file of that name can be made into
  // a sprite.
  CCSprite* sprite = CCSprite::create(image);
  if (!sprite) sprite = CCSprite::createWithSpriteFrameName(image);
  return sprite;
}

// Eased move, a short rest, the eased move back; forever.
CCRepeatForever* bobWith(CCActionInterval* easedMove) {
  // The move and its reverse bring each period back to where it began: down over 0.9 s, a 0.05 s
  // rest, up again over 0.9 s.
  CCSequence* period = CCSequence::create(easedMove, CCDelayTime::create(0.05f), easedMove->reverse(), nullptr);
  return CCRepeatForever::create(period);
}

void pulseBetween(CCNode* node, float high, float low, float halfPeriod) {
  // This 0.3 s ease to the high scale runs alongside the repeating pulse started below, whose own
  // first step also heads for the high scale.
  node->runAction(CCScaleTo::create(0.3f, high));
  CCSequence* pulse =
      CCSequence::create(CCScaleTo::create(halfPeriod, high), CCScaleTo::create(halfPeriod, low), nullptr);
  node->runAction(CCRepeatForever::create(pulse));
}

}  // namespace

CCMenuItemSprite* createMenuItemSprite(const char* image, CCObject* target, SEL_MenuHandler selector) {
  if (!image) return nullptr;
  CCSprite* normal = spriteForImage(image);
  if (!normal) return nullptr;
  // A second, separate sprite is made because each state becomes a child of the item, and a node
  // has one parent.
  CCSprite* selected = spriteForImage(image);
  if (!selected) return nullptr;
  // The tint multiplies the image's colours, so the pressed button shows at about a quarter of its
  // brightness (64 of 255).
  selected->setColor(ccColor3B{64, 64, 64});
  return CCMenuItemSprite::create(normal, selected, target, selector);
}

CCRepeatForever* bobForever() {
  CCMoveBy* move = CCMoveBy::create(0.9f, CCPoint(0, -7));
  // The ease wraps an autoreleased copy of the move, and bobWith reverses that eased action for
  // the way back up.
  return bobWith(CCEaseSineIn::create(static_cast<CCActionInterval*>(move->copy()->autorelease())));
}

CCRepeatForever* bobForeverSmooth() {
  CCMoveBy* move = CCMoveBy::create(0.9f, CCPoint(0, -10));
  return bobWith(CCEaseSineInOut::create(static_cast<CCActionInterval*>(move->copy()->autorelease())));
}

// With origin 0 and width 100, x = 0 is inside and x = 100 is not, so rectangles laid edge to edge
// never both claim a point.
bool isPointInRect(const CCPoint& p, const CCRectangle& r) {
  return p.x >= r.origin.x && p.x < r.origin.x + r.size.width && p.y >= r.origin.y &&
         p.y < r.origin.y + r.size.height;
}

void pulseNodeFromCurrentScale(CCNode* node, float halfPeriod) {
  if (!node) return;
  // Every action on the node stops, not only an earlier pulse, so a bob running on it ends too.
  node->stopAllActions();
  const float s = node->getScale();
  // The low scale is a tenth below the present one, worked in double: s = 2.0 gives 1.8.
  const float low = static_cast<float>(static_cast<double>(s) + static_cast<double>(s) * -0.1);
  pulseBetween(node, s, low, halfPeriod);
}

void pulseNode(CCNode* node, float halfPeriod) {
  if (!node) return;
  node->stopAllActions();
  pulseBetween(node, 1.0f, 0.9f, halfPeriod);
}

CCParticleExplosion* createStarsExplosion() {
  CCParticleExplosion* stars = CCParticleExplosion::create();
  if (!stars) return nullptr;
  stars->setTexture(CCTextureCache::sharedTextureCache()->addImage("stars-grayscale.png"));
  stars->setLife(0.2f);
  stars->setBlendAdditive(true);
  stars->setSpeed(160);
  return stars;
}

CCParticleFireworks* createFireworks() {
  CCParticleFireworks* sparks = CCParticleFireworks::create();
  if (!sparks) return nullptr;
  // With a base life this short, the spark lifetimes come almost wholly from the 0.55 s variance.
  sparks->setLife(0.001f);
  sparks->setLifeVariance(0.55f);
  // 90 degrees plus or minus 90 spreads the sparks over the upper half-circle; the -680 gravity
  // pulls them back down.
  sparks->setAngle(90);
  sparks->setAngleVariance(90);
  sparks->setGravity(CCPoint(0, -680));
  sparks->setScale(1.0f);
  sparks->setStartSize(8.0f);
  sparks->setSpeed(200);
  sparks->setStartColorVariance(ccColor4F{0, 0, 0, 0});
  sparks->setEndColorVariance(ccColor4F{0, 0, 0, 0});
  sparks->setEndColor(ccColor4F{0.40f, 0.31f, 0.11f, 0.0f});
  sparks->setStartColor(ccColor4F{0.50f, 0.31f, 0.11f, 1.0f});
  // Stopped, so adding it to a scene emits nothing until resetSystem is called.
  sparks->stopSystem();
  return sparks;
}

int32_t randomIntInRange(int32_t low, int32_t high) {
  // (3, 3) and (5, 2) both return low at once and take nothing from the host's source.
  if (low >= high) return low;
  // A fresh generator per call, seeded from the host's source (which tests seed).
  std::mt19937 generator(host::Random::shared().next());
  std::uniform_int_distribution<int32_t> distribution(low, high);
  return distribution(generator);
}

float randomFloatInRange(float a, float b) {
  // The modulo keeps the low 31 bits, so u runs from 0 to (2^31 - 1) / 2^31, never 1.
  const double u = static_cast<double>(randomWord() % 0x80000000u) / 2147483648.0;
  // For a = 0, b = 1 and u just below 1, the float rounds to 1.0, and the next line gives the
  // largest float below 1 instead.
  const float value = static_cast<float>(a + (b - a) * u);
  // Rounding to float can land on b itself; the range stays half-open.
  return (b > a && value >= b) ? std::nextafter(b, a) : value;
}

// The same shared source seeds randomIntInRange's generators, so one seed fixes both kinds of
// draw.
uint32_t randomWord() { return host::Random::shared().next(); }

namespace {
// Null names and texts print as empty instead of reaching %s as null.
const char* orEmpty(const char* text) { return text ? text : ""; }
}  // namespace

void logAnimationEvent(canvas::extension::CCSkeletonAnimation* skeleton, int trackIndex, RigEventType type,
                       const RigEvent* event, int loopCount) {
  // A null skeleton or animation state gives no entry, and the animation name then prints empty.
  const RigTrackEntry* entry =
      skeleton && skeleton->state ? rigAnimationStateGetCurrent(skeleton->state, trackIndex) : nullptr;
  const char* animation = entry && entry->animation ? orEmpty(entry->animation->name) : "";
  switch (type) {
    case RIG_ANIMATION_START:
      canvas::CCLogDebug("%d start: %s", trackIndex, animation);
      break;
    case RIG_ANIMATION_END:
      canvas::CCLogDebug("%d end: %s", trackIndex, animation);
      break;
    case RIG_ANIMATION_COMPLETE:
      canvas::CCLogDebug("%d complete: %s, %d", trackIndex, animation, loopCount);
      break;
    case RIG_ANIMATION_EVENT:
      canvas::CCLogDebug("%d event: %s, %s: %d, %f, %s", trackIndex, animation,
                         event && event->data ? orEmpty(event->data->name) : "", event ? event->intValue : 0,
                         event ? static_cast<double>(event->floatValue) : 0.0,
                         event ? orEmpty(event->stringValue) : "");
      break;
  }
  std::fflush(stdout);
}
