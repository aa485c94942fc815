// Emission, simulation and blending of the particle system, and its set-up from property lists.
#include "engine/particle_nodes/CCParticleSystem.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/base/ccBase64.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/scheduler/CCScheduler.h"
#include "engine/support/ZipUtils.h"
#include "engine/support/ccNamedFiles.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"
#include "host/foundation/Printable.h"

namespace canvas {

namespace {

// These factors convert between degrees and radians for emission angles, spin speed and
// direction-aligned rotation.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// A fresh random number between -1 and 1 from the C library's rand().
float randomMinus1To1() { return 2.0f * (static_cast<float>(std::rand()) * 4.656612873077393e-10f) - 1.0f; }

// This keeps each randomised colour channel within 0 to 1.
float clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// These are shorthands for reading one number from a property list; the dictionary must not be
// null.
float floatValue(CCDictionary* dictionary, const char* key) {
  return dictionary->valueForKey(key)->floatValue();
}
int intValue(CCDictionary* dictionary, const char* key) { return dictionary->valueForKey(key)->intValue(); }

}  // namespace

// The blend function starts as premultiplied-alpha over; updateBlendFunc adjusts it once a texture
// is set.
CCParticleSystem::CCParticleSystem()
    : elapsed_(0),
      speed_(0),
      speedVariance_(0),
      tangentialAccel_(0),
      tangentialAccelVariance_(0),
      radialAccel_(0),
      radialAccelVariance_(0),
      rotationIsDirection_(false),
      startRadius_(0),
      startRadiusVariance_(0),
      endRadius_(0),
      endRadiusVariance_(0),
      rotatePerSecond_(0),
      rotatePerSecondVariance_(0),
      particles_(nullptr),
      emitCounter_(0),
      particleIdx_(0),
      batchNode_(nullptr),
      atlasIndex_(0),
      allocatedParticles_(0),
      active_(true),
      particleCount_(0),
      duration_(0),
      life_(0),
      lifeVariance_(0),
      angle_(0),
      angleVariance_(0),
      startSize_(0),
      startSizeVariance_(0),
      endSize_(0),
      endSizeVariance_(0),
      startColor_{0, 0, 0, 0},
      startColorVariance_{0, 0, 0, 0},
      endColor_{0, 0, 0, 0},
      endColorVariance_{0, 0, 0, 0},
      startSpin_(0),
      startSpinVariance_(0),
      endSpin_(0),
      endSpinVariance_(0),
      emissionRate_(0),
      totalParticles_(0),
      texture_(nullptr),
      blendFunc_{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      opacityModifyRGB_(false),
      positionType_(kCCPositionTypeFree),
      autoRemoveOnFinish_(false),
      emitterMode_(kCCParticleModeGravity) {}

// particles_ comes from calloc, so it is freed with free; texture_ holds the reference taken in
// setTexture.
CCParticleSystem::~CCParticleSystem() {
  std::free(particles_);
  if (texture_) texture_->release();
}

// The default emitter holds 150 particles.
bool CCParticleSystem::init() { return initWithTotalParticles(150); }

bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles) {
  // An oversized count logs and fails before any existing state is touched.
  if (numberOfParticles > kCCParticleMaxTotal) {
    CCLog("Particles: %u particles is more than the %u an emitter holds", numberOfParticles, kCCParticleMaxTotal);
    return false;
  }
  // The old array is freed before the new one is allocated. If allocation fails, the emitter holds
  // no array and allocatedParticles_ stays 0, while totalParticles_ already has the new count.
  totalParticles_ = numberOfParticles;
  std::free(particles_);
  allocatedParticles_ = 0;
  // At least one record so that a count of 0 still yields a valid (unused) array.
  particles_ = static_cast<ccParticle*>(std::calloc(std::max(1u, numberOfParticles), sizeof(ccParticle)));
  if (!particles_) {
    // The creator destroys the emitter; it is not released here as well.
    CCLog("Particles: not enough memory for %u particles", numberOfParticles);
    return false;
  }
  // This is the requested count, so it is 0 for an empty emitter even though one record exists.
  allocatedParticles_ = numberOfParticles;
  // A re-init restores these defaults, so the presets set their own values only after calling
  // this.
  active_ = true;
  blendFunc_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  positionType_ = kCCPositionTypeFree;
  emitterMode_ = kCCParticleModeGravity;
  autoRemoveOnFinish_ = false;
  // After the frame's priority-0 callbacks and the actions.
  scheduleUpdateWithPriority(1);
  return true;
}

// --- loading ----------------------------------------------------------------------------------

bool CCParticleSystem::initWithFile(const char* plistFile) {
  // A null or empty name fails before any file access.
  if (!plistFile || !*plistFile) return false;
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  // plistFile_ keeps the full path; it later serves as the cache key for an embedded texture.
  plistFile_ = files->fullPathForFilename(plistFile);
  CCDictionary* dictionary = files->createCCDictionaryWithContentsOfFile(plistFile_);
  if (!dictionary) {
    CCLog("Particles: cannot read the property list %s", host::printable(plistFile_).c_str());
    return false;
  }
  // The folder passed on comes from the name as given, not the full path: "fx/boom.plist" gives
  // "fx/", and a bare "boom.plist" gives "".
  const std::string name(plistFile);
  const size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const bool result = initWithDictionary(dictionary, directory.c_str());
  // The dictionary was created for this call and is released whether or not init succeeded.
  dictionary->release();
  return result;
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary, const char* directory) {
  if (!dictionary) return false;
  // A negative maxParticles counts as 0.
  const int maxParticles = intValue(dictionary, "maxParticles");
  // Init runs first because it resets the blend function, position type and mode, which the list
  // then overrides.
  if (!initWithTotalParticles(static_cast<unsigned int>(std::max(0, maxParticles)))) return false;

  angle_ = floatValue(dictionary, "angle");
  angleVariance_ = floatValue(dictionary, "angleVariance");
  duration_ = floatValue(dictionary, "duration");
  // Blend factors are read as raw GL enum numbers; setTexture may still adjust them through
  // updateBlendFunc.
  blendFunc_.src = static_cast<uint32_t>(intValue(dictionary, "blendFuncSource"));
  blendFunc_.dst = static_cast<uint32_t>(intValue(dictionary, "blendFuncDestination"));
  startColor_ = {floatValue(dictionary, "startColorRed"), floatValue(dictionary, "startColorGreen"),
                 floatValue(dictionary, "startColorBlue"), floatValue(dictionary, "startColorAlpha")};
  startColorVariance_ = {
      floatValue(dictionary, "startColorVarianceRed"), floatValue(dictionary, "startColorVarianceGreen"),
      floatValue(dictionary, "startColorVarianceBlue"), floatValue(dictionary, "startColorVarianceAlpha")};
  endColor_ = {floatValue(dictionary, "finishColorRed"), floatValue(dictionary, "finishColorGreen"),
               floatValue(dictionary, "finishColorBlue"), floatValue(dictionary, "finishColorAlpha")};
  endColorVariance_ = {
      floatValue(dictionary, "finishColorVarianceRed"), floatValue(dictionary, "finishColorVarianceGreen"),
      floatValue(dictionary, "finishColorVarianceBlue"), floatValue(dictionary, "finishColorVarianceAlpha")};
  startSize_ = floatValue(dictionary, "startParticleSize");
  startSizeVariance_ = floatValue(dictionary, "startParticleSizeVariance");
  endSize_ = floatValue(dictionary, "finishParticleSize");
  endSizeVariance_ = floatValue(dictionary, "finishParticleSizeVariance");
  setPosition(CCPoint(floatValue(dictionary, "sourcePositionx"), floatValue(dictionary, "sourcePositiony")));
  positionVariance_ = CCPoint(floatValue(dictionary, "sourcePositionVariancex"),
                              floatValue(dictionary, "sourcePositionVariancey"));
  startSpin_ = floatValue(dictionary, "rotationStart");
  startSpinVariance_ = floatValue(dictionary, "rotationStartVariance");
  endSpin_ = floatValue(dictionary, "rotationEnd");
  endSpinVariance_ = floatValue(dictionary, "rotationEndVariance");

  // Only the two known modes are accepted; any other value fails after the fields above have
  // already been set.
  emitterMode_ = intValue(dictionary, "emitterType");
  if (emitterMode_ == kCCParticleModeGravity) {
    gravity_ = CCPoint(floatValue(dictionary, "gravityx"), floatValue(dictionary, "gravityy"));
    speed_ = floatValue(dictionary, "speed");
    speedVariance_ = floatValue(dictionary, "speedVariance");
    radialAccel_ = floatValue(dictionary, "radialAcceleration");
    radialAccelVariance_ = floatValue(dictionary, "radialAccelVariance");
    tangentialAccel_ = floatValue(dictionary, "tangentialAcceleration");
    tangentialAccelVariance_ = floatValue(dictionary, "tangentialAccelVariance");
    rotationIsDirection_ = dictionary->valueForKey("rotationIsDir")->boolValue();
  } else if (emitterMode_ == kCCParticleModeRadius) {
    // In radius mode the start radius comes from maxRadius and the end radius from minRadius, and
    // the end variance is always 0.
    startRadius_ = floatValue(dictionary, "maxRadius");
    startRadiusVariance_ = floatValue(dictionary, "maxRadiusVariance");
    endRadius_ = floatValue(dictionary, "minRadius");
    endRadiusVariance_ = 0;
    rotatePerSecond_ = floatValue(dictionary, "rotatePerSecond");
    rotatePerSecondVariance_ = floatValue(dictionary, "rotatePerSecondVariance");
  } else {
    CCLog("Particles: unknown emitter type %d", emitterMode_);
    return false;
  }

  life_ = floatValue(dictionary, "particleLifespan");
  lifeVariance_ = floatValue(dictionary, "particleLifespanVariance");
  // Emitting total / life keeps the pool about full: 300 particles with a 2 s lifespan emit 150
  // per second.
  emissionRate_ = static_cast<float>(totalParticles_) / life_;

  // The texture step runs last, and its failure fails the whole load.
  return setTextureFromDictionary(dictionary, directory);
}

bool CCParticleSystem::setTextureFromDictionary(CCDictionary* dictionary, const char* directory) {
  // This is reset before any texture is chosen; for a texture that is found, updateBlendFunc in
  // setTexture sets it again.
  opacityModifyRGB_ = false;

  // The texture is looked for next to the property list unless its own path names that folder.
  std::string name = dictionary->valueForKey("textureFileName")->text();
  const size_t slash = name.rfind('/');
  // What is looked up inside the folder: the file name alone next to a list, else the whole name
  // inside the bundle. It may neither be absolute nor climb out.
  const std::string inside = directory && slash != std::string::npos ? name.substr(slash + 1) : name;
  if (directory) {
    if (slash == std::string::npos) {
      name = directory + name;
    } else if (name.substr(0, slash + 1) != directory) {
      name = directory + name.substr(slash + 1);
    }
  }
  // A name failing ccIsNameInsideFolder is dropped, which leads on to the embedded image data.
  if (!name.empty() && !ccIsNameInsideFolder(inside)) {
    CCLog("Particles: the texture %s lies outside the folder of its list; not loaded",
          host::printable(inside).c_str());
    name.clear();
  }

  if (!name.empty()) {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    // The popup setting is switched off for the lookup only, then restored to its earlier value.
    const bool notify = files->isPopupNotify();
    files->setPopupNotify(false);
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(name.c_str());
    files->setPopupNotify(notify);
    // A file that fails to load falls through to the embedded data instead of failing.
    if (texture) {
      setTexture(texture);
      return true;
    }
  }

  const std::string& data = dictionary->valueForKey("textureImageData")->text();
  if (data.empty()) return true;  // no texture: the emitter draws nothing

  unsigned char* decoded = nullptr;
  const int decodedLength = ccBase64Decode(data.data(), static_cast<unsigned int>(data.size()), &decoded);
  if (!decoded) {
    CCLog("Particles: the embedded image is not Base64");
    return false;
  }
  unsigned char* inflated = nullptr;
  const int inflatedLength = ccInflateMemory(decoded, static_cast<unsigned int>(decodedLength), &inflated);
  // The decoded buffer is deleted right after inflating, whether or not inflating succeeded.
  delete[] decoded;
  if (!inflated) {
    CCLog("Particles: the embedded image cannot be inflated");
    return false;
  }
  auto* image = new CCImage();
  const bool decodedImage = image->initWithImageData(inflated, inflatedLength);
  // The inflated bytes are freed as soon as the image init returns, whatever its result.
  std::free(inflated);
  if (!decodedImage) {
    CCLog("Particles: the embedded image cannot be decoded");
    image->release();
    return false;
  }

  // The cache refuses an empty key: an image without a file name is cached under the property
  // list's path, or left uncached when the emitter was not loaded from a file.
  const std::string key = !name.empty() ? name : plistFile_;
  CCTexture2D* texture =
      CCTextureCache::sharedTextureCache()->addImageWithKey(image, key.empty() ? nullptr : key.c_str());
  // The image's own reference from new is dropped once the cache has produced a texture, or failed
  // to.
  image->release();
  if (!texture) {
    CCLog("Particles: no texture from the embedded image");
    return false;
  }
  setTexture(texture);
  if (key.empty()) texture->release();  // uncached: the emitter holds the only reference now
  return true;
}

// --- emission and simulation --------------------------------------------------------------------

bool CCParticleSystem::addParticle() {
  // When full, no particle is made and false is returned.
  if (isFull()) return false;
  // Live records stay packed at the front, so the first free record is at particleCount_.
  initParticle(&particles_[particleCount_]);
  ++particleCount_;
  return true;
}

void CCParticleSystem::initParticle(ccParticle* particle) {
  // The lifetime is clamped at 0: a life of 5 with variance 2 gives 3 to 7 seconds.
  particle->timeToLive = std::max(0.0f, life_ + lifeVariance_ * randomMinus1To1());

  particle->pos.x = sourcePosition_.x + positionVariance_.x * randomMinus1To1();
  particle->pos.y = sourcePosition_.y + positionVariance_.y * randomMinus1To1();

  ccColor4F start;
  start.r = clamp01(startColor_.r + startColorVariance_.r * randomMinus1To1());
  start.g = clamp01(startColor_.g + startColorVariance_.g * randomMinus1To1());
  start.b = clamp01(startColor_.b + startColorVariance_.b * randomMinus1To1());
  start.a = clamp01(startColor_.a + startColorVariance_.a * randomMinus1To1());
  ccColor4F end;
  end.r = clamp01(endColor_.r + endColorVariance_.r * randomMinus1To1());
  end.g = clamp01(endColor_.g + endColorVariance_.g * randomMinus1To1());
  end.b = clamp01(endColor_.b + endColorVariance_.b * randomMinus1To1());
  end.a = clamp01(endColor_.a + endColorVariance_.a * randomMinus1To1());
  const float life = particle->timeToLive;
  particle->color = start;
  // The per-second colour steps reach the end colour exactly at death: alpha going from 1 to 0
  // over 4 s changes by -0.25 per second.
  particle->deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                          (end.a - start.a) / life};

