// A base for the treatment scene's tool tests: a visit with the tray in, moving a tool so that a
// point of it lies on a target, and checks of sounds and of a tool back in its slot.
#pragma once

#include <string>

#include "test_work_scene_fixture.h"

namespace worktest {

inline bool shows(canvas::CCSprite* sprite, const char* frameName) {
  canvas::CCSpriteFrame* frame = canvas::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
  return frame && sprite->isFrameDisplayed(frame);
}

struct ToolTest : WorkSceneTest {
  canvas::CCExtent size;
  canvas::CCPoint lastFinger;

  // A visit with the opening problem over, the tray in and the opening's progress bar gone.
  void visit(const gametest::DeviceScreen& screen, int dog = 1) {
    startVisit(screen, dog, 2);
    skipFirstProblem();
    advance(1.5);
    size = visibleSize();
  }

  void showExpertTray() {
    if (work->expertTray->isVisible()) return;
    work->switchTray();
    advance(0.55);
  }

  // Where the finger must be for the tool's point at (fx, fy) of its size to lie on the target.
  canvas::CCPoint fingerFor(canvas::CCNode* tool, float fx, float fy, const canvas::CCPoint& target) {
    return target - (WorkScene::worldPoint(tool, fx, fy) - tool->getPosition());
  }
  void moveTo(const canvas::CCPoint& p) {
    lastFinger = p;
    touchMove(p.x, p.y);
  }

  size_t played(const std::string& file) { return audioCallsOf("playEffect", file).size(); }
  size_t playedPrefix(const std::string& prefix) {
    size_t n = 0;
    for (const auto& call : audioCallsOf("playEffect")) n += call.path.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  bool stopped(uint32_t id) {
    for (const auto& call : audioCallsOf("stopEffect"))
      if (call.soundId == id) return true;
    return false;
  }

  // The scene is idle with the tool back in its slot.
  void expectToolBack(int buttonTag, int spriteTag) {
    EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
    EXPECT_EQ(work->toolButton, nullptr);
    EXPECT_EQ(work->heldItem, nullptr);
    EXPECT_FALSE(work->toolSprite(spriteTag)->isVisible());
    EXPECT_TRUE(shows(work->trayButton(buttonTag), WorkScene::buttonImage(buttonTag)));
  }
};

}  // namespace worktest
