// A particle emitter node: emits short-lived particles at a rate, moves them each frame under
// gravity (with radial and tangential acceleration) or around a centre (radius mode), fades their
// colour, size and spin from start to end values and hands every live particle to the renderer
// hooks (CCParticleSystemQuad). Emitters are also set up from particle property lists.
// Randomness comes from the C library's rand(). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/nodes/CCNode.h"

namespace canvas {

class CCDictionary;
class CCTexture2D;

// Emits forever.
constexpr float kCCParticleDurationInfinity = -1.0f;
// As an end size: every particle keeps its start size.
constexpr float kCCParticleStartSizeEqualToEndSize = -1.0f;
// As an end radius: every particle keeps its start radius.
constexpr float kCCParticleStartRadiusEqualToEndRadius = -1.0f;
// The most particles one emitter may hold: the quad renderer's 16-bit indices reach 16384 quads.
constexpr unsigned int kCCParticleMaxTotal = 16384;

enum : int32_t {
  kCCParticleModeGravity = 0,
  kCCParticleModeRadius = 1,
};

// Where a particle stays when the emitter moves after its birth.
enum : int32_t {
  kCCPositionTypeFree = 0,      // in the world: particles stay where they were born
  kCCPositionTypeRelative = 1,  // relative to the emitter's parent
  kCCPositionTypeGrouped = 2,   // attached to the emitter
};

struct ccParticle {
  CCPoint pos;
  CCPoint startPos;
  ccColor4F color;
  ccColor4F deltaColor;  // per second
  float size;
  float deltaSize;  // per second
  float rotation;   // degrees
  float deltaRotation;
  float timeToLive;  // seconds
  unsigned int atlasIndex;
  // Gravity mode.
  CCPoint dir;  // velocity, points per second
  float radialAccel;
  float tangentialAccel;
  // Radius mode.
  float angle;             // radians
  float degreesPerSecond;  // radians per second
  float radius;
  float deltaRadius;
};

class CCParticleSystem : public CCNode, public CCTextureProtocol {
 public:
  CCParticleSystem();
  ~CCParticleSystem() override;

  // initWithTotalParticles(150).
  bool init() override;
  // The per-frame step: emission, then every live particle ages and moves.
  void update(float dt) override;

  // Reads the property list (resolved by the file utilities) and sets the emitter up from it.
  // False when the file cannot be read or its contents are refused.
  bool initWithFile(const char* plistFile);
  // Sets the emitter up from a property-list dictionary; a texture file is looked for in
  // directory (may be null). False when the particle array cannot be made, for an unknown
  // emitter type, or when embedded image data cannot be decoded.
  bool initWithDictionary(CCDictionary* dictionary, const char* directory);

  // False when the emitter is full.
  bool addParticle();
  void initParticle(ccParticle* particle);
  // Ends emission; live particles run out their lives.
  void stopSystem();
  // Emits again from the start; live particles die at the next update.
  void resetSystem();
  bool isFull() { return particleCount_ == totalParticles_; }
  // Seconds since the emitter was started or reset (the duration once stopped by it).
  float getElapsed() const { return elapsed_; }
  // The full path of the property list the emitter was loaded from; empty otherwise.
  const std::string& getPlistFile() const { return plistFile_; }

  // Kept for a shared particle batch, which this engine does not have: not retained, null.
  virtual CCNode* getBatchNode() { return batchNode_; }
  virtual void setBatchNode(CCNode* batchNode) { batchNode_ = batchNode; }
  virtual unsigned int getAtlasIndex() { return atlasIndex_; }
  virtual void setAtlasIndex(unsigned int index) { atlasIndex_ = index; }
  virtual unsigned int getParticleCount() { return particleCount_; }
  virtual float getDuration() { return duration_; }
  virtual void setDuration(float duration) { duration_ = duration; }
  virtual const CCPoint& getSourcePosition() { return sourcePosition_; }
  virtual void setSourcePosition(const CCPoint& position) { sourcePosition_ = position; }
  virtual const CCPoint& getPositionVariance() { return positionVariance_; }
  virtual void setPositionVariance(const CCPoint& variance) { positionVariance_ = variance; }
  virtual float getLife() { return life_; }
  virtual void setLife(float life) { life_ = life; }
  virtual float getLifeVariance() { return lifeVariance_; }
  virtual void setLifeVariance(float variance) { lifeVariance_ = variance; }
  virtual float getAngle() { return angle_; }
  virtual void setAngle(float angle) { angle_ = angle; }
  virtual float getAngleVariance() { return angleVariance_; }
  virtual void setAngleVariance(float variance) { angleVariance_ = variance; }