  const float startSize = std::max(0.0f, startSize_ + startSizeVariance_ * randomMinus1To1());
  particle->size = startSize;
  // With this end-size value, the particle keeps its start size for its whole life.
  if (endSize_ == kCCParticleStartSizeEqualToEndSize) {
    particle->deltaSize = 0;
  } else {
    const float endSize = std::max(0.0f, endSize_ + endSizeVariance_ * randomMinus1To1());
    particle->deltaSize = (endSize - startSize) / life;
  }

  const float startSpin = startSpin_ + startSpinVariance_ * randomMinus1To1();
  const float endSpin = endSpin_ + endSpinVariance_ * randomMinus1To1();
  particle->rotation = startSpin;
  particle->deltaRotation = (endSpin - startSpin) / life;

  // Free mode records the emitter's world position at birth, and relative mode records its
  // position in the parent; update measures the emitter's later movement from this.
  if (positionType_ == kCCPositionTypeFree) {
    particle->startPos = convertToWorldSpace(CCPointZero);
  } else if (positionType_ == kCCPositionTypeRelative) {
    particle->startPos = position_;
  }
  // Grouped: the record keeps whatever start position it had.

  const float a = (angle_ + angleVariance_ * randomMinus1To1()) * kDegreesToRadians;

  if (emitterMode_ == kCCParticleModeGravity) {
    const float speed = speed_ + speedVariance_ * randomMinus1To1();
    // Velocity follows the angle: 90 degrees at speed 70 gives dir (0, 70), straight up.
    particle->dir = CCPoint(std::cos(a), std::sin(a)) * speed;
    particle->radialAccel = radialAccel_ + radialAccelVariance_ * randomMinus1To1();
    particle->tangentialAccel = tangentialAccel_ + tangentialAccelVariance_ * randomMinus1To1();
    // This points the particle along its initial direction; the atan2 angle is negated and turned
    // into degrees.
    if (rotationIsDirection_)
      particle->rotation = -std::atan2(particle->dir.y, particle->dir.x) * kRadiansToDegrees;
  } else {
    const float startRadius = startRadius_ + startRadiusVariance_ * randomMinus1To1();
    const float endRadius = endRadius_ + endRadiusVariance_ * randomMinus1To1();
    particle->radius = startRadius;
    // Comparing endRadius_ with this value keeps the radius constant for the whole life.
    particle->deltaRadius =
        endRadius_ == kCCParticleStartRadiusEqualToEndRadius ? 0.0f : (endRadius - startRadius) / life;
    particle->angle = a;
    // The value is stored in radians per second, as update adds it straight to the angle in
    // radians.
    particle->degreesPerSecond =
        (rotatePerSecond_ + rotatePerSecondVariance_ * randomMinus1To1()) * kDegreesToRadians;
  }
}

