// The view protocol: design-resolution policies (scales, viewport, visible size and origin), and
// the five touch slots that turn platform touches in pixels into touches in design points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "EngineTestView.h"

using namespace canvas;

namespace {

// One policy case: the screen size in pixels, the design size in points, then the expected scales,
// the viewport in pixels, the visible size and origin in design points, and the design size after
// the policy, which fixed width or fixed height can change.
struct PolicyCase {
  const char* name;
  float screenW, screenH, designW, designH;
  int policy;
  float scaleX, scaleY;
  CCRectangle viewPort;
  CCExtent visibleSize;
  CCPoint visibleOrigin;
  CCExtent designAfter;
};

struct GLViewProtocolTest : enginetest::DirectorTest {};

TEST_F(GLViewProtocolTest, DesignResolutionPolicies) {
  // Show all takes the smaller scale. Across it is 768/320 = 2.4, but down it is 1024/480 =
  // 2.1333, which is used for both axes.
  const float third = 2.13333f;
  // No border on 640x960 takes the larger scale, 2 rather than 960/568, so 1136 pixels are centred
  // at y -88 and 480 of the 568 points are visible from y 44. Fixed height gives 768/320 = 2.4 and
  // 1024/2.4 = 426.67, widened to 427 design points, so the viewport is 427*2.4 = 1024.8 wide and
  // centred at x -0.4. Exact fit uses 960/568 = 1.69014 down.
  const PolicyCase cases[] = {
      {"tall phone, no border",
       640,
       1136,
       320,
       568,
       kResolutionNoBorder,
       2,
       2,
       {0, 0, 640, 1136},
       {320, 568},
       {0, 0},
       {320, 568}},
      {"short phone, no border cuts top and bottom",
       640,
       960,
       320,
       568,
       kResolutionNoBorder,
       2,
       2,
       {0, -88, 640, 1136},
       {320, 480},
       {0, 44},
       {320, 568}},
      {"tablet, show all leaves bars",
       768,
       1024,
       320,
       480,
       kResolutionShowAll,
       third,
       third,
       {42.6667f, 0, 682.6667f, 1024},
       {320, 480},
       {0, 0},
       {320, 480}},
      {"fixed height widens the design",
       1024,
       768,
       480,
       320,
       kResolutionFixedHeight,
       2.4f,
       2.4f,
       {-0.4f, 0, 1024.8f, 768},
       {427, 320},
       {0, 0},
       {427, 320}},
      {"fixed width heightens the design",
       768,
       1024,
       320,
       480,
       kResolutionFixedWidth,
       2.4f,
       2.4f,
       {0, -0.4f, 768, 1024.8f},
       {320, 427},
       {0, 0},
       {320, 427}},
      {"exact fit stretches",
       640,
       960,
       320,
       568,
       kResolutionExactFit,
       2,
       1.69014f,
       {0, 0, 640, 960},
       {320, 568},
       {0, 0},
       {320, 568}},
      {"an unknown policy stretches too",
       640,
       960,
       320,
       568,
       9,
       2,
       1.69014f,
       {0, 0, 640, 960},
       {320, 568},
       {0, 0},
       {320, 568}},
  };
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh view per case with the given screen size in pixels, so no case inherits another's
    // policy or design size.
    testsupport::EngineTestView view(nullptr, c.screenW, c.screenH);
    view.setDesignResolutionSize(c.designW, c.designH, c.policy);
    EXPECT_NEAR(view.getScaleX(), c.scaleX, 1e-4);
    EXPECT_NEAR(view.getScaleY(), c.scaleY, 1e-4);
    const CCRectangle& vp = view.getViewPortRect();
    EXPECT_NEAR(vp.origin.x, c.viewPort.origin.x, 1e-3);
    EXPECT_NEAR(vp.origin.y, c.viewPort.origin.y, 1e-3);
    EXPECT_NEAR(vp.size.width, c.viewPort.size.width, 1e-3);
    EXPECT_NEAR(vp.size.height, c.viewPort.size.height, 1e-3);
    EXPECT_NEAR(view.getVisibleSize().width, c.visibleSize.width, 1e-3);
    EXPECT_NEAR(view.getVisibleSize().height, c.visibleSize.height, 1e-3);
    EXPECT_NEAR(view.getVisibleOrigin().x, c.visibleOrigin.x, 1e-3);
    EXPECT_NEAR(view.getVisibleOrigin().y, c.visibleOrigin.y, 1e-3);
    EXPECT_EQ(view.getDesignResolutionSize().width, c.designAfter.width);
    EXPECT_EQ(view.getDesignResolutionSize().height, c.designAfter.height);
    EXPECT_EQ(view.getResolutionPolicy(), c.policy);
    // The director's window size follows the design width the policy settled on, such as 427 for
    // fixed height.
    EXPECT_EQ(director()->getWinSize().width, c.designAfter.width);
  }
}

