// The sprite benchmark scene: N sprites of one 32 x 32 texture bouncing in the view with random
// velocities from a fixed seed, as children of one batch node, as plain children (one draw each),
// or batched with nearest filtering. The scene times its own phases of each frame: the update, the
// transforms and quad fill, the upload of the quads and the visit that issues the draw calls.
#pragma once

#include <vector>

#include "engine/nodes/CCScene.h"
#include "support/BenchClock.h"

namespace canvas {
class CCSprite;
class CCSpriteBatchNode;
class CCTexture2D;
}  // namespace canvas

namespace bench {

enum class SpriteMode { Batch, Plain, Nearest };

const char* spriteModeName(SpriteMode mode);

class SpriteScene : public canvas::CCScene {
 public:
  // Autoreleased. width x height is the box the sprites bounce in (the design size).
  static SpriteScene* create(SpriteMode mode, int count, unsigned seed, float width, float height);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit() override;

  // The 32 x 32 texture every sprite shows (made once, kept by the texture cache).
  static canvas::CCTexture2D* spriteTexture();

  void resetTimers();
  PhaseTimer updateTimer, transformTimer, uploadTimer, drawTimer;
  unsigned long drawCalls = 0;  // since the last reset

 private:
  bool init(SpriteMode mode, int count, unsigned seed, float width, float height);
  struct Mover {
    canvas::CCSprite* sprite;  // not retained: a child of the scene or of the batch
    float x, y, vx, vy;
  };
  SpriteMode mode_ = SpriteMode::Batch;
  canvas::CCSpriteBatchNode* batch_ = nullptr;  // not retained: a child
  std::vector<Mover> movers_;
  float width_ = 0, height_ = 0;
};

}  // namespace bench
