// The game tests' fixture between tests: the engine keeps its touches for the whole process, so a
// test that ends with a finger still down (a failure mid-drag) must not leave that touch held for
// the tests after it, which could then pick no tool.
#include "test_work_scene_tools.h"

namespace {

// One test's fixture, run by hand: two of them one after the other are two tests of one process.
struct OneTest : worktest::WorkToolTest {
  void TestBody() override {}

  // A visit with the tray in, and the finger down on the toothbrush's button.
  void pickToothbrush() {
    startVisit(gametest::kPhone320x480, 1, 2);
    readyTray(false);
    pick(WorkScene::TAG_BUTTON_TOOTHBRUSH);
  }
};

}  // namespace

TEST(GameTestFixture, ATestStartsWithNoFingerDown) {
  {
    OneTest first;
    first.pickToothbrush();
    ASSERT_EQ(first.work->touchState, WorkScene::STATE_TOOL_PICKED);
    // It ends here, the finger never lifted.
  }
  OneTest second;
  second.pickToothbrush();
  EXPECT_EQ(second.work->touchState, WorkScene::STATE_TOOL_PICKED) << "the last test's finger is still down";
}
