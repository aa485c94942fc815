// Helpers of the treatment scene's tool tests: where to put the finger so that a point of the
// carried tool lands on a target, the frames a sprite shows, and the end state every tool
// scenario must reach (task done, idle, the tool back in its slot, no loop left running).
#pragma once

#include <string>

#include "test_work_scene_fixture.h"
#include "work_scene_queries.h"

namespace worktest {

// True when the sprite shows the cached frame of that name.
inline bool shows(canvas::CCSprite* sprite, const char* frameName) {
  canvas::CCSpriteFrame* frame = canvas::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
  return frame && sprite->isFrameDisplayed(frame);
}

class WorkToolTest : public WorkSceneTest {
 public:
  float W() { return visibleSize().width; }
  float H() { return visibleSize().height; }

  // Ends the opening problem, lets the tray in and, for an expert tool, switches the tray.
  void readyTray(bool expert) {
    skipFirstProblem();
    if (expert) {
      work->switchTray();
      advance(0.6);
    }
  }

  // Touches down on a tray button: the tool is picked.
  void pick(int buttonTag) {
    const canvas::CCPoint p = buttonCentre(buttonTag);
    touchDown(p.x, p.y);
  }

  void moveTo(const canvas::CCPoint& p) { touchMove(p.x, p.y); }
  void release(const canvas::CCPoint& p) { touchUp(p.x, p.y); }

  // How many times an effect was asked for.
  size_t played(const std::string& file) { return audioCallsOf("playEffect", file).size(); }
  // How many effects whose file starts with the prefix were asked for.
  size_t playedPrefix(const std::string& prefix) {
    size_t n = 0;
    for (const auto& call : audioCallsOf("playEffect")) n += call.path.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // True when the looping effect of the file was started and later stopped by its id.
  bool loopStopped(const std::string& file) {
    const auto starts = audioCallsOf("playEffect", file);
    if (starts.empty() || !starts.back().loop) return false;
    for (const auto& call : audioCallsOf("stopEffect"))
      if (call.soundId == starts.back().soundId) return true;
    return false;
  }

  // The end of every tool scenario: idle, nothing in hand, the tool sprite hidden back at its
  // button, the button showing its own picture again, no tool loop running.
  void expectToolHome(int buttonTag, int spriteTag) {
    EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
    EXPECT_EQ(work->toolButton, nullptr);
    EXPECT_EQ(work->heldItem, nullptr);
    EXPECT_EQ(work->loopingEffectId, static_cast<uint32_t>(-1));
    canvas::CCSprite* button = work->trayButton(buttonTag);
    EXPECT_TRUE(shows(button, WorkScene::buttonImage(buttonTag)));
    canvas::CCSprite* tool = work->toolSprite(spriteTag);
    EXPECT_FALSE(tool->isVisible());
    const canvas::CCPoint home = work->buttonWorldPosition(button);
    EXPECT_NEAR(tool->getPositionX(), home.x, 0.5f);
    EXPECT_NEAR(tool->getPositionY(), home.y, 0.5f);
  }
};

}  // namespace worktest
