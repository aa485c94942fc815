// The examination-tool and close-up tests' base, over the shared tool helpers: a visit with the
// tray in, a finger that remembers where it is, a sound stopped by its id, a tool back in its slot,
// and where a picture's drawn part lies on the screen.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "test_work_scene_tools.h"

namespace worktest {

// The part of a picture that is drawn (alpha of at least a half), as fractions of its size from
// the bottom left.
inline canvas::CCRectangle drawnPart(const char* file) {
  canvas::CCImage picture;
  EXPECT_TRUE(
      picture.initWithImageFile(canvas::CCFileUtils::sharedFileUtils()->fullPathForFilename(file).c_str()));
  const int w = picture.getWidth(), h = picture.getHeight();
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (picture.getData()[(static_cast<size_t>(y) * w + x) * 4 + 3] >= 128) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return canvas::CCRectangle(0, 0, 0, 0);
  return canvas::CCRectangle(static_cast<float>(left) / w, 1 - static_cast<float>(bottom + 1) / h,
                             static_cast<float>(right + 1 - left) / w,
                             static_cast<float>(bottom + 1 - top) / h);
}

// That part of the node's picture on the screen (the whole picture for a part of (0, 0, 1, 1)).
inline canvas::CCRectangle onScreen(canvas::CCNode* node, const canvas::CCRectangle& part) {
  const canvas::CCExtent& s = node->getContentSize();
  const canvas::CCPoint a =
      node->convertToWorldSpace(canvas::CCPoint(part.getMinX() * s.width, part.getMinY() * s.height));
  const canvas::CCPoint b =
      node->convertToWorldSpace(canvas::CCPoint(part.getMaxX() * s.width, part.getMaxY() * s.height));
  return canvas::CCRectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                             std::fabs(b.y - a.y));
}

// A rectangle as "(left..right, bottom..top)", for failure messages.
inline std::string rectText(const canvas::CCRectangle& r) {
  return "(" + std::to_string(r.getMinX()) + ".." + std::to_string(r.getMaxX()) + ", " +
         std::to_string(r.getMinY()) + ".." + std::to_string(r.getMaxY()) + ")";
}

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