  virtual const CCPoint& getGravity() { return gravity_; }
  virtual void setGravity(const CCPoint& gravity) { gravity_ = gravity; }
  virtual float getSpeed() { return speed_; }
  virtual void setSpeed(float speed) { speed_ = speed; }
  virtual float getSpeedVariance() { return speedVariance_; }
  virtual void setSpeedVariance(float variance) { speedVariance_ = variance; }
  virtual float getTangentialAcceleration() { return tangentialAccel_; }
  virtual void setTangentialAcceleration(float accel) { tangentialAccel_ = accel; }
  virtual float getTangentialAccelerationVariance() { return tangentialAccelVariance_; }
  virtual void setTangentialAccelerationVariance(float variance) { tangentialAccelVariance_ = variance; }
  virtual float getRadialAcceleration() { return radialAccel_; }
  virtual void setRadialAcceleration(float accel) { radialAccel_ = accel; }
  virtual float getRadialAccelerationVariance() { return radialAccelVariance_; }
  virtual void setRadialAccelerationVariance(float variance) { radialAccelVariance_ = variance; }
  virtual bool getRotationIsDirection() { return rotationIsDirection_; }
  virtual void setRotationIsDirection(bool value) { rotationIsDirection_ = value; }

  virtual float getStartRadius() { return startRadius_; }
  virtual void setStartRadius(float radius) { startRadius_ = radius; }
  virtual float getStartRadiusVariance() { return startRadiusVariance_; }
  virtual void setStartRadiusVariance(float variance) { startRadiusVariance_ = variance; }
  virtual float getEndRadius() { return endRadius_; }
  virtual void setEndRadius(float radius) { endRadius_ = radius; }
  virtual float getEndRadiusVariance() { return endRadiusVariance_; }
  virtual void setEndRadiusVariance(float variance) { endRadiusVariance_ = variance; }
  virtual float getRotatePerSecond() { return rotatePerSecond_; }
  virtual void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
  virtual float getRotatePerSecondVariance() { return rotatePerSecondVariance_; }
  virtual void setRotatePerSecondVariance(float variance) { rotatePerSecondVariance_ = variance; }

  virtual bool isActive() { return active_; }
  virtual bool isBlendAdditive();
  virtual void setBlendAdditive(bool additive);

  virtual float getStartSize() { return startSize_; }
  virtual void setStartSize(float size) { startSize_ = size; }
  virtual float getStartSizeVariance() { return startSizeVariance_; }
  virtual void setStartSizeVariance(float variance) { startSizeVariance_ = variance; }
  virtual float getEndSize() { return endSize_; }
  virtual void setEndSize(float size) { endSize_ = size; }
  virtual float getEndSizeVariance() { return endSizeVariance_; }
  virtual void setEndSizeVariance(float variance) { endSizeVariance_ = variance; }
  virtual const ccColor4F& getStartColor() { return startColor_; }
  virtual void setStartColor(const ccColor4F& color) { startColor_ = color; }
  virtual const ccColor4F& getStartColorVariance() { return startColorVariance_; }
  virtual void setStartColorVariance(const ccColor4F& variance) { startColorVariance_ = variance; }
  virtual const ccColor4F& getEndColor() { return endColor_; }
  virtual void setEndColor(const ccColor4F& color) { endColor_ = color; }
  virtual const ccColor4F& getEndColorVariance() { return endColorVariance_; }
  virtual void setEndColorVariance(const ccColor4F& variance) { endColorVariance_ = variance; }
  virtual float getStartSpin() { return startSpin_; }
  virtual void setStartSpin(float spin) { startSpin_ = spin; }
  virtual float getStartSpinVariance() { return startSpinVariance_; }
  virtual void setStartSpinVariance(float variance) { startSpinVariance_ = variance; }
  virtual float getEndSpin() { return endSpin_; }
  virtual void setEndSpin(float spin) { endSpin_ = spin; }
  virtual float getEndSpinVariance() { return endSpinVariance_; }
  virtual void setEndSpinVariance(float variance) { endSpinVariance_ = variance; }
  virtual float getEmissionRate() { return emissionRate_; }
  virtual void setEmissionRate(float rate) { emissionRate_ = rate; }
  virtual unsigned int getTotalParticles() { return totalParticles_; }
  // Only the count; a count above the particle array's size needs CCParticleSystemQuad.
  virtual void setTotalParticles(unsigned int total) { totalParticles_ = total; }

