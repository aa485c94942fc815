// The examination-tool and close-up tests' base, over the shared tool helpers: a visit with the
// tray in, a finger that remembers where it is, a sound stopped by its id, a tool back in its slot.
#pragma once

#include <string>

#include "test_work_scene_tools.h"

namespace worktest {

struct ToolTest : WorkToolTest {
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

  // Moves the finger and remembers where it is.
  void moveTo(const canvas::CCPoint& p) {
    lastFinger = p;
    touchMove(p.x, p.y);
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
