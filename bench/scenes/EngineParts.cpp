// Builders of the engine-part benchmark scenes.
#include "scenes/EngineParts.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/actions/CCEaseSine.h"
#include "engine/actions/CCFadeTo.h"
#include "engine/actions/CCMoveBy.h"
#include "engine/actions/CCRepeatForever.h"
#include "engine/actions/CCRotateBy.h"
#include "engine/actions/CCSequence.h"
#include "engine/particle_nodes/CCParticleFireworks.h"
#include "engine/sprites/CCSprite.h"
#include "extensions/skeleton/CCSkeletonAnimation.h"
#include "host/image/ImageCodec.h"
#include "scenes/SpriteScene.h"

namespace bench {

canvas::CCNode* makeActionNodes(int count) {
  using namespace canvas;
  CCNode* root = CCNode::create();
  for (int i = 0; i < count; ++i) {
    CCSprite* sprite = CCSprite::createWithTexture(SpriteScene::spriteTexture());
    // Sprites fill rows of 800, 10 px apart, wrapping after 60 rows: i = 1650 sits at x 50, y 20.
    sprite->setPosition(CCPoint(static_cast<float>(i % 800), static_cast<float>(i / 800 * 10 % 600)));
    // Staggered durations so the nodes are not all at the same point of their sequences.
    const float d = 0.5f + 0.001f * static_cast<float>(i % 500);
    // Each move and fade is undone later in the sequence, so positions and opacity return each
    // cycle while the rotation adds 90 degrees; the null ends the argument list.
    CCSequence* sequence = CCSequence::create(CCEaseSineInOut::create(CCMoveBy::create(d, CCPoint(40, 20))),
                                              CCRotateBy::create(d, 90), CCFadeTo::create(d, 64),
                                              CCEaseSineInOut::create(CCMoveBy::create(d, CCPoint(-40, -20))),
                                              CCFadeTo::create(d, 255), nullptr);
    sprite->runAction(CCRepeatForever::create(sequence));
    root->addChild(sprite);
  }
  return root;
}

canvas::CCNode* makeFireworks(int count, unsigned int particles, float width, float height) {
  using namespace canvas;
  CCNode* root = CCNode::create();
  for (int i = 0; i < count; ++i) {
    CCParticleFireworks* emitter = new CCParticleFireworks();
    // On any failure the emitter is released and the whole result is null; those already made
    // belong to the autoreleased root.
    if (!emitter->initWithTotalParticles(particles)) {
      emitter->release();
      return nullptr;
    }
    emitter->autorelease();
    // Emitters sit at cell centres of a 5 x 4 grid: on 800 x 600, i = 7 is column 2, row 1, at
    // (400, 225); from 20 on they overlap earlier ones.
    emitter->setPosition(CCPoint(width * (i % 5 + 0.5f) / 5, height * (i / 5 % 4 + 0.5f) / 4));
    root->addChild(emitter);
  }
  return root;
}

std::string writeBenchFont(const std::string& folder) {
  // 16 cells of 8 px make the 128 px width; 95 characters need 6 rows of 12 px, the 72 px height.
  constexpr int kCell = 8, kRow = 12, kPerRow = 16, kWide = 128, kHigh = 72;
  std::vector<unsigned char> pixels(kWide * kHigh * 4, 0);
  std::string fnt =
      "info face=\"Bench\" size=12 padding=0,0,0,0\n"
      "common lineHeight=12 base=10 scaleW=128 scaleH=72 pages=1\n"
      "page id=0 file=\"bench-font.png\"\nchars count=95\n";
  for (int c = 32; c < 127; ++c) {
    const int i = c - 32, x = i % kPerRow * kCell, y = i / kPerRow * kRow;
    // Each glyph fills its cell less a border, skipping every pixel where px + py + c is a
    // multiple of 3, so glyphs differ; the space stays blank.
    for (int py = y + 2; py < y + kRow - 1; ++py) {
      for (int px = x + 1; px < x + kCell - 1; ++px) {
        if (c == 32 || (px + py + c) % 3 == 0) continue;
        unsigned char* p = &pixels[(py * kWide + px) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
      }
    }
    char line[128];
    std::snprintf(line, sizeof line, "char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d\n", c,
                  x, y, kCell, kRow, kCell);
    fnt += line;
  }
  std::string png;
  // A failed encode answers an empty path; the file writes themselves are not checked.
  if (!host::ImageCodec::encodePng(pixels.data(), kWide, kHigh, 4, png)) return {};
  std::ofstream(folder + "/bench-font.png", std::ios::binary) << png;
  std::ofstream(folder + "/bench-font.fnt", std::ios::binary) << fnt;
  return folder + "/bench-font.fnt";
}

canvas::CCNode* makeDogs(int count, float width, float height) {
  using namespace canvas;
  using extension::CCSkeletonAnimation;
  static const char* const kDogs[] = {"Doggy",  "Dalmatian",     "BassetHound", "GreyDoggy",
                                      "Beagle", "WhiteShepherd", "Labrador",    "CharlesSpaniel"};
  CCNode* root = CCNode::create();
  for (int i = 0; i < count; ++i) {
    // The names cycle every 8 dogs, and each builds the dog's skeleton and atlas file names.
    const std::string name = kDogs[i % 8];
    CCSkeletonAnimation* dog =
        CCSkeletonAnimation::create(("qf9/" + name + "X.qf9").c_str(), (name + "X.atlas").c_str(), 0.5f);
    if (!dog) return nullptr;
    dog->setAnimation(0, "Blinking", true);
    // Five columns are centred across the width, but rows start at y = 0 with no half-row offset,
    // and more than 20 dogs overlap.
    dog->setPosition(CCPoint(width * (i % 5 + 0.5f) / 5, height * (i / 5 % 4) / 4));
    root->addChild(dog);
  }
  return root;
}

}  // namespace bench