  CCTexture2D* getTexture() override { return texture_; }
  // Retained; the blend function follows the texture's premultiplied alpha.
  void setTexture(CCTexture2D* texture) override;
  ccBlendFunc getBlendFunc() override { return blendFunc_; }
  void setBlendFunc(ccBlendFunc blendFunc) override;
  virtual bool getOpacityModifyRGB() { return opacityModifyRGB_; }
  virtual void setOpacityModifyRGB(bool value) { opacityModifyRGB_ = value; }
  virtual int getPositionType() { return positionType_; }
  virtual void setPositionType(int type) { positionType_ = type; }
  virtual bool isAutoRemoveOnFinish() { return autoRemoveOnFinish_; }
  virtual void setAutoRemoveOnFinish(bool value) { autoRemoveOnFinish_ = value; }
  virtual int getEmitterMode() { return emitterMode_; }
  virtual void setEmitterMode(int mode) { emitterMode_ = mode; }

  // Allocates the particle array and schedules the update. False (with a log line) for more than
  // kCCParticleMaxTotal particles or when the array cannot be made; the caller then destroys
  // the emitter.
  virtual bool initWithTotalParticles(unsigned int numberOfParticles);
  // Renderer hooks: one call per live particle in order, then one per step. Empty here.
  virtual void updateQuadWithParticle(ccParticle* particle, const CCPoint& newPosition);
  virtual void postStep();
  // update(0).
  virtual void updateWithNoTime();
  virtual void updateBlendFunc();

 protected:
  std::string plistFile_;
  float elapsed_;
  // Gravity mode.
  CCPoint gravity_;
  float speed_;
  float speedVariance_;
  float tangentialAccel_;
  float tangentialAccelVariance_;
  float radialAccel_;
  float radialAccelVariance_;
  bool rotationIsDirection_;
  // Radius mode.
  float startRadius_;
  float startRadiusVariance_;
  float endRadius_;
  float endRadiusVariance_;
  float rotatePerSecond_;
  float rotatePerSecondVariance_;

  ccParticle* particles_;  // owned (calloc), allocatedParticles_ records
  float emitCounter_;
  unsigned int particleIdx_;
  CCNode* batchNode_;  // not retained
  unsigned int atlasIndex_;
  unsigned int allocatedParticles_;
  bool active_;
  unsigned int particleCount_;
  float duration_;
  CCPoint sourcePosition_;
  CCPoint positionVariance_;
  float life_;
  float lifeVariance_;
  float angle_;
  float angleVariance_;
  float startSize_;
  float startSizeVariance_;
  float endSize_;
  float endSizeVariance_;
  ccColor4F startColor_;
  ccColor4F startColorVariance_;
  ccColor4F endColor_;
  ccColor4F endColorVariance_;
  float startSpin_;
  float startSpinVariance_;
  float endSpin_;
  float endSpinVariance_;
  float emissionRate_;
  unsigned int totalParticles_;
  CCTexture2D* texture_;  // retained
  ccBlendFunc blendFunc_;
  bool opacityModifyRGB_;
  int positionType_;
  bool autoRemoveOnFinish_;
  int emitterMode_;

 private:
  bool setTextureFromDictionary(CCDictionary* dictionary, const char* directory);
};

}  // namespace canvas
