// Gravity-mode emitters that run until stopped (duration -1), drawn premultiplied (1, 771)
// because the engine premultiplies PNG textures as it loads them.
#include "assetgen/ParticleWriter.h"

#include <string>

#include "assetgen/ImageEntry.h"
#include "assetgen/PlistWriter.h"

namespace assetgen {
namespace {

// Channels run from 0 to 1, as written into the colour keys.
struct Rgba {
  double r, g, b, a;
};

// The entries in kEffects fill these fields by position, so reordering or inserting a field shifts
// every later value without a compile error.
struct Effect {
  const char* file;
  const char* texture;
  int maxParticles;
  double angle, angleVariance;
  Rgba start, startVariance, finish, finishVariance;
  double startSize, startSizeVariance, finishSize, finishSizeVariance;
  double positionVarianceX, positionVarianceY;
  double gravityX, gravityY, speed, speedVariance;
  double radial, tangential;
  double life, lifeVariance;
};

// Reading the bubbles entry by field: 40 particles, angle 90 with variance 70, four colours, sizes
// 18±8 growing to 28±6, position variance 24 by 12, gravity (0, 40), speed 50±20, radial 0,
// tangential 5, life 1.4±0.4 seconds.
const Effect kEffects[] = {
    // Soap bubbles drifting up from the sponge.
    {"spongeBubbles.plist", "particle_bubble.png", 40, 90, 70,
     {0.85, 0.95, 1.0, 0.9}, {0.1, 0.05, 0.0, 0.1}, {0.85, 0.95, 1.0, 0.0}, {0, 0, 0, 0},
     18, 8, 28, 6, 24, 12, 0, 40, 50, 20, 0, 5, 1.4, 0.4},
    // Toothpaste foam puffing round the brush head.
    {"toothbrushFoam.plist", "particle_foam.png", 30, 90, 180,
     {1.0, 1.0, 1.0, 1.0}, {0, 0, 0, 0.1}, {1.0, 1.0, 1.0, 0.0}, {0, 0, 0, 0},
     14, 6, 22, 6, 10, 6, 0, -30, 30, 15, 0, 0, 0.9, 0.3},
    // Fleas hopping on the coat: untinted, so each shows the brown flea of the cards, and large
    // enough (18 points give or take 4) that its legs and head read on a phone.
    {"fleas.plist", "particle_flea.png", 12, 90, 180,
     {1.0, 1.0, 1.0, 1.0}, {0, 0, 0, 0}, {1.0, 1.0, 1.0, 1.0}, {0, 0, 0, 0},
     18, 4, 18, 4, 30, 30, 0, -120, 70, 30, 0, 20, 1.2, 0.4},
};

// Writes four keys named prefix plus channel, such as "startColorRed".
void colour(PlistWriter& p, const std::string& prefix, const Rgba& c) {
  p.entryReal(prefix + "Red", c.r);
  p.entryReal(prefix + "Green", c.g);
  p.entryReal(prefix + "Blue", c.b);
  p.entryReal(prefix + "Alpha", c.a);
}

// Source position, rotations and acceleration variances are fixed at zero and emitterType at 0 for
// every effect; only the Effect fields differ. Key spellings such as "sourcePositionx" are
// lowercase as written here.
std::string plistFor(const Effect& e) {
  PlistWriter p;
  p.beginDict();
  p.entryInt("maxParticles", e.maxParticles);
  p.entryReal("angle", e.angle);
  p.entryReal("angleVariance", e.angleVariance);
  p.entryReal("duration", -1);
  p.entryInt("blendFuncSource", 1);
  p.entryInt("blendFuncDestination", 771);
  colour(p, "startColor", e.start);
  colour(p, "startColorVariance", e.startVariance);
  colour(p, "finishColor", e.finish);
  colour(p, "finishColorVariance", e.finishVariance);
  p.entryReal("startParticleSize", e.startSize);
  p.entryReal("startParticleSizeVariance", e.startSizeVariance);
  p.entryReal("finishParticleSize", e.finishSize);
  p.entryReal("finishParticleSizeVariance", e.finishSizeVariance);
  p.entryReal("sourcePositionx", 0);
  p.entryReal("sourcePositiony", 0);
  p.entryReal("sourcePositionVariancex", e.positionVarianceX);
  p.entryReal("sourcePositionVariancey", e.positionVarianceY);
  p.entryReal("rotationStart", 0);
  p.entryReal("rotationStartVariance", 0);
  p.entryReal("rotationEnd", 0);
  p.entryReal("rotationEndVariance", 0);
  p.entryInt("emitterType", 0);
  p.entryReal("gravityx", e.gravityX);
  p.entryReal("gravityy", e.gravityY);
  p.entryReal("speed", e.speed);
  p.entryReal("speedVariance", e.speedVariance);
  p.entryReal("radialAcceleration", e.radial);
  p.entryReal("radialAccelVariance", 0);
  p.entryReal("tangentialAcceleration", e.tangential);
  p.entryReal("tangentialAccelVariance", 0);
  p.entryBool("rotationIsDir", false);
  p.entryReal("particleLifespan", e.life);
  p.entryReal("particleLifespanVariance", e.lifeVariance);
  p.entry("textureFileName", e.texture);
  p.endDict();
  return p.finish();
}

}  // namespace

// Each effect's text is built once and written unchanged to both folders.
bool writeParticles(BundleOutput& bundle) {
  bool ok = true;
  for (const Effect& e : kEffects) {
    const std::string text = plistFor(e);
    // Putting the write before "&& ok" makes every file still get written after an earlier
    // failure, while ok remembers that failure.
    for (const Device& d : {kPhone, kTablet}) ok = bundle.write(std::string(d.folder) + "/" + e.file, text) && ok;
  }
  return ok;
}

}  // namespace assetgen