// A zero width or height is ignored: the earlier show-all policy, design size, scale 2 and
// full-height viewport all remain.
TEST_F(GLViewProtocolTest, ZeroDesignWidthOrHeightChangesNothing) {
  testsupport::EngineTestView view(nullptr, 640, 960);
  view.setDesignResolutionSize(320, 480, kResolutionShowAll);
  for (auto [w, h] : {std::pair<float, float>{0, 568}, {320, 0}, {0, 0}}) {
    view.setDesignResolutionSize(w, h, kResolutionNoBorder);
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionShowAll);
    EXPECT_EQ(view.getDesignResolutionSize().width, 320);
    EXPECT_EQ(view.getDesignResolutionSize().height, 480);
    EXPECT_FLOAT_EQ(view.getScaleX(), 2);
    EXPECT_FLOAT_EQ(view.getViewPortRect().size.height, 960);
  }
  // On a view never given a design size, the same call leaves the policy unknown.
  testsupport::EngineTestView fresh(nullptr, 640, 960);
  fresh.setDesignResolutionSize(0, 480, kResolutionNoBorder);
  EXPECT_EQ(fresh.getResolutionPolicy(), kResolutionUnKnown);
}

TEST_F(GLViewProtocolTest, ViewNameIsAlwaysTerminated) {
  testsupport::EngineTestView view(nullptr, 10, 10);
  // An empty or null name leaves the stored name unchanged. A longer name is cut to 49 characters
  // and still terminated.
  view.setViewName("Pawclinic");
  EXPECT_STREQ(view.getViewName(), "Pawclinic");
  view.setViewName("");
  view.setViewName(nullptr);
  EXPECT_STREQ(view.getViewName(), "Pawclinic");
  std::string longName(80, 'x');
  view.setViewName(longName.c_str());
  EXPECT_EQ(std::strlen(view.getViewName()), 49u);
}

// Records every touch set as "phase:id@x,y id@x,y" (design points, view space), ids sorted.
class RecordingDelegate : public EGLTouchDelegate {
 public:
  void touchesBegan(CCSet* t, CCEvent*) override { record("began", t); }
  void touchesMoved(CCSet* t, CCEvent*) override { record("moved", t); }
  void touchesEnded(CCSet* t, CCEvent*) override { record("ended", t); }
  void touchesCancelled(CCSet* t, CCEvent*) override { record("cancelled", t); }
  std::vector<std::string> log;
  std::vector<CCTouch*> lastTouches;

 private:
  // Sorts the touches by slot ID, so the line does not depend on the set's iteration order. It
  // keeps the sorted touches for tests that inspect them.
  void record(const char* phase, CCSet* touches) {
    std::vector<CCTouch*> list;
    for (CCObject* o : *touches) list.push_back(static_cast<CCTouch*>(o));
    std::sort(list.begin(), list.end(), [](CCTouch* a, CCTouch* b) { return a->getID() < b->getID(); });
    std::string line = phase;
    line += ":";
    for (CCTouch* t : list) {
      char text[64];
      std::snprintf(text, sizeof text, " %d@%g,%g", t->getID(), t->getLocationInView().x,
                    t->getLocationInView().y);
      line += text;
    }
    log.push_back(line);
    lastTouches = list;
  }
};