void CCParticleSystem::stopSystem() {
  // Setting elapsed to the duration ends emission; live particles keep being simulated until they
  // die.
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

void CCParticleSystem::resetSystem() {
  // Live particles get zero time to live, so the next update removes them even with dt 0; elapsed
  // restarts for a full duration.
  active_ = true;
  elapsed_ = 0;
  for (unsigned int i = 0; i < particleCount_; ++i) particles_[i].timeToLive = 0;
}

void CCParticleSystem::update(float dt) {
  if (active_ && emissionRate_ != 0) {
    // rate is the number of seconds per particle.
    const float rate = 1.0f / emissionRate_;
    // A full emitter owes nothing, so no burst follows once particles die.
    if (particleCount_ < totalParticles_) emitCounter_ += dt;
    // One particle is emitted per whole period accumulated. At 7000 per second, a 1/60 s frame
    // yields 116 particles, and the leftover time carries over.
    while (particleCount_ < totalParticles_ && emitCounter_ > rate) {
      addParticle();
      emitCounter_ -= rate;
    }
    elapsed_ += dt;
    // An infinite duration never stops the emitter; otherwise emission stops once the elapsed time
    // passes the duration.
    if (duration_ != kCCParticleDurationInfinity && duration_ < elapsed_) stopSystem();
  }

  // particleIdx_ walks the live records and restarts from 0 on each update.
  particleIdx_ = 0;
  CCPoint currentPosition = CCPointZero;
  if (positionType_ == kCCPositionTypeFree) {
    currentPosition = convertToWorldSpace(CCPointZero);
  } else if (positionType_ == kCCPositionTypeRelative) {
    currentPosition = position_;
  }

  // While invisible, particles are neither aged nor moved and no quads are updated; postStep still
  // runs.
  if (visible_) {
    while (particleIdx_ < particleCount_) {
      ccParticle* p = &particles_[particleIdx_];
      p->timeToLive -= dt;
      if (p->timeToLive > 0) {
        if (emitterMode_ == kCCParticleModeGravity) {
          CCPoint radial = CCPointZero;
          // The radial direction points from the origin to the particle; a particle exactly at the
          // origin gets no radial or tangential push, since a zero vector is not normalised.
          if (p->pos.x != 0 || p->pos.y != 0) radial = ccPointNormalize(p->pos);
          // Tangential is the radial direction turned 90 degrees counter-clockwise.
          CCPoint tangential(-radial.y, radial.x);
          radial = radial * p->radialAccel;
          tangential = tangential * p->tangentialAccel;
          // Accelerations change the velocity, then the velocity changes the position, each scaled
          // by dt.
          p->dir = p->dir + (radial + tangential + gravity_) * dt;
          p->pos = p->pos + p->dir * dt;
        } else {
          p->angle += p->degreesPerSecond * dt;
          p->radius += p->deltaRadius * dt;
          // The particle sits on a circle around the origin, on the side opposite its angle.
          p->pos = CCPoint(-std::cos(p->angle) * p->radius, -std::sin(p->angle) * p->radius);
        }
        p->color.r += p->deltaColor.r * dt;
        p->color.g += p->deltaColor.g * dt;
        p->color.b += p->deltaColor.b * dt;
        p->color.a += p->deltaColor.a * dt;
        // The size stops at 0 as it shrinks.
        p->size = std::max(0.0f, p->size + p->deltaSize * dt);
        p->rotation += p->deltaRotation * dt;

        CCPoint drawPosition = p->pos;
        if (positionType_ == kCCPositionTypeFree || positionType_ == kCCPositionTypeRelative) {
          // The emitter's movement since birth is subtracted. Born with the emitter at (100, 0),
          // now at (150, 0), a particle at pos (0, 20) draws at (-50, 20), so it stays where it
          // was. Grouped particles draw at pos and follow the emitter.
          drawPosition = p->pos - (currentPosition - p->startPos);
        }
        updateQuadWithParticle(p, drawPosition);
        ++particleIdx_;
      } else {
        // The last live record takes this place and is simulated next.
        if (particleIdx_ != particleCount_ - 1) particles_[particleIdx_] = particles_[particleCount_ - 1];
        --particleCount_;
        // Removal waits until emission has ended: an emitter between bursts stays.
        if (particleCount_ == 0 && autoRemoveOnFinish_ && !active_) {
          unscheduleUpdate();
          // May destroy this emitter: nothing below touches it.
          if (parent_) parent_->removeChild(this, true);
          return;
        }
      }
    }
  }
  // This runs after every live particle has been handled, including when nothing is visible; it is
  // empty here.
  postStep();
}

// This re-runs the step with dt 0, which rebuilds the quads without ageing any particle.
void CCParticleSystem::updateWithNoTime() { update(0.0f); }

// This is an empty hook that receives each live particle and its draw position.
void CCParticleSystem::updateQuadWithParticle(ccParticle*, const CCPoint&) {}

void CCParticleSystem::postStep() {}

// --- texture and blending ---------------------------------------------------------------------

void CCParticleSystem::setTexture(CCTexture2D* texture) {
  // Setting the current texture again changes nothing, not even the blend function.
  if (texture == texture_) return;
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
  // Each new texture re-derives the blend function from its alpha.
  updateBlendFunc();
}

void CCParticleSystem::updateBlendFunc() {
  // Without a texture, the blend function and the opacity flag stay as they are.
  if (!texture_) return;
  opacityModifyRGB_ = false;
  // Only the default pair is adjusted: premultiplied textures keep it and get opacity-modified
  // RGB, while other textures switch to SRC_ALPHA, ONE_MINUS_SRC_ALPHA. Custom pairs stay.
  if (blendFunc_.src == GL_ONE && blendFunc_.dst == GL_ONE_MINUS_SRC_ALPHA) {
    if (texture_->hasPremultipliedAlpha()) {
      opacityModifyRGB_ = true;
    } else {
      blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
  }
}

void CCParticleSystem::setBlendFunc(ccBlendFunc blendFunc) {
  // Setting the current pair again does nothing, so opacityModifyRGB_ is not recomputed.
  if (blendFunc.src == blendFunc_.src && blendFunc.dst == blendFunc_.dst) return;
  blendFunc_ = blendFunc;
  updateBlendFunc();
}

bool CCParticleSystem::isBlendAdditive() {
  // Only this exact pair counts as additive.
  return blendFunc_.src == GL_SRC_ALPHA && blendFunc_.dst == GL_ONE;
}

// Unlike setBlendFunc, this leaves opacityModifyRGB_ untouched.
void CCParticleSystem::setBlendAdditive(bool additive) {
  if (additive) {
    blendFunc_ = {GL_SRC_ALPHA, GL_ONE};
  } else if (texture_ && !texture_->hasPremultipliedAlpha()) {
    blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  } else {
    blendFunc_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  }
}

}  // namespace canvas