struct TouchSlotTest : GLViewProtocolTest {
  // At scale 2 with the viewport 88 pixels above the screen top, a pixel (x, y) becomes (x / 2, (y
  // + 88) / 2), so the default (100,0) gives (50,44).
  TouchSlotTest() : view(nullptr, 640, 960) {
    view.setDesignResolutionSize(320, 568, kResolutionNoBorder);  // scale 2, viewport y -88
    view.setTouchDelegate(&rec);
  }
  void begin(std::vector<int> ids, float x = 100, float y = 0) {
    call(&CCEGLViewProtocol::handleTouchesBegin, ids, x, y);
  }
  void move(std::vector<int> ids, float x = 100, float y = 0) {
    call(&CCEGLViewProtocol::handleTouchesMove, ids, x, y);
  }
  void end(std::vector<int> ids, float x = 100, float y = 0) {
    call(&CCEGLViewProtocol::handleTouchesEnd, ids, x, y);
  }
  void cancel(std::vector<int> ids) { call(&CCEGLViewProtocol::handleTouchesCancel, ids, 100, 0); }
  using Handle = void (CCEGLViewProtocol::*)(int, const int[], const float[], const float[]);
  // Every touch of one call at the same point.
  void call(Handle handle, const std::vector<int>& ids, float x, float y) {
    // Parallel arrays with one x and one y per id, passed with the count to the chosen handle
    // member.
    std::vector<float> xs(ids.size(), x), ys(ids.size(), y);
    (view.*handle)(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
  }
  testsupport::EngineTestView view;
  RecordingDelegate rec;
};

TEST_F(TouchSlotTest, PixelsBecomeDesignPointsAndMovesKeepThePreviousPoint) {
  // (140,20) becomes (70,54). The move keeps (50,44) as both the previous and the start location.
  begin({4711}, 100, 0);
  move({4711}, 140, 20);
  ASSERT_EQ(rec.lastTouches.size(), 1u);
  CCTouch* touch = rec.lastTouches[0];
  EXPECT_TRUE(touch->getLocationInView().equals(CCPoint(70, 54)));
  EXPECT_TRUE(touch->getPreviousLocationInView().equals(CCPoint(50, 44)));
  EXPECT_TRUE(touch->getStartLocationInView().equals(CCPoint(50, 44)));
  end({4711}, 140, 20);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"began: 0@50,44", "moved: 0@70,54", "ended: 0@70,54"}));
}

TEST_F(TouchSlotTest, NewTouchesTakeTheLowestFreeSlot) {
  // The first three ids take slots 0 to 2. Ending 200 frees slot 1, and 400 takes it back as the
  // lowest free. The cancel clears all three, and 500 starts again at slot 0.
  begin({100, 200, 300});
  end({200});
  begin({400});
  cancel({100, 300, 400});
  begin({500});
  end({500});
  EXPECT_EQ(rec.log, (std::vector<std::string>{"began: 0@50,44 1@50,44 2@50,44", "ended: 1@50,44",
                                               "began: 1@50,44", "cancelled: 0@50,44 1@50,44 2@50,44",
                                               "began: 0@50,44", "ended: 0@50,44"}));
}

TEST_F(TouchSlotTest, ASixthFingerIsIgnoredForItsWholeLife) {
  // Only five slots exist, so 16 gets none. Its move logs nothing, its later began still finds no
  // slot, and its end yields an empty ended line.
  begin({11, 12, 13, 14, 15, 16});
  ASSERT_EQ(rec.log.size(), 1u);
  EXPECT_EQ(rec.log[0], "began: 0@50,44 1@50,44 2@50,44 3@50,44 4@50,44");
  move({16});
  begin({16});  // still no free slot
  end({16});
  EXPECT_EQ(rec.log, (std::vector<std::string>{rec.log[0], "ended:"}));
  end({11, 12, 13, 14, 15});
  EXPECT_EQ(rec.log.back(), "ended: 0@50,44 1@50,44 2@50,44 3@50,44 4@50,44");
}

TEST_F(TouchSlotTest, ABeganForAKnownIdIsIgnored) {
  begin({7}, 100, 0);
  // Id 7 already holds slot 0, so this began logs nothing. The next call starts only 8, in slot 1
  // at (150,194). The end reports both at its own point, (50,44).
  begin({7}, 300, 300);
  begin({7, 8}, 300, 300);
  end({7, 8});
  EXPECT_EQ(rec.log,
            (std::vector<std::string>{"began: 0@50,44", "began: 1@150,194", "ended: 0@50,44 1@50,44"}));
}

TEST_F(TouchSlotTest, UnknownIdsAreSkippedAndAnEmptyEndIsStillDelivered) {
  // End and cancel with no known id still deliver an empty set, while a move for an unknown id
  // delivers nothing.
  end({99});
  cancel({98});
  move({97});
  EXPECT_EQ(rec.log, (std::vector<std::string>{"ended:", "cancelled:"}));
}

TEST_F(TouchSlotTest, RetiredTouchesLiveUntilTheHandlersReturn) {
  struct Keeper : RecordingDelegate {
    // Reads the counts inside the handler, while the ended touches are still in the set.
    void touchesEnded(CCSet* t, CCEvent*) override {
      for (CCObject* o : *t) retainCounts.push_back(o->retainCount());
    }
    std::vector<unsigned> retainCounts;
  } keeper;
  view.setTouchDelegate(&keeper);
  // Ending touch 1 must not destroy it before touchesEnded has read its count.
  begin({1});
  end({1});
  EXPECT_EQ(keeper.retainCounts, std::vector<unsigned>{1u});  // held by the set alone
}

}  // namespace
